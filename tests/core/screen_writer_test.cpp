/*
 * Draws descriptors, popups and frames on an emulated colour text screen and compares the cells
 * with pictures of characters and attributes; numbers and colour conversion are checked on plain
 * buffers and values. Popups work as a toggle: the first call saves what lies beneath and clears
 * the rectangle, the next puts it back. The tests therefore draw something under a popup, change
 * it while open, and look again after closing.
 */
#include "core/screen_writer.h"

#include <gtest/gtest.h>

#include "core/title_screen.h"
#include "scenario.h"

namespace tarn {
namespace {

using testing::Scenario;

const std::vector<testing::Shade> legend = {{'n', 0x07}, {'b', 0x0F}, {'r', 0x70},
                                            {'m', 0x47}, {'h', 0x4F}, {'y', 0x1E}};

class ScreenWriterTest : public ::testing::Test {
  protected:
    // The scenario is built before this body runs but is not started, so the screen is blank in
    // 07h and attributes appear as written, without the remapping tested at the end.
    ScreenWriterTest() { s.pc.video.set_mode(pc::colour_text_mode); }
    Scenario s;
};

TEST_F(ScreenWriterTest, DescriptorRowsRunOnAndEnd) {
    // Byte 10 goes on at the start column of the next row, 10 10 leaves a row untouched, 13 ends.
    draw_descriptor(s.ed, Descriptor{0x0F, 3, 5, "\nab\n\ncd\rzz"});
    // Traced from row 3, column 5: the first byte 10 leaves row 3 blank, ab goes to row 4, two
    // more skip row 5, and cd goes to row 6. The zz behind byte 13 is not drawn.
    EXPECT_SCREEN(s, {.row = 3,
                      .column = 5,
                      .rows = R"(
                             |
                          ab |
                             |
                          cd |
                          )",
                      .attributes = R"(
                          nnn|
                          bbn|
                          nnn|
                          bbn|
                          )",
                      .legend = legend});
    // Nothing is clipped: a long line runs on into the next row from column 0.
    draw_descriptor(s.ed, Descriptor{0x07, 10, 78, "wxyz"});
    EXPECT_SCREEN(s, {.row = 10, .column = 78, .rows = "wx|"});
    EXPECT_SCREEN(s, {.row = 11, .rows = "yz |"});
    // A text that runs past the last row stops there.
    draw_descriptor(s.ed, Descriptor{0x07, 24, 79, "abc"});
    EXPECT_SCREEN(s, {.row = 24, .column = 79, .rows = "a|"});
}

TEST_F(ScreenWriterTest, PairFormTakesEachCellsAttribute) {
    // Each character is followed by its own attribute, and the descriptor's attribute is 0. Byte
    // 10 also has a second byte, which is passed over, and a pair of zeros ends the text. The size
    // is given explicitly because the data contains zero bytes.
    const char pairs[] = {'A', 0x1E, 'B', 0x4F, 10, 0x00, 'C', 0x70, 0, 0};
    draw_descriptor(s.ed, Descriptor{0, 2, 1, {pairs, sizeof pairs}});
    EXPECT_SCREEN(s, {.row = 2,
                      .column = 1,
                      .rows = R"(
                          AB|
                          C |
                          )",
                      .attributes = R"(
                          yh|
                          rn|
                          )",
                      .legend = legend});
}

TEST_F(ScreenWriterTest, PopupSavesClearsAndRestores) {
    draw_descriptor(s.ed, Descriptor{0x1E, 5, 10, "under the popup"});
    // Both edges belong to the popup: rows 4 to 6 and columns 9 to 20, twelve cells wide. The text
    // beneath runs from column 10 to 24, so its last four letters, "opup", stay visible.
    const Popup popup{0x47, 4, 9, 6, 20, SaveAreaId::Common};
    toggle_popup(s.ed, popup);
    EXPECT_TRUE(popup_open(s.ed, popup));
    // Outside the rectangle nothing changed.
    EXPECT_SCREEN(s, {.row = 4,
                      .column = 9,
                      .rows = R"(
                                          |
                                      opup|
                                          |
                          )",
                      .attributes = R"(
                          mmmmmmmmmmmmnnnn|
                          mmmmmmmmmmmmyyyy|
                          mmmmmmmmmmmmnnnn|
                          )",
                      .legend = legend});
    // Text written into an open popup is lost on closing; the saved cells come back over it.
    draw_descriptor(s.ed, Descriptor{0x47, 5, 10, "inside"});
    toggle_popup(s.ed, popup);
    EXPECT_FALSE(popup_open(s.ed, popup));
    EXPECT_SCREEN(s, {.row = 5,
                      .column = 9,
                      .rows = " under the popup |",
                      .attributes = "nyyyyyyyyyyyyyyyn|",
                      .legend = legend});
}

TEST_F(ScreenWriterTest, ErrorBoxAreaKeepsAnOpenMenuIntact) {
    const Popup menu{0x07, 3, 5, 15, 40, SaveAreaId::Common};
    // The box overlaps the menu in columns 27 to 40 and reaches beyond it to column 51. It names a
    // save area of its own, so both can be open at once and the menu's saved cells survive.
    const Popup box{0x0F, 10, 27, 14, 51, SaveAreaId::ErrorBox};
    toggle_popup(s.ed, menu);
    draw_descriptor(s.ed, Descriptor{0x70, 12, 30, "menu item"});
    toggle_popup(s.ed, box);
    // The second call closes the box, which must bring back the menu's item and not the screen
    // beneath the menu.
    toggle_popup(s.ed, box);
    EXPECT_SCREEN(s, {.row = 12,
                      .column = 27,
                      .rows = "   menu item             |",
                      .attributes = "nnnrrrrrrrrrnnnnnnnnnnnnn|",
                      .legend = legend});
    EXPECT_TRUE(popup_open(s.ed, menu));
}

TEST_F(ScreenWriterTest, FramesOfEveryStyle) {
    // The numbers are top, left, bottom and right, all inclusive: rows 2 to 4 and columns 2 to 6
    // leave three cells between the corners.
    draw_frame(s.ed, Frame{0x0F, FrameStyle::Double, 2, 2, 4, 6});
    EXPECT_SCREEN(s, {.row = 2, .column = 2, .rows = R"(
                          ╔═══╗|
                          ║   ║|
                          ╚═══╝|
                          )"});
    draw_frame(s.ed, Frame{0x07, FrameStyle::Menu, 10, 10, 12, 13});
    EXPECT_SCREEN(s, {.row = 10, .column = 10, .rows = R"(
                          ╒══╕|
                          │  │|
                          └──┘|
                          )"});
    // Adjacent columns: only corners on the top and bottom rows.
    draw_frame(s.ed, Frame{0x07, FrameStyle::Single, 20, 30, 21, 31});
    // The cursor is where it was.
    EXPECT_SCREEN(s, {.row = 20,
                      .column = 29,
                      .rows = R"(
                           ┌┐ |
                           └┘ |
                          )",
                      .cursor = {{0, 0}}});
}

TEST_F(ScreenWriterTest, MovePopupCarriesItsContentAndStopsAtTheEdge) {
    draw_descriptor(s.ed, Descriptor{0x1E, 20, 0, "background row"});
    // Not const, because a move changes the popup's rows. The same object must be used for
    // closing, so that the restore happens where the popup now stands.
    Popup box{0x70, 19, 2, 23, 8, SaveAreaId::GrafSymbols};
    toggle_popup(s.ed, box);
    draw_descriptor(s.ed, Descriptor{0x70, 20, 3, "sym"});
    // The popup goes from rows 19 to 23 to rows 20 to 24. Row 20 now lies under its blank first
    // row, which hides columns 2 to 8, and "sym" moves on to row 21.
    move_popup(s.ed, box, MoveDirection::Down);
    EXPECT_EQ(box.top, 20);
    // The popup's blank first row moved here.
    EXPECT_SCREEN(s, {.row = 20, .rows = R"(
                          ba       d row|
                             sym        |
                          )"});
    move_popup(s.ed, box, MoveDirection::Down); // bottom row 24: redrawn in place
    EXPECT_EQ(box.bottom, 24);
    // At the edge, repeated moves change neither the rows nor the content: "sym" is still on row
    // 21.
    move_popup(s.ed, box, MoveDirection::Down);
    EXPECT_EQ(box.bottom, 24);
    EXPECT_SCREEN(s, {.row = 24, .column = 2, .rows = "       |"});
    EXPECT_SCREEN(s, {.row = 21, .column = 3, .rows = "sym|"});
    // Row 20 was covered both before and after the move, so the full text comes back only if the
    // move kept the original cells and not the popup's own.
    toggle_popup(s.ed, box);
    EXPECT_SCREEN(s, {.row = 20, .rows = "background row|"});
}

TEST(WriteDecimal, GroupsDigitsAndPadsTheField) {
    struct Case {
        uint32_t value;
        const char* field;
        const char* expected;
    };
    const Case cases[] = {
        {0, "     ", "0    "},
        {999, "     ", "999  "},
        {1000, "      ", "1,000 "},
        {65536, "      ", "65,536"},
        {1234567, "          ", "1,234,567 "},
        {12, "xxxxx", "12   "},
        {655360000, "             ", "655,360,000  "}, // every 32-bit value is written in full
        {4294967295u, "             ", "4,294,967,295"},
        {123456, "   ", "***"}, // too long for its field
    };
    for (const Case& c : cases) {
        // The old content sets the width: the number must fill the field up to its zero byte. Thus
        // 12 in a field of five becomes "12" and three blanks, while 123,456 needs seven places
        // and turns a field of three into asterisks.
        std::string field = c.field;
        std::vector<char> buffer(field.begin(), field.end());
        buffer.push_back(0);
        buffer.push_back('!'); // nothing behind the zero byte is touched
        // The whole vector is passed, mark included, so the end of the field has to be found by
        // the zero byte and not by the size.
        write_decimal(c.value, buffer);
        EXPECT_EQ(std::string(buffer.data()), c.expected) << c.value;
        EXPECT_EQ(buffer.back(), '!');
    }
}

TEST(WriteHexadecimal, DigitsBlankAndH) {
    std::array<char, 8> buffer{};
    // The result counts the characters without the zero byte: two digits, a blank and the H make
    // 4.
    EXPECT_EQ(write_hexadecimal(0x1B, buffer), 4u);
    EXPECT_STREQ(buffer.data(), "1B H");
    // The buffer still holds "1B H". The shorter text needs its own zero byte, or "0 HH" would be
    // read.
    write_hexadecimal(0, buffer);
    EXPECT_STREQ(buffer.data(), "0 H");
    write_hexadecimal(0xF00D, buffer);
    EXPECT_STREQ(buffer.data(), "F00D H");
}

TEST(ColourRemapping, TakesTheAttributeTableOfTheRecordsSet) {
    DisplayState display;
    display.attribute_table = colour_attributes;
    // With the flag still off, the attribute passes through unchanged even though a table is set.
    EXPECT_EQ(drawn_attribute(display, 0x70, ColourSet::Normal), 0x70); // not remapped yet
    display.colours_remapped = true;
    struct Case {
        uint8_t written;
        ColourSet set;
        uint8_t drawn;
    };
    const Case cases[] = {
        {0x0F, ColourSet::Normal, 0x1F}, {0x70, ColourSet::Normal, 0x30},
        {0x07, ColourSet::Normal, 0x17}, {0x42, ColourSet::Normal, 0x17},
        {0x0F, ColourSet::Menu, 0x4F},   {0x70, ColourSet::Menu, 0x70},
        {0x07, ColourSet::Menu, 0x47},   {0x0F, ColourSet::None, 0x0F},
    };
    // The same written value depends on the set: 0Fh becomes 1Fh in Normal, 4Fh in Menu and stays
    // 0Fh in None. In Normal, 42h comes out as 17h, just as 07h does.
    for (const Case& c : cases) {
        EXPECT_EQ(drawn_attribute(display, c.written, c.set), c.drawn) << int(c.written);
    }
}

} // namespace
} // namespace tarn
