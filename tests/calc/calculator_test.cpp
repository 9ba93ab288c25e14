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

// The calculator's rows (n) with the operator chosen reversed (r), over the text window (t).
const std::vector<testing::Shade> legend = {{'n', 0x07}, {'r', 0x70}, {'t', 0x17}};
constexpr const char* operators = "+ -      *       /  |";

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
    // The current operator, add, is shown reversed (r); the text window (t) goes on below.
    EXPECT_SCREEN(c.s, {.row = 2,
                        .rows = R"(
         Input Dec:^                  Total Dec:                  Esc Exit      Tab Radix|
         Input Hex:                  Total Hex:                     + -      *       /  |
        ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄|
        delta                                                                           |
        )",
                        .attributes = R"(
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnrrrnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt|
        )",
                        .legend = legend});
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
        EXPECT_SCREEN(c.s, {.row = 3,
                            .column = 60,
                            .rows = operators,
                            .attributes = "rrrnnnnnnnnnnnnnnnnn|",
                            .legend = legend});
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
        const char* shown; // the operator shown reversed
    } cases[] = {
        {"*", "nnnnnnnnrrrnnnnnnnnn|"},
        {"/", "nnnnnnnnnnnnnnnnrrrn|"},
        {"*+", "rrrnnnnnnnnnnnnnnnnn|"},
        {"5/*", "nnnnnnnnrrrnnnnnnnnn|"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.keys);
        const Calculator c({k.keys});
        EXPECT_SCREEN(
            c.s,
            {.row = 3, .column = 60, .rows = operators, .attributes = k.shown, .legend = legend});
    }
}

TEST(Calculator, EscLeavesItsRowsWithTheNoteAndPutsTheCursorBack) {
    const Calculator c({"5", key::enter, "7", key::escape});
    const Scenario& s = c.s;
    EXPECT_SCREEN(s, {.row = 4, .rows = R"(
        ▄▄▄▄▄▄▄▄▄ Press END key or Scroll Text to erase Calculator from screen. ▄▄▄▄▄▄▄▄|
        de^lta                                                                           |
        )"});
    EXPECT_EQ(c.decimal_total(), in_field(" 5.000"));
    EXPECT_EQ(c.decimal_input(), in_field("7")); // the unfinished number stays as typed
    EXPECT_SCREEN(s, {.rows = "   F1 Help  |"});
    EXPECT_EQ(s.text(), "alpha\r\nbeta\r\ngamma\r\ndelta\r\n");
    // The editor goes on with the next key.
    const Calculator after({key::escape, "x"});
    EXPECT_SCREEN(after.s, {.row = 5, .rows = "dex^ta|"}); // typed over, at the place left
}

TEST(Calculator, EachUseStartsFromZeroAndKeepsTheRadix) {
    const Calculator hexadecimal({key::tab, key::escape, key::f1, "c"});
    EXPECT_EQ(hexadecimal.s.cursor_row(), 3);
    EXPECT_EQ(hexadecimal.s.cursor_column(), 11);
    EXPECT_EQ(hexadecimal.s.ed.calculator.input_radix, InputRadix::Hexadecimal);

    const Calculator again({"8", key::enter, key::escape, key::f1, "c", "2", key::enter});
    EXPECT_EQ(again.decimal_total(), in_field(" 2.000"));
    EXPECT_SCREEN(again.s, {.row = 3,
                            .column = 60,
                            .rows = operators,
                            .attributes = "rrrnnnnnnnnnnnnnnnnn|",
                            .legend = legend});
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
        EXPECT_SCREEN(s, {.row = 4, .column = 9, .rows = " Press E|"});
        // The cursor goes back to the secondary window's top line.
        EXPECT_SCREEN(s, {.row = k.divider_row, .rows = R"(
                               ── ↑ F7|
                              ^second  |
                              )"});
    }
}

} // namespace
} // namespace tarn
