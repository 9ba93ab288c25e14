#include "text/blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/message_table.h"
#include "scenario.h"
#include "text/edit_buffer.h"
#include "text/line_buffer.h"
#include "text/windows.h"
#include "two_windows.h"

namespace tarn {
namespace {

using testing::repeat;
using testing::Scenario;
namespace key = pc::key;

std::string numbered_lines(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) {
        text += "line " + std::to_string(i) + "\r\n";
    }
    return text;
}

std::string held(Scenario& s) {
    const std::vector<uint8_t> bytes = edit_buffer_text(s.ed);
    return std::string(bytes.begin(), bytes.end());
}

// Runs a command until the error box it opens waits for a key, and returns the box's message row
// without its blanks; empty when no box opened.
template <class Command> std::string message_of(Scenario& s, Command command) {
    try {
        command(s.ed);
    } catch (const pc::ScriptEnded&) {
        const std::string row = s.row(12, 28, 22);
        const size_t first = row.find_first_not_of(' ');
        if (first == std::string::npos) {
            return "(no message)";
        }
        return row.substr(first, row.find_last_not_of(' ') - first + 1);
    }
    return "";
}

// A text of 65,534 bytes, a short first line and then lines of 255 bytes: a full text segment
// has one byte of room left.
std::string nearly_full_text() {
    const std::string line = repeat('x', 253) + "\r\n";
    std::string text = "a\r\n";
    while (text.size() + line.size() <= 65534) {
        text += line;
    }
    return text + repeat('y', 65534 - text.size());
}

class BlockTest : public ::testing::Test {
  protected:
    BlockTest() { s.start(); }
    Scenario s;
};

TEST_F(BlockTest, TheSignsShowUntilAKeyAndTheKeyIsKept) {
    s.load_text("one\r\ntwo\r\n");
    s.press(key::right, 2).press(key::f10).run();
    EXPECT_EQ(s.row(2, 2, 14), "< First Line >");
    EXPECT_EQ(s.attribute(2, 2), 0x0F);
    EXPECT_EQ(s.ed.block_mark.state, BlockMarkState::FirstLine);
    Scenario t;
    t.start();
    t.load_text("one\r\ntwo\r\n");
    t.press(key::f10).press(key::down).press(key::f10).run();
    EXPECT_EQ(t.row(3, 0, 13), "< Last Line >");
    EXPECT_EQ(t.row(2, 0, 14), "one           "); // the first sign went with the key after it
    EXPECT_EQ(t.ed.block_mark.state, BlockMarkState::Block);
    Scenario u;
    u.start();
    u.load_text("one\r\ntwo\r\n");
    u.press(key::f10).type("x").run(); // the key after the sign is typed as usual
    EXPECT_EQ(u.row(2, 0, 14), "xne           ");
}

TEST_F(BlockTest, ASignNearTheRightEdgeStaysOnItsRow) {
    open_secondary_window(s, "below\r\n");
    change_window(s.ed); // the main window, rows 2 to 12, above the divider on row 13
    s.load_text(numbered_lines(1, 20));
    const std::string divider = s.row(13);
    s.press(key::down, 10).press(key::right, 75).press(key::f10).run();
    ASSERT_EQ(s.cursor_row(), 12);
    EXPECT_EQ(s.row(12, 75, 5), "< Fir");
    EXPECT_EQ(s.row(13), divider);
}

TEST_F(BlockTest, BothMarksOnOneLineCopyThatLineWithItsLineEnd) {
    s.load_text("one\r\ntwo\r\nthree");
    s.press(key::down).press(key::f10).press(key::f10).press(key::home).run();
    copy_block(s.ed);
    EXPECT_EQ(held(s), "two\r\n");
    EXPECT_EQ(s.ed.block_mark.state, BlockMarkState::None);
    // The last line has no line end; a block of it has none either.
    s.press(key::down).press(key::f10).press(key::home).press(key::f10).press(key::home).run();
    copy_block(s.ed);
    EXPECT_EQ(held(s), "three");
}

TEST_F(BlockTest, ALastMarkAboveTheFirstMustBeMadeAgain) {
    struct Case {
        const char* name;
        int first_line; // lines counted from 1; line 7 is the end line
        int last_line;
    };
    const Case cases[] = {
        {"last mark above the first", 5, 3},
        {"both marks on the end line", 7, 7},
    };
    for (const Case& c : cases) {
        Scenario t;
        t.start();
        t.load_text(numbered_lines(1, 6));
        t.press(key::down, c.first_line - 1).press(key::f10).press(key::home);
        if (c.last_line < c.first_line) {
            t.press(key::up, c.first_line - c.last_line);
        }
        t.press(key::f10).run();
        EXPECT_EQ(t.row(12, 30, 18), " MARK BLOCKS AGAIN") << c.name;
        EXPECT_EQ(t.ed.block_mark.state, BlockMarkState::None) << c.name;
    }
}

TEST_F(BlockTest, AnEditedLineBelowTheFirstMarkStillEndsTheBlock) {
    s.load_text(numbered_lines(1, 4));
    s.ed.line_buffer.insert_mode = 1;
    s.press(key::f10).press(key::home).press(key::down).type("new ").press(key::f10);
    s.press(key::home).run();
    copy_block(s.ed);
    EXPECT_EQ(held(s), "line 1\r\nnew line 2\r\n");
}

TEST_F(BlockTest, AnEditedLineAboveTheFirstMarkDoesNotEndTheBlock) {
    // The commit of the cursor line moves the lines below it, the first marked line among them;
    // the block must not start inside the edited line.
    s.load_text(numbered_lines(1, 4));
    s.ed.line_buffer.insert_mode = 1;
    s.press(key::down, 2).press(key::f10).press(key::home).press(key::up).type("longer ");
    s.press(key::f10).run();
    EXPECT_EQ(s.row(12, 30, 18), " MARK BLOCKS AGAIN");
    EXPECT_EQ(s.ed.block_mark.state, BlockMarkState::None);
}

TEST_F(BlockTest, EveryChangeOfTheTextCancelsTheMark) {
    // After the block is marked on lines 2 and 3 the cursor moves and the text is changed.
    struct Case {
        const char* name;
        uint16_t move;
        int moves;
        uint16_t command; // 0: none
        const char* typed;
    };
    const Case cases[] = {
        {"typing in the cursor line, without leaving it", key::home, 1, 0, "x"},
        {"a line added above the block", key::up, 2, key::alt_function(3), ""},
        {"a line deleted below the block", key::down, 2, key::ctrl_function(4), ""},
    };
    for (const Case& c : cases) {
        Scenario t;
        t.start();
        t.load_text(numbered_lines(1, 6));
        t.press(key::down).press(key::f10).press(key::home).press(key::down).press(key::f10);
        t.press(key::home).press(c.move, c.moves);
        if (c.command != 0) {
            t.press(c.command);
        }
        t.type(c.typed).run();
        ASSERT_EQ(t.host.keys_left(), 0u) << c.name;
        const uint16_t held_before = t.ed.edit_buffer.length;
        EXPECT_EQ(message_of(t, copy_block), "MARK BLOCK FIRST") << c.name;
        EXPECT_EQ(t.ed.edit_buffer.length, held_before) << c.name;
    }
}

TEST_F(BlockTest, LeavingAnEditedLineCancelsAFirstMark) {
    s.load_text(numbered_lines(1, 4));
    s.press(key::f10).press(key::home).press(key::down).type("x").press(key::down).run();
    EXPECT_EQ(s.ed.block_mark.state, BlockMarkState::None);
    // The next F10 is a first mark again.
    s.press(key::f10).press(key::home).press(key::f10).press(key::home).run();
    copy_block(s.ed);
    EXPECT_EQ(held(s), "line 3\r\n");
}

TEST_F(BlockTest, BlocksUpTo256BytesStayInTheSmallStore) {
    const std::string a = repeat('a', 126) + "\r\n"; // 128 bytes
    const std::string b = repeat('b', 126) + "\r\n"; // 128 bytes
    const std::string c = repeat('c', 127) + "\r\n"; // 129 bytes
    s.load_text(a + b + c);
    const int blocks_before = s.pc.memory.block_count();
    s.press(key::f10).press(key::home).press(key::down).press(key::f10).press(key::home).run();
    copy_block(s.ed);
    EXPECT_EQ(s.ed.edit_buffer.length, 256);
    EXPECT_EQ(s.pc.memory.block_count(), blocks_before);
    EXPECT_EQ(held(s), a + b);
    s.press(key::f10).press(key::home).press(key::down).press(key::f10).press(key::home).run();
    copy_block(s.ed);
    EXPECT_EQ(s.ed.edit_buffer.length, 257);
    ASSERT_EQ(s.pc.memory.block_count(), blocks_before + 1);
    EXPECT_EQ(s.pc.memory.block(s.ed.edit_buffer.large_block).size(), 17u * 16);
    EXPECT_EQ(held(s), b + c);
    // The next block replaces it and gives its memory back.
    s.press(key::f10).press(key::home).press(key::f10).press(key::home).run();
    copy_block(s.ed);
    EXPECT_EQ(held(s), c);
    EXPECT_EQ(s.pc.memory.block_count(), blocks_before);
}

TEST(BlockMemory, NoMemoryForALargeBlockLeavesTheEditBufferEmpty) {
    Scenario s(64); // the main text segment takes all of it
    s.start();
    s.load_text(repeat('a', 300) + "\r\n");
    s.ed.edit_buffer.length = 3; // something held before
    s.press(key::f10).press(key::home).press(key::f10).press(key::home).run();
    EXPECT_EQ(message_of(s, copy_block), "OUT OF MEMORY");
    EXPECT_EQ(s.ed.edit_buffer.length, 0);
    EXPECT_EQ(s.ed.block_mark.state, BlockMarkState::None);
    EXPECT_EQ(s.text(), repeat('a', 300) + "\r\n");
}

TEST_F(BlockTest, CutBlockReturnsToTheViewOfTheFirstMark) {
    s.load_text(numbered_lines(1, 80));
    // Line 13 on row 5 of a window whose top line is line 10.
    s.press(key::down, 31).press(key::up, 19).press(key::f10).press(key::home).run();
    ASSERT_EQ(s.ed.window().top_line_number, 10);
    ASSERT_EQ(s.cursor_row(), 5);
    s.press(key::down, 46).press(key::f10).press(key::home).run(); // line 59
    ASSERT_EQ(s.ed.window().cursor_line_number, 59);
    delete_block(s.ed);
    EXPECT_EQ(s.text(), numbered_lines(1, 12) + numbered_lines(60, 80));
    EXPECT_EQ(s.ed.window().top_line_number, 10);
    EXPECT_EQ(s.ed.window().cursor_line_number, 13);
    EXPECT_EQ(s.cursor_row(), 5);
    EXPECT_EQ(s.cursor_column(), 0);
    EXPECT_EQ(s.ed.saved_cursor.row, 5);
    EXPECT_EQ(s.ed.saved_cursor.column, 0);
    EXPECT_EQ(s.row(2, 0, 7), "line 10");
    EXPECT_EQ(s.row(5, 0, 7), "line 60");
    EXPECT_EQ(s.ed.window().change_flags, 3);
    // The cursor stands on the line that followed the block.
    s.type("x").press(key::down).run();
    EXPECT_EQ(s.text().substr(numbered_lines(1, 12).size(), 9), "xine 60\r\n");
}

TEST_F(BlockTest, CutBlockWhoseRowTheDividerHasTakenShowsTheFollowingLineOnTop) {
    open_secondary_window(s, "second\r\n");
    change_window(s.ed);
    s.load_text(numbered_lines(1, 30));
    s.press(key::down, 10).press(key::f10).press(key::home).run(); // line 11 on row 12
    s.press(key::f7).press(key::down, 14).press(key::f10).press(key::home).run(); // line 15
    ASSERT_EQ(s.ed.window().bottom_row, 11);
    delete_block(s.ed);
    EXPECT_EQ(s.text(), numbered_lines(1, 10) + numbered_lines(16, 30));
    EXPECT_EQ(s.cursor_row(), 2);
    EXPECT_EQ(s.ed.window().top_line_number, 11);
    EXPECT_EQ(s.ed.window().cursor_line_number, 11);
    EXPECT_EQ(s.row(2, 0, 7), "line 16");
}

TEST_F(BlockTest, InsertBlockPutsTheLinesAboveTheCursorLineAndCanBeRepeated) {
    s.load_text("a\r\nb\r\nc\r\n");
    s.press(key::f10).press(key::home).press(key::down).press(key::f10).press(key::home).run();
    copy_block(s.ed);
    s.press(key::down, 2).press(key::right, 3).run();
    insert_block(s.ed);
    EXPECT_EQ(s.text(), "a\r\nb\r\nc\r\na\r\nb\r\n");
    EXPECT_EQ(s.cursor_row(), 5); // the cursor keeps its place, on the first inserted line
    EXPECT_EQ(s.cursor_column(), 3);
    EXPECT_EQ(s.row(5, 0, 1), "a");
    EXPECT_EQ(s.row(1, 27, 6), "16    ");
    insert_block(s.ed);
    EXPECT_EQ(s.text(), "a\r\nb\r\nc\r\na\r\nb\r\na\r\nb\r\n");
    EXPECT_EQ(s.ed.window().change_flags, 3);
}

TEST_F(BlockTest, InsertBlockFailsWithAnEmptyBufferOrAFullText) {
    s.load_text("a\r\n");
    EXPECT_EQ(message_of(s, insert_block), "EMPTY EDIT BUFFER");
    EXPECT_EQ(s.text(), "a\r\n");
    const std::string text = nearly_full_text();
    Scenario t;
    t.start();
    t.load_text(text);
    ASSERT_EQ(t.end_offset(), 65534);
    ASSERT_TRUE(store_in_edit_buffer(t.ed, std::vector<uint8_t>{'z', '\r', '\n'}));
    EXPECT_EQ(message_of(t, insert_block), "TEXT BUFFER IS FULL");
    EXPECT_EQ(t.end_offset(), 65534);
    EXPECT_TRUE(t.text() == text);
}

TEST_F(BlockTest, ACommitThatFailsStopsTheBlockCommands) {
    s.load_text(nearly_full_text());
    s.ed.line_buffer.insert_mode = 1;
    s.press(key::f10).type("ab").press(key::f10).run(); // the line needs two bytes more
    EXPECT_EQ(s.row(12, 30, 19), "TEXT BUFFER IS FULL");
    EXPECT_EQ(s.ed.block_mark.state, BlockMarkState::None);
    EXPECT_TRUE(s.text() == nearly_full_text());
    Scenario t;
    t.start();
    t.load_text(nearly_full_text());
    ASSERT_TRUE(store_in_edit_buffer(t.ed, std::vector<uint8_t>{'z'}));
    t.ed.line_buffer.insert_mode = 1;
    t.type("ab").run();
    EXPECT_EQ(message_of(t, insert_block), "TEXT BUFFER IS FULL");
    EXPECT_TRUE(t.text() == nearly_full_text()); // the byte of room is left: no insert ran
}

TEST_F(BlockTest, AWholeFullSegmentIsCutAndInsertedAgain) {
    std::string text;
    for (int i = 0; i < 257; ++i) {
        text += repeat(static_cast<char>('a' + i % 26), 253) + "\r\n"; // 257 x 255 bytes
    }
    s.load_text(text);
    ASSERT_EQ(s.end_offset(), 65535);
    // Ctrl+End shows the last page from its first row; the last line is 22 rows further down.
    s.press(key::f10).press(key::ctrl_end).press(key::down, 22).press(key::f10).press(key::home);
    s.run();
    ASSERT_EQ(s.ed.window().cursor_line_number, 257);
    delete_block(s.ed);
    EXPECT_EQ(s.ed.edit_buffer.length, 65535);
    EXPECT_EQ(s.end_offset(), 0);
    EXPECT_EQ(s.cursor_row(), 2);
    EXPECT_EQ(s.row(1, 27, 6), "1     ");
    insert_block(s.ed);
    EXPECT_EQ(s.end_offset(), 65535);
    EXPECT_TRUE(s.text() == text);
    EXPECT_EQ(s.row(1, 27, 6), "65,536");
}

TEST_F(BlockTest, AnEndOfTextByteInTheEditBufferGoesInAsABlank) {
    // Graf's blocks are made of screen characters, 1Ah among them.
    s.load_text("a\r\nb\r\n");
    ASSERT_TRUE(store_in_edit_buffer(s.ed, std::vector<uint8_t>{'<', 0x1A, '>', '\r', '\n'}));
    s.press(key::down).run();
    insert_block(s.ed);
    EXPECT_EQ(s.text(), "a\r\n< >\r\nb\r\n");
    EXPECT_EQ(s.end_offset(), 11);
}

TEST_F(BlockTest, ABlockWithoutALastLineEndStillGoesInAsLines) {
    // The text's last line has no CR LF, so the block cut from it has none: put before a line it
    // gets one instead of running on into that line; on the end line it goes in as it is.
    s.load_text("x\r\ny");
    s.press(key::down).press(key::f10).press(key::f10).run();
    copy_block(s.ed);
    ASSERT_EQ(held(s), "y");
    s.press(key::up).run();
    insert_block(s.ed);
    EXPECT_EQ(s.text(), "y\r\nx\r\ny");
    EXPECT_EQ(s.row(2, 0, 2), "y ");
    EXPECT_EQ(s.row(3, 0, 2), "x ");
    s.press(key::ctrl_end).press(key::down, 3).run(); // the end line, below "y" without CR LF
    ASSERT_EQ(s.ed.window().cursor_line_number, 4);
    insert_block(s.ed);
    EXPECT_EQ(s.text(), "y\r\nx\r\ny\r\ny");
}

TEST_F(BlockTest, ALongLineIsWalkedEditedAndMovedWhole) {
    const std::string joined = repeat('y', 200) + repeat('x', 200) + "\r\n";
    s.load_text(joined + repeat('y', 200));
    const auto words_length = [&] {
        const auto& words = s.ed.words_mark.words_buffer;
        return std::find(words.begin(), words.end(), 0) - words.begin();
    };
    // The line of 400 characters is walked and edited like any other, at every column.
    s.press(key::ctrl_right).run();
    EXPECT_EQ(s.ed.cursor.column, 399);
    s.press(key::home).press(key::right, 150).press(key::alt_function(10)).press(key::end);
    s.press(key::alt_function(10)).press(key::home).press(key::f8).run();
    EXPECT_EQ(words_length(), 251); // columns 151 to 401, the blank after the line included
    EXPECT_EQ(s.cursor_column(), 0);
    s.press(key::end).press(key::down).run();
    const std::string changed = repeat('y', 50) + repeat('x', 200) + " " + repeat('x', 149);
    EXPECT_EQ(s.text().substr(0, 402), changed + "\r\n");
    s.press(key::up).press(key::ctrl_function(4)).run(); // Delete line: a line of 402 bytes
    EXPECT_EQ(s.ed.edit_buffer.length, 402);
    insert_block(s.ed);
    insert_block(s.ed);
    EXPECT_EQ(s.text(), changed + "\r\n" + changed + "\r\n" + repeat('y', 200));
}

TEST_F(BlockTest, ABlockCopiedInTheMainWindowIsInsertedIntoTheSecondary) {
    open_secondary_window(s, "s1\r\ns2\r\n");
    change_window(s.ed);
    s.load_text(numbered_lines(1, 3));
    s.press(key::down).press(key::f10).press(key::home).press(key::f10).press(key::home).run();
    delete_block(s.ed); // a move: cut here
    EXPECT_EQ(s.text(), "line 1\r\nline 3\r\n");
    s.press(key::alt_function(7)).press(key::down).run();
    insert_block(s.ed); // and insert there
    EXPECT_EQ(s.ed.windows.active_window, Window::Secondary);
    EXPECT_EQ(s.text(), "s1\r\nline 2\r\ns2\r\n");
    EXPECT_EQ(s.row(15, 0, 6), "line 2");
    EXPECT_EQ(s.ed.window(Window::Main).change_flags, 3);
    EXPECT_EQ(s.ed.window().change_flags, 3);
}

} // namespace
} // namespace tarn
