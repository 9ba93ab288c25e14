// Graf's colours: the stepping rules, the colour chooser and clearing the canvas.
#include <gtest/gtest.h>

#include "graf/graf_colours.h"
#include "graf_scenario.h"

namespace tarn {
namespace {

using testing::GrafTest;
using testing::KeyScript;
namespace key = pc::key;

// An attribute holds the foreground in its low four bits, the background in the next three and
// blinking in the top bit. A step changes one half by one and stops at the end of its range, so
// nothing carries over into the other bits.
TEST(GrafColours, SteppingKeepsTheOtherHalfAndStopsAtTheLimits) {
    struct Case {
        uint8_t attribute;
        ColourHalf half;
        uint8_t up;
        uint8_t down;
    };
    constexpr ColourHalf fg = ColourHalf::Foreground;
    constexpr ColourHalf bg = ColourHalf::Background;
    // 0Fh has no higher foreground and 7Fh no higher background, so Up leaves them alone. 10h
    // cannot give up its background, as that would make 00h too. 87h goes up to 97h with its
    // blinking bit kept.
    const Case cases[] = {
        {0x07, fg, 0x08, 0x06}, {0x0F, fg, 0x0F, 0x0E}, {0x70, fg, 0x71, 0x70},
        {0x01, fg, 0x02, 0x01}, {0x01, bg, 0x11, 0x01}, // 01h never becomes 00h
        {0x07, bg, 0x17, 0x07}, {0x17, bg, 0x27, 0x07}, {0x10, bg, 0x20, 0x10},
        {0x7F, bg, 0x7F, 0x6F}, {0x87, bg, 0x97, 0x87}, {0x97, bg, 0xA7, 0x87},
    };
    for (const Case& c : cases) {
        // Without the cast to int a uint8_t would be printed as a character, not as a hex number.
        EXPECT_EQ(colour_up(c.attribute, c.half), c.up) << std::hex << int(c.attribute);
        EXPECT_EQ(colour_down(c.attribute, c.half), c.down) << std::hex << int(c.attribute);
    }
}

TEST_F(GrafTest, ColourChooserTakesTheCandidateOnEnterOnly) {
    struct Case {
        KeyScript keys;
        uint8_t colour;
    };
    // The chooser starts from 07h. The arrows step the foreground until Tab turns them to the
    // background, so Up, Tab, Up gives 08h and then 18h. Space flips bit 80h, and a second Space
    // takes that back.
    const Case cases[] = {
        {{key::up, key::enter}, 0x08},
        {{key::up, key::tab, key::up, key::enter}, 0x18},
        {{" ", key::enter}, 0x87},
        {{" ", " ", key::enter}, 0x07},
        {{key::up, key::up, key::tab, key::up, key::escape}, 0x07},
        {{key::down, "x", key::left, key::enter}, 0x06}, // keys outside the table are ignored
    };
    for (const Case& c : cases) {
        testing::Scenario fresh;
        fresh.start();
        fresh.press(key::f3).type("g").press(pc::key::alt_function(10));
        push_keys(fresh, c.keys).run();
        EXPECT_EQ(fresh.ed.graf.colour, c.colour) << c.keys.size();
        // An open chooser has its left border in column 22, so five blanks from column 20 on prove
        // that it is gone.
        EXPECT_SCREEN(fresh, {.row = 9, .column = 20, .rows = "     |"}); // the chooser has closed
    }
}

TEST_F(GrafTest, ColourChooserShowsTheCandidate) {
    // Neither Enter nor Esc follows, so the chooser is still open when the screen is read. The
    // candidate is printed in hex without a leading zero: 08h shows as 8.
    graf({pc::key::alt_function(10), key::up});
    // The chooser in bold (b), its sample in the candidate colour (s).
    EXPECT_SCREEN(s, {.row = 6,
                      .column = 22,
                      .rows = R"(
        ┌──────────────────────────────────┐|
        │ Selecting foreground color:      │|
        │                                  │|
        │           COLOR  8 H             │|
        │                                  │|
        │   Arrow keys => Change colors    │|
        │ Tab => Toggle between foreground │|
        │       background color           │|
        │ Enter => Exit with chosen color  │|
        │   Spacebar => Toggle blinking    │|
        └──────────────────────────────────┘|
        )",
                      .attributes = R"(
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbsssssssssssssssssssssssssbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        )",
                      .legend = {{'b', 0x0F}, {'s', 0x08}},
                      .cursor = testing::hidden_cursor});
    testing::Scenario other;
    other.start();
    // From 07h, Tab changes the title to the background and Up gives 17h, which the sample takes
    // at once.
    other.press(key::f3).type("g").press(pc::key::alt_function(10)).press(key::tab).press(key::up);
    other.run();
    EXPECT_SCREEN(other, {.row = 7,
                          .column = 22,
                          .rows = R"(
        │   Selecting background color:    │|
        │                                  │|
        │           COLOR  17 H            │|
        )",
                          .attributes = R"(
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbsssssssssssssssssssssssssbbbbbb|
        )",
                          .legend = {{'b', 0x0F}, {'s', 0x17}}});
}

TEST_F(GrafTest, ColourChooserShowsAttributeZeroAsCells) {
    // 81h, Down, Space gives 00h, which is still drawn as a sample and not read as pairs.
    s.ed.graf.colour = 0x81;
    // 81h may step down because 80h is not yet 00h; Space then clears the blinking bit, and so the
    // chooser does reach 00h.
    graf({pc::key::alt_function(10), key::down, " "});
    EXPECT_SCREEN(s, {.row = 9,
                      .column = 27,
                      .rows = "       COLOR  0 H        |",
                      .attributes = "zzzzzzzzzzzzzzzzzzzzzzzzz|",
                      .legend = {{'z', 0x00}}});
}

TEST_F(GrafTest, ClearCanvasAsksForEnterAndMarksTheWholeScreen) {
    put_text(3, 3, "keep");
    s.ed.graf.colour = 0x1F;
    // F8 puts the cursor in row 5 to tell the two answers apart: Esc leaves it there, Enter sends
    // it to row 0. This script stops before either, so the outline is still showing.
    graf({key::f8, key::ctrl_function(5)});
    // The outline on the screen's border, in reverse.
    EXPECT_SCREEN(s, {.rows = R"(
        ┌──────────────────────────────────────────────────────────────────────────────┐|
        )",
                      .attributes = std::string(80, 'r') + "|",
                      .legend = {{'r', 0x70}}});
    EXPECT_SCREEN(s, {.row = 24,
                      .rows = R"(
        └──────────────────────────────────────────────────────────────────────────────┘|
        )",
                      .attributes = std::string(80, 'r') + "|",
                      .legend = {{'r', 0x70}}});
    push_keys(s, {key::f3, "g", key::f8, key::ctrl_function(5), key::escape}).run();
    EXPECT_EQ(canvas_row(3, 3, 4), "keep");
    // Asking is enough to mark rows 0 to 24 as the block, and Esc does not take the mark back.
    EXPECT_EQ(s.ed.graf.block.top, 0);
    EXPECT_EQ(s.ed.graf.block.right, 79);
    EXPECT_EQ(s.ed.graf.block.bottom, 24);
    EXPECT_EQ(s.cursor_row(), 5);

    push_keys(s, {key::f3, "g", key::f8, key::ctrl_function(5), key::enter}).run();
    EXPECT_EQ(canvas_row(3, 3, 4), "    ");
    // The last cell shows that the clearing reaches the end of the canvas and uses the current
    // colour.
    EXPECT_EQ(colour(24, 79), 0x1F);
    EXPECT_EQ(s.cursor_row(), 0);
    EXPECT_SCREEN(s, {.row = 21, .column = 10, .rows = "0|"});
}

} // namespace
} // namespace tarn
