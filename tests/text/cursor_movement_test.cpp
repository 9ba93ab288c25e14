/*
 * Drives an editor with key presses and checks where the cursor, the window's scroll position and,
 * for some keys, the text end up. A test loads a text into a Scenario, queues keys with press and
 * calls run before it compares anything. Screen rows count from 1: row 1 is the status row and
 * rows 2 to 24 hold 23 lines of text. Screen columns and the cursor's column count from 0, while
 * the status row shows the column counted from 1. Below the last CR LF stands one more empty line,
 * the end line, which the cursor can enter.
 */
#include "text/cursor_movement.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "scenario.h"
#include "text/line_buffer.h"

namespace tarn {
namespace {

using testing::repeat;
using testing::Scenario;
namespace key = pc::key;

// A text of n numbered lines "line 1" to "line n".
std::string numbered_lines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
        // The last line gets its CR LF too, so the end line of such a text is number n + 1, as 31
        // for 30 lines.
        text += "line " + std::to_string(i) + "\r\n";
    }
    return text;
}

class CursorTest : public ::testing::Test {
  protected:
    CursorTest() { s.start(); }
    // The status row's line and column fields.
    std::string line_field() const { return s.row(1, 68, 7); }
    std::string column_field() const { return s.row(1, 75, 5); }
    Scenario s;
};

TEST_F(CursorTest, DownOnTheEndLineAppendsAnEmptyLine) {
    s.press(key::down).run();
    EXPECT_EQ(s.text(), "\r\n");
    EXPECT_EQ(s.row(1, 27, 6), "3     "); // the file size grew by 2
    s.press(key::down).run();
    EXPECT_EQ(s.text(), "\r\n\r\n");
    EXPECT_EQ(s.cursor_row(), 4);
    EXPECT_EQ(s.ed.window().cursor_line_number, 3);
    EXPECT_EQ(line_field(), "3      ");
}

TEST_F(CursorTest, DownAtTheBottomRowScrollsAndUpAtTheTopScrollsBack) {
    s.load_text(numbered_lines(30));
    s.press(key::down, 23).run();
    EXPECT_EQ(s.cursor_row(), 24);
    EXPECT_EQ(s.ed.window().top_line_number, 2);
    EXPECT_EQ(s.row(2, 0, 6), "line 2");
    EXPECT_EQ(s.row(24, 0, 7), "line 24");
    s.press(key::up, 22).run();
    EXPECT_EQ(s.cursor_row(), 2);
    s.press(key::up).run();
    EXPECT_EQ(s.ed.window().top_line_number, 1);
    EXPECT_EQ(s.row(2, 0, 6), "line 1");
    EXPECT_EQ(line_field(), "1      ");
    s.press(key::up).run(); // line 1 on the top row: nothing
    EXPECT_EQ(s.ed.window().cursor_line_number, 1);
}

TEST_F(CursorTest, RightScrollsAtColumn80AndStopsAt254) {
    s.load_text(repeat('a', 79) + "bcd\r\n");
    // The line has 82 characters, but Right isn't held by its end. Column 80 is one past the last
    // screen column, 79, so the offset becomes 80 - 79 = 1.
    s.press(key::right, 80).run();
    EXPECT_EQ(s.cursor_column(), 79);
    EXPECT_EQ(s.ed.window().horizontal_offset, 1);
    EXPECT_EQ(s.row(2, 77, 3), "abc"); // text columns 78 to 80
    EXPECT_EQ(column_field(), "81   ");
    s.press(key::right, 200).run();
    // 280 presses in all stop at column 253, which gives the offset 253 - 79 = 174.
    EXPECT_EQ(s.ed.window().horizontal_offset, 174);
    EXPECT_EQ(s.ed.cursor.column, 253);
    EXPECT_EQ(column_field(), "254  ");
    s.press(key::home).run();
    EXPECT_EQ(s.ed.window().horizontal_offset, 0);
    EXPECT_EQ(s.row(2, 79, 1), "b");
    s.press(key::left).run(); // column 1 with offset 0: nothing
    EXPECT_EQ(column_field(), "1    ");
}

TEST_F(CursorTest, EndFollowsTheLastCharacter) {
    struct Case {
        std::string line;
        uint8_t column; // counted from 0
        uint8_t offset;
        uint8_t screen;
    };
    // The column is the line's length, except that an empty line gives 1 and 254 characters give
    // 253. Once the column passes 79 the offset is column - 79, as 99 - 79 = 20.
    const Case cases[] = {
        {"", 1, 0, 1}, // an empty line: column 2
        {"abc", 3, 0, 3},
        {repeat('x', 99), 99, 20, 79},    // last character in column 99 (from 1)
        {repeat('x', 100), 100, 21, 79},  // in column 100: offset 21, shown as 101
        {repeat('x', 254), 253, 174, 79}, // in column 254: on that character
    };
    for (const Case& c : cases) {
        Scenario t;
        t.start();
        t.load_text(c.line + "\r\n");
        t.press(key::end).run();
        EXPECT_EQ(t.ed.cursor.column, c.column) << c.line.size();
        EXPECT_EQ(t.ed.window().horizontal_offset, c.offset) << c.line.size();
        EXPECT_EQ(t.cursor_column(), c.screen) << c.line.size();
    }
}

TEST(LongLineLimits, EveryKeyStopsAtTheLastColumnOfItsLine) {
    // The cursor reaches column 254 of any line and the column after the last character of a
    // line of more than 254; the window scrolls until that column stands in screen column 79.
    const std::string text =
        repeat('a', 300) + "\r\n" + repeat('b', 255) + "\r\nshort\r\n" + repeat('d', 254) + "\r\n";
    const uint16_t x = 0x2D78;
    struct Case {
        const char* name;
        std::vector<std::pair<uint16_t, int>> presses; // key, times
        uint16_t column;                               // from 0
        uint16_t offset;
        std::string changed_line; // the cursor line after the keys, when they changed it
    };
    // Offsets again are column - 79 where the window had to scroll: 300 gives 221, 255 gives 176
    // and 253 gives 174. Left from column 300 keeps 221, since column 299 is still in view. A key
    // that shortens a line of 255 to 254 characters also brings the cursor back to 253, as the
    // longer reach ends with the 255th character.
    const Case cases[] = {
        {"End on a line of 300", {{key::end, 1}}, 300, 221, ""},
        {"Right there", {{key::end, 1}, {key::right, 1}}, 300, 221, ""},
        {"Tab there", {{key::end, 1}, {key::tab, 1}}, 300, 221, ""},
        {"Right along the line", {{key::right, 305}}, 300, 221, ""},
        {"Left from there", {{key::end, 1}, {key::left, 1}}, 299, 221, ""},
        {"Home from there", {{key::end, 1}, {key::home, 1}}, 0, 0, ""},
        {"typing there", {{key::end, 1}, {x, 2}}, 302, 223, repeat('a', 300) + "xx"},
        // F10 commits the line, without the blanks typed at its end.
        {"blanks typed there, then F10", {{key::end, 1}, {0x3920, 3}, {key::f10, 1}}, 300, 221, ""},
        {"Down to a line of 255", {{key::end, 1}, {key::down, 1}}, 255, 176, ""},
        {"Down to a short line", {{key::end, 1}, {key::down, 2}}, 253, 174, ""},
        {"Ctrl+PgDn to a line of 255", {{key::end, 1}, {key::ctrl_page_down, 1}}, 255, 176, ""},
        {"Up from column 254 of a short line",
         {{key::down, 2}, {key::right, 253}, {key::up, 1}},
         253,
         174,
         ""},
        {"End on a line of 255", {{key::down, 1}, {key::end, 1}}, 255, 176, ""},
        {"End on a line of 254", {{key::down, 3}, {key::end, 1}}, 253, 174, ""},
        {"typing in column 254 of a line of 254",
         {{key::down, 3}, {key::end, 1}, {x, 1}},
         253,
         174,
         repeat('d', 253) + "x"},
        {"Backspace at the end of a line of 255",
         {{key::down, 1}, {key::end, 1}, {key::backspace, 1}},
         253,
         174,
         repeat('b', 254)},
        {"Del in column 255 of a line of 255",
         {{key::down, 1}, {key::right, 254}, {key::del, 1}},
         253,
         174,
         repeat('b', 254)},
        {"Ctrl+F1 in column 255",
         {{key::right, 254}, {key::ctrl_function(1), 1}},
         253,
         174,
         repeat('a', 254)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario t;
        t.start();
        t.load_text(text);
        for (const auto& [pressed, times] : c.presses) {
            t.press(pressed, times);
        }
        t.run();
        EXPECT_EQ(t.ed.cursor.column, c.column);
        EXPECT_EQ(t.ed.window().horizontal_offset, c.offset);
        EXPECT_EQ(t.cursor_column(), c.column - c.offset);
        // The field is left-aligned and filled with blanks to five places; comparing all five
        // catches digits left over from a longer number.
        const std::string field = std::to_string(c.column + 1);
        EXPECT_EQ(t.row(1, 75, 5), field + std::string(5 - field.size(), ' '));
        if (!c.changed_line.empty()) {
            t.press(key::home).run();
            // The changed line may still be only in the line buffer, so it has to be written back
            // before the text is read.
            commit_if_loaded(t.ed);
            const std::string after = t.text();
            size_t start = 0;
            for (uint64_t line = 1; line < t.ed.window().cursor_line_number; ++line) {
                start = after.find('\n', start) + 1;
            }
            EXPECT_EQ(after.substr(start, after.find('\r', start) - start), c.changed_line);
        }
    }
}

TEST_F(CursorTest, PageDownStopsAtTheEndLine) {
    s.load_text(numbered_lines(30));
    s.press(key::page_down).run();
    // A page is the 23 text rows: 1 + 23 = 24. Another full page would give 47, so the next press
    // stops at the end line, 31.
    EXPECT_EQ(s.ed.window().top_line_number, 24);
    EXPECT_EQ(s.row(2, 0, 7), "line 24");
    EXPECT_EQ(s.cursor_row(), 2);
    s.press(key::page_down).run();
    EXPECT_EQ(s.ed.window().top_line_number, 31); // the end line is the top line
    EXPECT_EQ(s.row(2, 0, 7), "       ");
    s.press(key::page_down).run();
    EXPECT_EQ(s.ed.window().top_line_number, 31);
    EXPECT_EQ(line_field(), "31     ");
}

TEST_F(CursorTest, CtrlPgDnOnTheEndLineOfAFullTextMovesNothing) {
    // No room for the empty line that the end line would become: the top line and the cursor
    // stay, or the window would show the end line on the row above the cursor.
    s.load_text(repeat('x', 65531) + "\r\n");
    s.press(key::down).press(key::ctrl_page_down).press(key::escape).run();
    EXPECT_EQ(s.text().size(), 65533u);
    EXPECT_EQ(s.ed.window().top_line_number, 1);
    EXPECT_EQ(s.ed.window().cursor_line_number, 2);
    EXPECT_EQ(s.cursor_row(), 3);
}

TEST_F(CursorTest, PageUpFromLineFiveGoesToLineOne) {
    s.load_text(numbered_lines(40));
    s.press(key::ctrl_page_down, 4).run();
    EXPECT_EQ(s.ed.window().top_line_number, 5);
    s.press(key::page_up).run();
    EXPECT_EQ(s.ed.window().top_line_number, 1);
    EXPECT_EQ(s.row(2, 0, 6), "line 1");
    s.press(key::ctrl_page_up).run(); // line 1: nothing
    EXPECT_EQ(s.ed.window().top_line_number, 1);
}

TEST_F(CursorTest, CtrlEndShowsTheLastPageAndCtrlHomeTheFirst) {
    s.load_text(numbered_lines(100));
    s.press(key::ctrl_end).run();
    EXPECT_EQ(s.ed.window().top_line_number, 78);
    EXPECT_EQ(s.ed.window().cursor_line_number, 78);
    EXPECT_EQ(s.row(2, 0, 7), "line 78");
    EXPECT_EQ(s.row(24, 0, 8), "line 100");
    EXPECT_EQ(s.cursor_row(), 2);
    s.press(key::ctrl_home).run();
    EXPECT_EQ(s.row(2, 0, 7), "line 1 ");
    EXPECT_EQ(line_field(), "1      ");
    Scenario short_text;
    short_text.start();
    short_text.load_text(numbered_lines(5));
    short_text.press(key::ctrl_end).run();
    EXPECT_EQ(short_text.ed.window().top_line_number, 1);
}

TEST_F(CursorTest, WordMovement) {
    struct Case {
        std::string line;
        uint16_t key;
        uint8_t from;
        uint8_t to;
    };
    // A comma right after a word is passed, so "ab,cd" leads to the c in column 3, but after a
    // blank the cursor stops on it, as in "ab ,cd". With no further word, "ab," stops on its last
    // character, and a cursor beyond the end stays in column 6.
    const Case cases[] = {
        {"ab c", key::ctrl_right, 0, 3},   {"ab,cd", key::ctrl_right, 0, 3},
        {"ab ,cd", key::ctrl_right, 0, 3}, {"ab c", key::ctrl_right, 3, 3},
        {"ab c", key::ctrl_right, 6, 6},   {"a   b", key::ctrl_right, 1, 4},
        {"ab,", key::ctrl_right, 0, 2},    {"ab cd", key::ctrl_left, 4, 3},
        {"ab cd", key::ctrl_left, 3, 0},   {"ab cd", key::ctrl_left, 0, 0},
        {" ab", key::ctrl_left, 2, 0},     {"ab  ,cd", key::ctrl_left, 6, 5},
    };
    for (const Case& c : cases) {
        Scenario t;
        t.start();
        t.load_text(c.line + "\r\n");
        t.press(key::right, c.from).press(c.key).run();
        EXPECT_EQ(t.ed.cursor.column, c.to) << c.line << " from " << int(c.from);
    }
}

TEST_F(CursorTest, TabGoesToTheNextMultipleOfTheTabSize) {
    s.press(key::tab).run();
    EXPECT_EQ(column_field(), "5    ");
    // Right moves off the tab stop to column 5, and Tab goes on to 8, not to 5 + 4; the field
    // shows 9.
    s.press(key::right).press(key::tab).run();
    EXPECT_EQ(column_field(), "9    ");
    s.press(key::tab, 80).run();
    // 253 is no multiple of 4: the column limit stops the cursor here, not a tab stop.
    EXPECT_EQ(s.ed.cursor.column, 253);
}

} // namespace
} // namespace tarn
