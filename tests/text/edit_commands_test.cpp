#include "text/edit_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "scenario.h"
#include "text/edit_buffer.h"
#include "text/line_buffer.h"
#include "text/text_lines.h"

namespace tarn {
namespace {

using testing::repeat;
using testing::Scenario;
namespace key = pc::key;

class EditTest : public ::testing::Test {
  protected:
    EditTest() { s.start(); }
    Scenario s;
};

TEST_F(EditTest, EnterKeepsTheLineWholeAndIndentsLikeTheLineLeft) {
    s.load_text("abcdef\r\nnext\r\n");
    s.press(key::right, 3).press(key::enter).run();
    EXPECT_EQ(s.text(), "abcdef\r\nnext\r\n");
    EXPECT_EQ(s.cursor_row(), 3);
    EXPECT_EQ(s.cursor_column(), 0);
    Scenario t;
    t.start();
    t.load_text("\r\n\r\n\r\n");
    t.type("   x").press(key::enter).run();
    EXPECT_EQ(t.cursor_column(), 3);
    t.press(key::enter).run(); // an unchanged empty line: the same indentation again
    EXPECT_EQ(t.cursor_column(), 3);
    EXPECT_EQ(t.text(), "   x\r\n\r\n\r\n");
    EXPECT_EQ(t.cursor_row(), 4);
}

TEST_F(EditTest, EnterWithAutoAddOpensALineBelow) {
    s.load_text("one\r\ntwo\r\n");
    s.press(key::alt_function(4)).press(key::enter).run();
    EXPECT_EQ(s.text(), "one\r\n\r\ntwo\r\n");
    EXPECT_EQ(s.cursor_row(), 3);
    EXPECT_EQ(s.row(4, 0, 3), "two");
}

TEST_F(EditTest, BackspaceNeverJoinsAndScrollsBack) {
    s.load_text("ab\r\ncd\r\n");
    s.press(key::down).press(key::backspace).run();
    EXPECT_EQ(s.text(), "ab\r\ncd\r\n");
    EXPECT_EQ(s.ed.window().change_flags, 3);
    Scenario t;
    t.start();
    t.load_text(repeat('a', 79) + "bc\r\n");
    // Column 2 of a window scrolled right by one column: screen column 0.
    t.press(key::right, 80).press(key::left, 79).run();
    ASSERT_EQ(t.ed.window().horizontal_offset, 1);
    ASSERT_EQ(t.cursor_column(), 0);
    t.press(key::backspace).press(key::down).run();
    EXPECT_EQ(t.ed.window().horizontal_offset, 0);
    EXPECT_EQ(t.text(), repeat('a', 78) + "bc\r\n");
}

TEST_F(EditTest, DelAtTheEndOfALineDoesNotPullUpTheNext) {
    s.load_text("ab\r\ncd\r\n");
    s.press(key::end).press(key::del).press(key::down).run();
    EXPECT_EQ(s.text(), "ab\r\ncd\r\n");
    s.press(key::up).press(key::home).press(key::del).press(key::down).run();
    EXPECT_EQ(s.text(), "b\r\ncd\r\n");
}

TEST_F(EditTest, AddLineAndDeleteLine) {
    s.load_text("first\r\nsecond\r\n");
    s.press(key::alt_function(3)).run();
    EXPECT_EQ(s.text(), "\r\nfirst\r\nsecond\r\n");
    s.press(key::down).press(key::ctrl_function(4)).run();
    EXPECT_EQ(s.text(), "\r\nsecond\r\n");
    EXPECT_EQ(s.ed.edit_buffer.length, 7);
    const std::vector<uint8_t> held = edit_buffer_text(s.ed);
    EXPECT_EQ(std::string(held.begin(), held.end()), "first\r\n");
    s.press(key::down).press(key::ctrl_function(4)).run(); // the end line
    EXPECT_EQ(s.text(), "\r\nsecond\r\n");
    EXPECT_EQ(s.ed.edit_buffer.length, 0);
}

TEST_F(EditTest, DeleteLineKeepsALongLineWhole) {
    const std::string line = repeat('q', 300) + "\r\n";
    s.load_text(line + "rest\r\n");
    s.press(key::ctrl_function(4)).run();
    EXPECT_EQ(s.text(), "rest\r\n");
    ASSERT_EQ(s.ed.edit_buffer.length, 302);
    const std::vector<uint8_t> held = edit_buffer_text(s.ed);
    EXPECT_EQ(std::string(held.begin(), held.end()), line);
}

TEST_F(EditTest, CutLineSplitsAtTheCursor) {
    s.load_text("abcdef\r\n");
    s.press(key::right, 2).press(key::alt_function(1)).run();
    EXPECT_EQ(s.text(), "ab\r\ncdef\r\n");
    EXPECT_EQ(s.cursor_row(), 3);
    EXPECT_EQ(s.cursor_column(), 0);
    Scenario t;
    t.start();
    t.load_text("ab\r\nz\r\n");
    t.press(key::right, 10).press(key::alt_function(1)).run();
    EXPECT_EQ(t.text(), "ab\r\n\r\nz\r\n");
}

TEST_F(EditTest, JoinLinesOfAnyLength) {
    for (const size_t length : {2, 126, 200}) {
        Scenario t;
        t.start();
        const std::string a = repeat('a', length);
        const std::string b = repeat('b', length);
        std::string text = a;
        text.append("\r\n").append(b).append("\r\n");
        t.load_text(text);
        t.press(key::right, 1).press(key::alt_function(2)).run();
        EXPECT_EQ(t.text(), a + b + "\r\n") << length;
        EXPECT_EQ(t.cursor_column(), 1);
        // The joined line is a line like any other: End reaches its end, typing goes on there.
        t.press(key::end).type("c").run();
        EXPECT_EQ(t.ed.cursor.column, 2 * length + 1) << length;
        t.press(key::down).run();
        EXPECT_EQ(t.text(), a + b + "c\r\n") << length;
    }
    s.press(key::alt_function(2)).run(); // the end line: nothing
    EXPECT_EQ(s.text(), "");
}

TEST_F(EditTest, JoinOfTheLastLineDropsItsLineEnd) {
    s.load_text("ab\r\n");
    s.press(key::alt_function(2)).run();
    EXPECT_EQ(s.text(), "ab");
}

// The end line below a last line without CR LF: whatever is written there becomes a line of its
// own, and the line above gets its CR LF, instead of the two running together.
TEST(EndLineBelowALastLineWithoutLineEnd, TakesWhatIsWrittenThereAsANewLine) {
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        std::string text;
        uint16_t cursor_line_number;
    };
    const uint16_t x = 0x2D78;
    const Case cases[] = {
        {"typing", {key::down, x, key::down}, "abc\r\nx\r\n", 3},
        {"Add line", {key::down, key::alt_function(3), x, key::up}, "abc\r\nx\r\n", 1},
        {"Cut line", {key::down, key::alt_function(1)}, "abc\r\n\r\n", 3},
        {"Enter", {key::down, key::enter}, "abc\r\n\r\n", 3},
        {"the end line as the top line", {key::page_down, x, key::down}, "abc\r\nx\r\n", 3},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.start();
        s.load_text("abc");
        for (const uint16_t k : c.keys) {
            s.press(k);
        }
        s.run();
        EXPECT_EQ(s.text(), c.text) << c.name;
        EXPECT_EQ(s.ed.window().cursor_line_number, c.cursor_line_number) << c.name;
    }
}

TEST(EndLineBelowALastLineWithoutLineEnd, NeedsRoomForTheLineEndToo) {
    // "a" on the end line needs end offset + 3 < text limit, and the CR LF above two bytes more:
    // a text of 65,529 bytes has the room, one of 65,530 has not.
    for (const int length : {65529, 65530}) {
        Scenario s;
        s.start();
        const std::string text = repeat('x', length);
        s.load_text(text);
        s.ed.window().cursor_line_number = end_line_number(s.ed);
        s.type("a").run();
        s.press(key::escape); // closes the box if one opens
        const bool written = commit_line(s.ed);
        EXPECT_EQ(written, length == 65529) << length;
        EXPECT_EQ(s.text(), written ? text + "\r\na\r\n" : text) << length;
    }
}

TEST_F(EditTest, LinesEndedByALineFeedAloneAreShownAndEditedAsLines) {
    s.load_text("a\r\nb\nc\r\n");
    EXPECT_EQ(s.row(3, 0, 2), "b ");
    EXPECT_EQ(s.row(4, 0, 2), "c ");
    // Loading and writing back the line "b" gives it a CR LF and leaves "c" as it was.
    s.press(key::down).press(key::end).press(key::down).run();
    EXPECT_EQ(s.text(), "a\r\nb\r\nc\r\n");
    Scenario t;
    t.start();
    t.load_text("b\nc\r\n");
    t.press(key::alt_function(2)).run(); // Join lines takes the line feed away
    EXPECT_EQ(t.text(), "bc\r\n");
    // A typed line feed (Ctrl+Enter) ends a line once the line is written back, and the window
    // shows the two lines.
    t.press(key::right).press(key::ctrl_enter).press(key::down).run();
    EXPECT_EQ(t.text(), "b\n\r\n");
    EXPECT_EQ(t.row(2, 0, 2), "b ");
    EXPECT_EQ(t.row(3, 0, 2), "  ");
    EXPECT_EQ(t.ed.window().cursor_line_number, 2);
}

TEST_F(EditTest, DeleteToEndOfLine) {
    s.load_text("abcdef\r\n");
    s.press(key::right, 2).press(key::ctrl_function(1)).press(key::down).run();
    EXPECT_EQ(s.text(), "ab\r\n");
    s.press(key::up).press(key::home).press(key::ctrl_function(1)).press(key::down).run();
    EXPECT_EQ(s.text(), "\r\n");
}

} // namespace
} // namespace tarn

namespace tarn {
namespace {

using testing::repeat;

// A line longer than 254 characters is drawn, stepped over, loaded, edited and committed at any
// column.
TEST(LongLines, StayWithinEveryBuffer) {
    testing::Scenario s;
    s.start();
    const std::string line = repeat('w', 700);
    s.load_text(line + "\r\nnext\r\n");
    s.press(pc::key::end).press(pc::key::ctrl_right).press(pc::key::ctrl_left);
    s.press(pc::key::right, 300).press(pc::key::ctrl_function(1)).press(pc::key::del);
    s.press(pc::key::down).press(pc::key::up).press(pc::key::alt_function(1));
    s.run();
    // Ctrl+F1 in column 301 deleted the rest of the line; Down to a shorter line brought the
    // cursor back to column 254, and there Cut line split the line.
    EXPECT_EQ(s.text(), repeat('w', 253) + "\r\n" + repeat('w', 47) + "\r\nnext\r\n");
    EXPECT_EQ(s.row(2, 0, 3), "www");
}

} // namespace
} // namespace tarn
