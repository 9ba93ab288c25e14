/*
 * Drives the text screen through its BIOS-style calls and checks the cells, the cursor and what
 * reaches the host. Writes change cells in memory and mark their rows; present() hands the marked
 * rows to the host and starts a new set. The host's display is taken by set_mode(), not by a write
 * before it.
 */
#include "pc/bios_video.h"

#include <gtest/gtest.h>

#include "test_host/test_host.h"

using namespace pc;

namespace {

// Gives one byte for each column, blanks included, so an offset into the string is a column
// number.
std::string row_text(const BiosVideo& video, int row) {
    std::string text;
    for (int column = 0; column < video.columns(); ++column) {
        text += static_cast<char>(video.screen().character(row, column));
    }
    return text;
}

} // namespace

TEST(BiosVideo, SetModeClearsAndHandsTheDisplayOver) {
    TestHost host;
    BiosVideo video(host);
    video.write_cell(video.cell_offset(3, 3), 'x', 0x1F);
    EXPECT_FALSE(host.display_taken());
    video.set_mode(colour_text_mode);
    EXPECT_TRUE(host.display_taken());
    EXPECT_EQ(video.screen().character(3, 3), ' ');
    EXPECT_EQ(video.screen().attribute(3, 3), 0x07);
}

TEST(BiosVideo, WriteCharAttrRunsOnWithoutMovingTheCursor) {
    TestHost host;
    BiosVideo video(host);
    video.set_cursor(0, 78);
    // Four cells from column 78 fill 78 and 79 of row 0, then 0 and 1 of row 1.
    video.write_char_attr('=', 0x70, 4);
    EXPECT_EQ(row_text(video, 0).substr(78), "==");
    EXPECT_EQ(row_text(video, 1).substr(0, 3), "== ");
    EXPECT_EQ(video.cursor_column(), 78);
    video.set_cursor(24, 79);
    video.write_char_attr('#', 0x70, 5); // stops at the end of the screen
    EXPECT_EQ(video.screen().character(24, 79), '#');
}

TEST(BiosVideo, ScrollWithZeroLinesClearsTheWindow) {
    TestHost host;
    BiosVideo video(host);
    for (int row = 0; row < 3; ++row) {
        video.write_cell(video.cell_offset(row, 1), static_cast<uint8_t>('a' + row), 0x07);
    }
    // The window is given as top row, left column, bottom row, right column, all inclusive. Rows b
    // and c move up to 0 and 1, and row 2 is blanked with attribute 17h.
    video.scroll_up(1, 0x17, 0, 0, 2, 79);
    EXPECT_EQ(video.screen().character(0, 1), 'b');
    EXPECT_EQ(video.screen().character(2, 1), ' ');
    EXPECT_EQ(video.screen().attribute(2, 1), 0x17);
    video.scroll_up(0, 0x30, 0, 1, 1, 1);
    EXPECT_EQ(video.screen().character(0, 1), ' ');
    EXPECT_EQ(video.screen().attribute(1, 1), 0x30);
    // Column 0 lies outside the second window, so it keeps the attribute it had.
    EXPECT_EQ(video.screen().attribute(0, 0), 0x07);
}

TEST(BiosVideo, TeletypeActsOnControlsAndScrollsAtTheBottom) {
    TestHost host;
    BiosVideo video(host);
    video.set_cursor(24, 0);
    // The string_view leaves out the literal's closing zero byte, which a loop over the array
    // would send too. On the way, the backspace lets c replace b, the line feed moves "ac" up to
    // row 23, and the bell beeps without using a cell, so the cursor stops right after d.
    for (const char c : std::string_view("ab\bc\r\nd\x07")) {
        video.teletype(static_cast<uint8_t>(c));
    }
    EXPECT_EQ(row_text(video, 23).substr(0, 3), "ac ");
    EXPECT_EQ(row_text(video, 24).substr(0, 2), "d ");
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_EQ(video.cursor_row(), 24);
    EXPECT_EQ(video.cursor_column(), 1);
}

// Every writer marks the rows it touched, and a present hands them over once: a present with
// nothing written names no row.
TEST(BiosVideo, WritersMarkTheRowsTheyTouch) {
    struct Case {
        const char* what;
        void (*write)(BiosVideo&);
        RowSet rows;
    };
    const Case cases[] = {
        {"one cell", [](BiosVideo& v) { v.write_cell(v.cell_offset(7, 79), 'x', 0x17); },
         RowSet::single(7)},
        {"a run into the next rows",
         [](BiosVideo& v) {
             v.set_cursor(3, 70);
             // 100 cells from column 70 take 10 in row 3, 80 in row 4 and 10 in row 5.
             v.write_char_attr('-', 0x17, 100);
         },
         RowSet::between(3, 5)},
        {"a run at the end of the screen",
         [](BiosVideo& v) {
             v.set_cursor(24, 70);
             v.write_char('-', 500);
         },
         RowSet::single(24)},
        {"a scrolled window", [](BiosVideo& v) { v.scroll_down(1, 0x17, 2, 0, 9, 79); },
         RowSet::between(2, 9)},
        {"teletype text",
         [](BiosVideo& v) {
             v.set_cursor(12, 0);
             v.teletype('a');
         },
         RowSet::single(12)},
        {"the cursor alone",
         [](BiosVideo& v) {
             v.set_cursor(5, 5);
             v.set_cursor_shape(0, 7);
         },
         RowSet{}},
        {"the writable view", [](BiosVideo& v) { static_cast<void>(v.cells()); }, RowSet::all()},
        {"a scroll at the bottom of the teletype",
         [](BiosVideo& v) {
             v.set_cursor(24, 0);
             v.teletype('\n');
         },
         RowSet::between(0, 24)},
    };
    for (const Case& c : cases) {
        TestHost host;
        BiosVideo video(host);
        video.set_mode(colour_text_mode);
        // Uses up the full set of rows left by set_mode(), which would otherwise hide the rows
        // that the case marks.
        video.present();
        EXPECT_EQ(host.presented_rows(), RowSet::all()) << "a new mode redraws everything";
        c.write(video);
        video.present();
        EXPECT_EQ(host.presented_rows(), c.rows) << c.what;
        video.present();
        EXPECT_EQ(host.presented_rows(), RowSet{}) << c.what;
    }
}
