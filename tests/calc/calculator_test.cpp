// The calculator through the Help menu on the test host: its rows, the totals after numbers and
// operators, the live fields of the other radix, and how it ends.
#include "calc/calculator.h"

#include <gtest/gtest.h>

#include <string>

#include "key_script.h"
#include "scenario.h"
#include "two_windows.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::Scenario;
namespace key = pc::key;

constexpr int field = 14; // columns of each field

// The editor with a short text, the calculator opened from the Help menu, then the keys.
struct Calculator {
    explicit Calculator(const KeyScript& keys) {
        s.start();
        s.load_text("alpha\r\nbeta\r\ngamma\r\ndelta\r\n");
        s.press(key::down, 3).press(key::right, 2).press(key::f1).type("c");
        push_keys(s, keys).run();
    }
    std::string field_at(int row, int column) const { return s.row(row, column, field); }
    std::string decimal_input() const { return field_at(2, 11); }
    std::string hexadecimal_input() const { return field_at(3, 11); }
    std::string decimal_total() const { return field_at(2, 39); }
    std::string hexadecimal_total() const { return field_at(3, 39); }
    Scenario s;
};

std::string in_field(const std::string& text) {
    return text + std::string(field - text.size(), ' ');
}

TEST(Calculator, OpensOnRowsTwoToFourOverTheText) {
    const Calculator c({});
    const Scenario& s = c.s;
    EXPECT_EQ(s.row(2),
              " Input Dec:                  Total Dec:                  Esc Exit      Tab Radix");
    EXPECT_EQ(s.row(3, 0, 60), " Input Hex:                  Total Hex:" + std::string(21, ' '));
    EXPECT_EQ(s.row(3, 60, 20), "+ -      *       /  ");
    EXPECT_EQ(s.row(4), std::string(80, '\xDC'));
    EXPECT_EQ(s.row(5, 0, 5), "delta"); // the text window below
    for (const int column : {0, 11, 40, 79}) {
        EXPECT_EQ(s.attribute(2, column), 0x07);
        EXPECT_EQ(s.attribute(4, column), 0x07);
    }
    // The current operator, add, is shown reversed.
    EXPECT_EQ(s.attribute(3, 60), 0x70);
    EXPECT_EQ(s.attribute(3, 62), 0x70);
    EXPECT_EQ(s.attribute(3, 68), 0x07);
    EXPECT_EQ(s.attribute(3, 76), 0x07);
    EXPECT_EQ(s.cursor_row(), 2);
    EXPECT_EQ(s.cursor_column(), 11);
}

TEST(Calculator, TotalsAfterNumbersAndOperators) {
    struct Case {
        KeyScript keys;
        const char* decimal;
        const char* hexadecimal;
    };
    const Case cases[] = {
        {{"5", key::enter}, " 5.000", "5"},
        {{"5", key::enter, "*3", key::enter}, "15.000", "F"},
        {{"15", key::enter, "/4", key::enter}, " 3.750", "3"},
        {{"5", key::enter, "/0", key::enter}, " 5.000", "5"}, // divided by 1
        {{"-1", key::enter}, "-1.000", "FFFF"},
        {{"70000", key::enter}, "70000.000", "1170"},
        {{"1.5", key::enter, "-", key::enter}, " 1.500", "1"},
        // Enter on an empty field applies 0.
        {{"7", key::enter, key::enter}, " 7.000", "7"},
        {{"7", key::enter, "*", key::enter}, " 0.000", "0"},
        {{"7", key::enter, "/", key::enter}, " 7.000", "7"},
        // After every number the operator is add again.
        {{"2", key::enter, "*3", key::enter, "4", key::enter}, "10.000", "A"},
        // The operator can be chosen while the number is typed, and chosen again.
        {{"6", key::enter, "2*/", key::enter}, " 3.000", "3"},
        // Totals above 999,999,999 start from 0 before the next number.
        {{"999999999", key::enter, "999999999", key::enter}, "1999999998.000", "93FE"},
        {{"999999999", key::enter, "999999999", key::enter, "1", key::enter}, " 1.000", "1"},
        {{"999999999", key::enter, "999999999", key::enter, "*5", key::enter}, " 0.000", "0"},
        // A negative total is never reset; one too long for the field is shown with an exponent.
        {{"-99999999", key::enter, "*999999999", key::enter}, "-1.000000E+17", "AB00"},
        {{"-99999999", key::enter, "*999999999", key::enter, "*2", key::enter},
         "-2.000000E+17",
         "5600"},
        // In hexadecimal: FFFF is -1.
        {{key::tab, "FFFF", key::enter, key::tab, "3", key::enter}, " 2.000", "2"},
    };
    for (const Case& k : cases) {
        std::string trace;
        for (const auto& part : k.keys) {
            trace += part.text.empty() ? std::string("<key>") : std::string(part.text);
        }
        SCOPED_TRACE(trace);
        const Calculator c(k.keys);
        EXPECT_EQ(c.decimal_total(), in_field(k.decimal));
        EXPECT_EQ(c.hexadecimal_total(), in_field(k.hexadecimal));
        // Ready for the next number: both inputs clear, add shown, the cursor at the start.
        EXPECT_EQ(c.decimal_input(), in_field(""));
        EXPECT_EQ(c.hexadecimal_input(), in_field(""));
        EXPECT_EQ(c.s.attribute(3, 60), 0x70);
        EXPECT_EQ(c.s.attribute(3, 68), 0x07);
        EXPECT_EQ(c.s.cursor_column(), 11);
    }
}

TEST(Calculator, TheOtherRadixFollowsTheTypedText) {
    struct Case {
        KeyScript keys;
        const char* decimal;     // the decimal input field
        const char* hexadecimal; // the hexadecimal input field
        int cursor_row;
        int cursor_column;
    };
    const Case cases[] = {
        {{"6553"}, "6553", "1999", 2, 15},
        {{"65536"}, "65536", "0", 2, 16}, // the field is cleared before the new value
        {{"12.7"}, "12.7", "C", 2, 15},
        {{"-"}, "-", "0", 2, 12},
        {{"-5"}, "-5", "FFFB", 2, 13},
        {{"1234567890"}, "123456789", "CD15", 2, 20}, // a tenth character is ignored
        {{"12a+x 3"}, "123", "7B", 2, 14},            // characters that do not fit are ignored
        {{"123", key::backspace}, "12", "C", 2, 13},
        {{"1", key::backspace}, "", "0", 2, 11},
        {{key::backspace, "4"}, "4", "4", 2, 12},
        {{"1", key::tab, "2"}, "12", "C", 2, 13}, // Tab with text does nothing
        {{key::tab}, "", "", 3, 11},
        {{key::tab, key::tab}, "", "", 2, 11},
        {{key::tab, "ff"}, "255", "FF", 3, 13},
        {{key::tab, "ffg"}, "255", "FF", 3, 13},
        {{key::tab, "12345"}, "9029", "12345", 3, 16},
        {{key::tab, "FFFF", key::backspace}, "4095", "FFF", 3, 14},
        // Keys without a character are no digits: F7 and F9 send the scan codes of "A" and "C",
        // Alt+N that of "1".
        {{key::tab, "1", key::f7, key::f9}, "1", "1", 3, 12},
        {{"2", pc::key::alt('n'), key::home}, "2", "2", 2, 12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.decimal << " / " << k.hexadecimal);
        const Calculator c(k.keys);
        EXPECT_EQ(c.decimal_input(), in_field(k.decimal));
        EXPECT_EQ(c.hexadecimal_input(), in_field(k.hexadecimal));
        EXPECT_EQ(c.s.cursor_row(), k.cursor_row);
        EXPECT_EQ(c.s.cursor_column(), k.cursor_column);
        EXPECT_EQ(c.decimal_total(), in_field("")); // no number was applied
    }
}

TEST(Calculator, OperatorKeysRedrawTheOperatorDisplay) {
    const struct {
        const char* keys;
        int column; // of the operator shown reversed
    } cases[] = {{"*", 68}, {"/", 76}, {"*+", 60}, {"5/*", 68}};
    for (const auto& k : cases) {
        const Calculator c({k.keys});
        for (const int column : {60, 68, 76}) {
            EXPECT_EQ(c.s.attribute(3, column + 1), column == k.column ? 0x70 : 0x07)
                << k.keys << " " << column;
        }
    }
}

TEST(Calculator, EscLeavesItsRowsWithTheNoteAndPutsTheCursorBack) {
    const Calculator c({"5", key::enter, "7", key::escape});
    const Scenario& s = c.s;
    EXPECT_EQ(s.row(4, 0, 9), std::string(9, '\xDC'));
    EXPECT_EQ(s.row(4, 9, 63), " Press END key or Scroll Text to erase Calculator from screen. ");
    EXPECT_EQ(s.row(4, 72, 8), std::string(8, '\xDC'));
    EXPECT_EQ(c.decimal_total(), in_field(" 5.000"));
    EXPECT_EQ(c.decimal_input(), in_field("7")); // the unfinished number stays as typed
    EXPECT_EQ(s.row(0, 0, 12), "   F1 Help  ");
    EXPECT_EQ(s.cursor_row(), 5);
    EXPECT_EQ(s.cursor_column(), 2);
    EXPECT_EQ(s.text(), "alpha\r\nbeta\r\ngamma\r\ndelta\r\n");
    // The editor goes on with the next key.
    const Calculator after({key::escape, "x"});
    EXPECT_EQ(after.s.row(5, 0, 5), "dexta"); // typed over, at the place left
}

TEST(Calculator, EachUseStartsFromZeroAndKeepsTheRadix) {
    const Calculator hexadecimal({key::tab, key::escape, key::f1, "c"});
    EXPECT_EQ(hexadecimal.s.cursor_row(), 3);
    EXPECT_EQ(hexadecimal.s.cursor_column(), 11);
    EXPECT_EQ(hexadecimal.s.ed.calculator.input_radix, InputRadix::Hexadecimal);

    const Calculator again({"8", key::enter, key::escape, key::f1, "c", "2", key::enter});
    EXPECT_EQ(again.decimal_total(), in_field(" 2.000"));
    EXPECT_EQ(again.s.attribute(3, 60), 0x70);
}

// With two windows, a divider under the calculator's rows moves down two rows first.
TEST(Calculator, MovesADividerOutOfItsRows) {
    struct Case {
        int f7_presses; // from the divider row 13
        int divider_row;
    };
    const Case cases[] = {{10, 5}, {9, 6}, {8, 5}, {0, 13}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.f7_presses);
        Scenario s;
        s.start();
        s.load_text("main\r\n");
        testing::open_secondary_window(s, "second\r\n");
        s.press(key::f7, k.f7_presses).press(key::f1).type("c").press(key::escape).run();
        EXPECT_EQ(s.ed.windows.divider_row, k.divider_row);
        EXPECT_EQ(s.row(k.divider_row, 0, 8), " \xC4\xC4 \x18 F7");
        EXPECT_EQ(s.row(4, 9, 8), " Press E");
        // The cursor goes back to the secondary window's top line.
        EXPECT_EQ(s.cursor_row(), k.divider_row + 1);
        EXPECT_EQ(s.cursor_column(), 0);
    }
}

} // namespace
} // namespace tarn
