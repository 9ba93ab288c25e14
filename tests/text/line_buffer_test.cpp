#include "text/line_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "scenario.h"
#include "text/text_lines.h"

namespace tarn {
namespace {

using testing::repeat;
using testing::Scenario;
namespace key = pc::key;

class LineBufferTest : public ::testing::Test {
  protected:
    LineBufferTest() { s.start(); }
    std::string buffer(int first, int count) const {
        std::string characters;
        for (int i = first; i < first + count; ++i) {
            characters += static_cast<char>(s.ed.line_buffer.at(static_cast<size_t>(i)));
        }
        return characters;
    }
    Scenario s;
};

TEST_F(LineBufferTest, TypingStaysInTheBufferUntilTheCursorLeaves) {
    s.load_text("old line\r\nsecond\r\n");
    s.type("new").run();
    EXPECT_EQ(s.text(), "old line\r\nsecond\r\n"); // nothing reached the text yet
    EXPECT_EQ(s.row(2, 0, 8), "new line");
    s.press(key::down).run();
    EXPECT_EQ(s.text(), "new line\r\nsecond\r\n");
    EXPECT_FALSE(s.ed.window().line_loaded);
}

TEST_F(LineBufferTest, InsertModeShiftsAndKeepsWhatPassesColumn254) {
    s.load_text("ab" + repeat(' ', 251) + "z\r\n"); // z in column 254
    s.press(key::insert).type("X").run();
    EXPECT_EQ(buffer(0, 3), "Xab");
    EXPECT_EQ(s.ed.line_buffer.at(253), ' ');
    EXPECT_EQ(s.row(2, 0, 3), "Xab"); // the line is redrawn in insert mode
    EXPECT_EQ(s.row(1, 0, 1), "I");
    // The z pushed out of column 254 is not lost: the line grows beyond what the buffer holds.
    s.press(key::down).run();
    EXPECT_EQ(s.text(), "Xab" + repeat(' ', 251) + "z\r\n");
}

// A line longer than the buffer: every edit of its first 254 characters moves the rest of the
// line with it, and the text holds the whole line after the commit (or, after Undo, the line as
// it was).
TEST(LongLineEdits, MoveTheRestOfTheLineAndLoseNothing) {
    std::string line;
    for (int i = 0; i < 300; ++i) {
        line += static_cast<char>('a' + i % 26);
    }
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        std::string expected;
    };
    const uint16_t del = key::del;
    const uint16_t ins = key::insert;
    const uint16_t x = 0x2D78;
    const Case cases[] = {
        {"Del", {del}, line.substr(1)},
        {"Del twice, then insert", {del, del, ins, x}, "x" + line.substr(2)},
        {"insert", {ins, x}, "x" + line},
        {"insert twice, then Del", {ins, x, x, del}, "xx" + line.substr(1)},
        {"Backspace", {key::right, key::backspace}, line.substr(1)},
        {"delete to the end", {key::right, key::right, key::ctrl_function(1)}, line.substr(0, 2)},
        {"Del, then Undo", {del, 0}, line},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.start();
        s.load_text(line + "\r\nnext\r\n");
        for (const uint16_t k : c.keys) {
            if (k == 0) {
                discard_line(s.ed);
            } else {
                s.press(k);
            }
            s.run();
        }
        s.press(key::down).run();
        EXPECT_EQ(s.text(), c.expected + "\r\nnext\r\n") << c.name;
    }
}

TEST(LongLineEdits, OnlyAFullBufferSaysLineTooBigAndLosesNothing) {
    // A text of one line as long as the segment holds: the buffer takes all of it, and refuses
    // one character more in either mode.
    Scenario s;
    s.start();
    const uint16_t limit = s.ed.window().text_limit;
    s.load_text(repeat('z', limit));
    s.press(key::end).run();
    ASSERT_EQ(s.ed.cursor.column, limit);
    for (const bool insert : {false, true}) {
        s.ed.line_buffer.insert_mode = insert ? 1 : 0;
        s.ed.cursor.column = static_cast<uint16_t>(insert ? 0 : limit);
        EXPECT_THROW(put_char(s.ed, 'y'), pc::ScriptEnded); // the box waits for a key
        EXPECT_EQ(s.row(12, 34, 12), "LINE TOO BIG");
        EXPECT_EQ(s.ed.line_buffer.length(), limit);
        EXPECT_EQ(s.ed.line_buffer.at(0), 'z');
    }
}

TEST_F(LineBufferTest, EndOfTextByteIsTypedAsABlank) {
    s.type("a");
    s.host.push_key(0x1E1A); // Ctrl+Z
    s.run();
    EXPECT_EQ(s.row(2, 0, 3), "a  "); // the screen shows what the line holds
    s.press(key::insert).host.push_key(0x1E1A);
    s.run();
    EXPECT_EQ(buffer(0, 3), "a  ");
}

TEST_F(LineBufferTest, ALongLineIsLoadedAndCommittedWhole) {
    const std::string line = repeat('a', 250) + "bcdef"; // 255 characters
    s.load_text(line + "\r\nnext\r\n");
    load_line(s.ed);
    EXPECT_EQ(buffer(250, 6), "bcdef ");
    EXPECT_EQ(s.ed.line_buffer.length(), 255u);
    s.ed.cursor.column = 1;
    put_char(s.ed, 'X');
    ASSERT_TRUE(commit_line(s.ed));
    EXPECT_EQ(s.text(), "aX" + repeat('a', 248) + "bcdef\r\nnext\r\n");
    // A long last line without a line end gets one, and nothing of it is lost.
    const std::string last = repeat('z', 600);
    s.load_text("x\r\n" + last);
    s.ed.window().cursor_line_number = 2;
    load_line(s.ed);
    ASSERT_TRUE(commit_line(s.ed));
    EXPECT_EQ(s.text(), "x\r\n" + last + "\r\n");
}

TEST_F(LineBufferTest, CommitTrimsBlanksAndEndsTheLastLine) {
    s.load_text("abc   ");
    load_line(s.ed);
    ASSERT_TRUE(commit_line(s.ed));
    EXPECT_EQ(s.text(), "abc\r\n");
    s.ed.window().cursor_line_number =
        2; // the end line, an empty buffer: an empty line is appended
    load_line(s.ed);
    ASSERT_TRUE(commit_line(s.ed));
    EXPECT_EQ(s.text(), "abc\r\n\r\n");
    EXPECT_EQ(s.row(1, 27, 6), "8     ");
}

TEST_F(LineBufferTest, RememberedIndentation) {
    struct Case {
        std::string line;
        uint8_t indentation;
    };
    const Case cases[] = {
        {"   x", 3},
        {"x", 0},
        {"", 0},
        {repeat(' ', 78) + "x", 78},
        {repeat(' ', 79) + "x", 0},
        {repeat(' ', 100) + "x", 0},
    };
    for (const Case& c : cases) {
        s.load_text(c.line + "\r\n");
        s.ed.window().cursor_line_number = 1;
        load_line(s.ed);
        commit_line(s.ed);
        EXPECT_EQ(s.ed.line_buffer.remembered_indentation, c.indentation) << c.line;
    }
}

TEST_F(LineBufferTest, TheEndLineNeedsOneByteMoreThanALineInPlace) {
    // A line written on the end line needs end offset + n < text limit.
    const uint16_t limit = s.ed.window().text_limit;
    for (const int spare : {1, 0}) {
        Scenario t;
        t.start();
        const int length = limit - 5 - 1 + spare; // "abc" + CR LF is 5 bytes
        t.load_text(repeat('x', length - 2) + "\r\n");
        t.ed.window().cursor_line_number = end_line_number(t.ed);
        t.press(key::escape); // closes the box if one opens
        for (const char c : std::string("abc")) {
            put_char(t.ed, static_cast<uint8_t>(c));
            ++t.ed.cursor.column;
        }
        const std::string before = t.text();
        bool written = false;
        try {
            written = commit_line(t.ed);
        } catch (const pc::ScriptEnded&) {
        }
        EXPECT_EQ(written, spare == 0) << spare;
        if (!written) {
            EXPECT_EQ(t.text(), before); // "TEXT BUFFER IS FULL" and the text unchanged
        }
    }
}

TEST_F(LineBufferTest, GrowingInPlaceMayFillTheSegmentExactly) {
    // A line that grows in place needs end offset + growth <= text limit.
    const uint16_t limit = s.ed.window().text_limit;
    for (const int over : {0, 1}) {
        Scenario t;
        t.start();
        const std::string rest = repeat('x', limit - 3 - 2 + over);
        t.load_text("a\r\n" + rest);
        for (const char c : std::string("abc")) {
            put_char(t.ed, static_cast<uint8_t>(c));
            ++t.ed.cursor.column;
        }
        if (over == 0) {
            EXPECT_TRUE(commit_line(t.ed));
            EXPECT_EQ(t.end_offset(), 65535);
        } else {
            // The box waits for a key: the text is already known to be unchanged.
            EXPECT_THROW(commit_line(t.ed), pc::ScriptEnded);
            EXPECT_EQ(t.row(12, 30, 19), "TEXT BUFFER IS FULL");
            EXPECT_EQ(t.text(), "a\r\n" + rest);
        }
    }
}

TEST_F(LineBufferTest, DiscardForgetsTheEdits) {
    s.load_text("keep\r\n");
    s.type("XY").run();
    discard_line(s.ed);
    EXPECT_EQ(s.row(2, 0, 4), "keep");
    EXPECT_FALSE(s.ed.window().line_loaded);
    EXPECT_EQ(s.cursor_column(), 2);
}

} // namespace
} // namespace tarn
