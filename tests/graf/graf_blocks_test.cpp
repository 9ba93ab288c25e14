// Graf's blocks: marking, the outline, copying, moving and centring, erasing, recolouring and
// framing, each through its keys.
#include <gtest/gtest.h>

#include "graf_scenario.h"

namespace tarn {
namespace {

using testing::GrafTest;
using testing::KeyScript;
namespace key = pc::key;

constexpr uint16_t mark = key::f10;
const uint16_t move = key::ctrl_function(1);
const uint16_t copy = key::ctrl_function(2);
const uint16_t recolour = key::ctrl_function(3);
const uint16_t erase = key::ctrl_function(4);
const uint16_t frame = key::alt_function(1);

class GrafBlocks : public GrafTest {
  protected:
    // Puts a block straight into Graf's state, so a test can skip the marking keys. All four
    // corners are inclusive: {0, 0, 1, 1} is 2 x 2 cells.
    void set_block(MarkedBlock block) { s.ed.graf.block = block; }
    MarkedBlock block() const { return s.ed.graf.block; }
};

void expect_corners(const MarkedBlock& got, const MarkedBlock& want, size_t keys) {
    EXPECT_EQ(got.top, want.top) << keys;
    EXPECT_EQ(got.left, want.left) << keys;
    EXPECT_EQ(got.bottom, want.bottom) << keys;
    EXPECT_EQ(got.right, want.right) << keys;
}

// F10 puts a 3 x 3 block at the cursor and lets the keys move its top-left corner; Enter hands
// them over to the bottom-right corner, and a second Enter ends the marking.
TEST_F(GrafBlocks, MarkingMovesOneCornerAtATime) {
    struct Case {
        KeyScript keys; // after F10 at the cursor
        MarkedBlock corners;
    };
    // In the third case two PgDn take the bottom-right corner from (2, 2) to (4, 4), then Left and
    // Up bring it to (3, 3). F8 does not move a corner, so the fourth case keeps its 3 x 3 block.
    // Esc in the fifth ends the marking but keeps the corner where it was moved.
    const Case cases[] = {
        {{key::f8, key::f8, key::f8, key::f8, key::f8, key::f6, key::f6, key::f6, key::f6, key::f6,
          key::f6, key::f6, key::f6, mark, key::enter},
         {22, 77, 24, 79}}, // the 3 x 3 block fits at the cursor
        {{mark, key::right, key::right, key::right, key::down, key::down, key::down, key::enter},
         {2, 2, 2, 2}}, // the top-left corner stops at the other one
        {{mark, key::enter, key::page_down, key::page_down, key::left, key::up, key::enter},
         {0, 0, 3, 3}},
        {{mark, key::enter, key::f8, key::f8, key::f8, key::f8, key::f8}, {0, 0, 2, 2}},
        {{mark, key::enter, key::down, key::down, key::escape}, {0, 0, 4, 2}},
        // The corner keys move the corner of the phase, each half within its own bound.
        {{key::right, key::down, mark, key::home, key::enter, key::end, key::enter}, {0, 0, 4, 2}},
        {{key::right, key::down, mark, key::page_up, key::page_up, key::enter}, {0, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        testing::Scenario fresh;
        fresh.start();
        fresh.press(key::f3).type("g");
        push_keys(fresh, c.keys).run();
        expect_corners(fresh.ed.graf.block, c.corners, c.keys.size());
    }
}

TEST_F(GrafBlocks, PhaseOneStopsAtTheBottomRow) {
    // F8 goes down five rows at a time and the fifth press stops at row 24. The block is pushed up
    // to rows 22 to 24 to fit, so its bottom corner has no room for the two Downs.
    graf({key::f8, key::f8, key::f8, key::f8, key::f8, mark, key::enter, key::down, key::down,
          key::enter});
    expect_corners(block(), {22, 0, 24, 2}, 0);
    EXPECT_EQ(s.ed.graf.marking_phase, 0);
}

// The shape of the outline follows the size of the block: a single row or cell gives ─, a single
// column │, and anything larger gets corners.
TEST_F(GrafBlocks, OutlinesOnTheScreenOnly) {
    struct Case {
        MarkedBlock corners;
        int row, column;
        const char* cells;   // from (row, column) on
        const char* colours; // the outline in reverse (r)
    };
    const Case cases[] = {
        {{3, 4, 3, 6}, 3, 3, " ─── |", "nrrrn|"},
        {{3, 4, 3, 4}, 3, 4, "─|", "r|"},
        {{3, 4, 5, 4}, 4, 4, "│|", "r|"},
        {{3, 4, 5, 6}, 3, 4, "┌─┐|", "rrr|"},
    };
    for (const Case& c : cases) {
        testing::Scenario fresh;
        fresh.start();
        fresh.ed.graf.block = c.corners;
        fresh.press(key::f3).type("g").press(erase).run();
        EXPECT_SCREEN(fresh, {.row = c.row,
                              .column = c.column,
                              .rows = c.cells,
                              .attributes = c.colours,
                              .legend = {{'n', 0x07}, {'r', 0x70}}});
        EXPECT_EQ(fresh.ed.graf.canvas[(c.row * 80 + c.corners.left) * 2], ' ');
    }
}

TEST_F(GrafBlocks, CopyCommitsOnEnterAndCancelsOnEsc) {
    put_text(0, 0, "ab");
    put_text(1, 0, "cd");
    set_block({0, 0, 1, 1});
    // PgDn goes down and right at once, so with the two Rights the copy is carried one row down
    // and three columns right: "ab" to (1, 3) and "cd" to (2, 3).
    graf({copy, key::right, key::right, key::page_down, key::escape});
    EXPECT_EQ(canvas_row(1, 0, 6), "cd    ");
    graf({copy, key::right, key::right, key::page_down});
    EXPECT_SCREEN(s, {.row = 1, .rows = "cd ab |"}); // drawn, not yet stored
    EXPECT_EQ(canvas_row(1, 0, 6), "cd    ");
    push_keys(s, {key::f3, "g", copy, key::right, key::right, key::page_down, key::enter}).run();
    EXPECT_SCREEN(testing::canvas_of(s), {.rows = R"(
        ab    |
        cd ab |
           cd |
        )"});
}

TEST_F(GrafBlocks, CopyCarriedPastTheRightEdgeGoesOnInTheNextRow) {
    put_text(0, 78, "xy");
    set_block({0, 78, 0, 79});
    // The copy moves along the cells as if they were one long line: x goes from cell 78 to 79, and
    // y from 79 to 80, which is column 0 of row 1.
    graf({copy, key::right, key::enter});
    EXPECT_EQ(canvas_row(0, 78, 2), "xx");
    EXPECT_EQ(character(1, 0), 'y');
    // At the last cell of the screen Right does nothing; Left at the first cell draws in place.
    put_text(24, 78, "pq");
    set_block({24, 78, 24, 79});
    // Right would push q past the last cell and is ignored; Up and Left then put "pq" at (23, 77).
    graf({copy, key::right, key::up, key::left, key::enter});
    EXPECT_EQ(canvas_row(23, 77, 3), "pq ");
    put(0, 0, 'k');
    set_block({0, 0, 0, 0});
    graf({copy, key::left, key::enter});
    EXPECT_EQ(character(0, 0), 'k');
}

TEST_F(GrafBlocks, EveryKeyOfCopyAndMoveModeGoesItsWay) {
    struct Case {
        uint16_t command;
        uint16_t key;
        int row, column; // where the cell of the block ends
    };
    // The four corner keys are diagonals. From (5, 5) Home ends at (4, 4), End at (6, 4), PgUp at
    // (4, 6) and PgDn at (6, 6).
    const Case cases[] = {
        {copy, key::right, 5, 6},     {copy, key::left, 5, 4},      {copy, key::up, 4, 5},
        {copy, key::down, 6, 5},      {copy, key::home, 4, 4},      {copy, key::end, 6, 4},
        {copy, key::page_up, 4, 6},   {copy, key::page_down, 6, 6}, {move, key::right, 5, 6},
        {move, key::left, 5, 4},      {move, key::up, 4, 5},        {move, key::down, 6, 5},
        {move, key::home, 4, 4},      {move, key::end, 6, 4},       {move, key::page_up, 4, 6},
        {move, key::page_down, 6, 6},
    };
    for (const Case& c : cases) {
        testing::Scenario fresh;
        fresh.start();
        fresh.ed.graf.block = MarkedBlock{5, 5, 5, 5};
        fresh.ed.graf.canvas[(5 * 80 + 5) * 2] = 'k';
        fresh.press(key::f3).type("g").press(c.command).press(c.key).press(key::enter).run();
        const auto at = [&](int row, int column) {
            return fresh.ed.graf.canvas[static_cast<size_t>(row * 80 + column) * 2];
        };
        EXPECT_EQ(at(c.row, c.column), 'k') << std::hex << c.command << " " << c.key;
        EXPECT_EQ(at(5, 5), c.command == copy ? 'k' : ' ') << std::hex << c.command << " " << c.key;
    }
}

TEST_F(GrafBlocks, MoveShiftsTheCellsAndBlanksWhatItLeaves) {
    put_text(0, 0, "ab");
    put_text(1, 0, "cd");
    set_block({0, 0, 1, 1});
    s.ed.graf.colour = 0x4E;
    // Up does nothing in row 0; Down, Right and PgDn then carry the block to (1, 0), (1, 1) and
    // (2, 2). Unlike a copy, a move stands even when it is ended with Esc.
    graf({move, key::up, key::down, key::right, key::page_down, key::escape});
    EXPECT_SCREEN(testing::canvas_of(s), {.rows = R"(
            |
            |
          ab|
          cd|
        )"});
    // The cells left behind take the current colour, while the moved ones bring their own 07h
    // along.
    EXPECT_EQ(colour(0, 0), 0x4E);
    EXPECT_EQ(colour(1, 1), 0x4E);
    EXPECT_EQ(colour(2, 2), 0x07);
    expect_corners(block(), {0, 0, 1, 1}, 0); // the marked block names the old place
}

TEST_F(GrafBlocks, MoveOverwritesWhatItMovesOnto) {
    put_text(0, 0, "ab");
    put(0, 2, 'z');
    set_block({0, 0, 0, 1});
    graf({move, key::right, key::enter});
    EXPECT_EQ(canvas_row(0, 0, 3), " ab");
}

TEST_F(GrafBlocks, ABlockAsWideAsTheScreenOnlyMovesUpAndDown) {
    put(1, 0, 'L');
    put(1, 79, 'R');
    set_block({1, 0, 2, 79});
    // Right and Left leave a block of 80 columns where it is. Down takes rows 1 and 2 to rows 2
    // and 3, with L and R still in columns 0 and 79.
    graf({move, key::right, key::left, key::down, key::escape});
    EXPECT_EQ(character(2, 0), 'L');
    EXPECT_EQ(character(2, 79), 'R');
    EXPECT_EQ(canvas_row(1), std::string(80, ' '));
}

TEST_F(GrafBlocks, SpaceCentresTheBlock) {
    for (int row = 3; row <= 5; ++row) {
        put(row, 5, '[');
        put(row, 24, ']');
    }
    set_block({3, 5, 5, 24});
    // A block 20 columns wide starts at (80 - 20) / 2 = 30 and ends at 49. Its rows stay the same,
    // and Space needs no Enter after it.
    graf({move, " "});
    EXPECT_EQ(character(4, 30), '[');
    EXPECT_EQ(character(4, 49), ']');
    EXPECT_EQ(character(4, 29), ' ');
    // Centred from where the block is after moves too, one row high or more.
    put_text(10, 70, "ab");
    set_block({10, 70, 10, 71});
    // The first Down moves only the cursor. Two Lefts take the block to column 68, and Space puts
    // it at (80 - 2) / 2 = 39.
    graf({key::down, move, key::left, key::left, " "});
    EXPECT_EQ(canvas_row(10, 38, 4), " ab ");
}

TEST_F(GrafBlocks, EraseAsksForEnter) {
    put_text(2, 2, "abc");
    set_block({2, 2, 2, 3});
    s.ed.graf.colour = 0x30;
    graf({erase, key::escape});
    EXPECT_EQ(canvas_row(2, 2, 3), "abc");
    graf({erase, key::enter});
    EXPECT_EQ(canvas_row(2, 2, 3), "  c");
    EXPECT_EQ(colour(2, 3), 0x30);
    EXPECT_EQ(colour(2, 4), 0x07);
}

TEST_F(GrafBlocks, BlockColoursStartFromTheTopLeftCell) {
    put(0, 0, 'a', 0x07);
    put(0, 1, 'b', 0x1E);
    set_block({0, 0, 0, 1});
    // The candidate starts as the 07h of the top-left cell and Up makes it 08h. It is written to
    // the whole block before any Enter, so the other cell loses its 1Eh as well.
    graf({recolour, key::up});
    EXPECT_EQ(colour(0, 0), 0x08);
    EXPECT_EQ(colour(0, 1), 0x08);
    EXPECT_SCREEN(s, {.rows = "ab|", .attributes = "gg|", .legend = {{'g', 0x08}}});
    // From 08h, Tab turns to the background, Up gives 18h and Space sets the blinking bit: 98h.
    push_keys(s, {key::f3, "g", recolour, key::tab, key::up, " ", key::enter}).run();
    EXPECT_EQ(colour(0, 1), 0x98);
    // The two Downs are taken back by Esc, so both cells return to 98h.
    push_keys(s, {key::f3, "g", recolour, key::down, key::down, key::escape}).run();
    EXPECT_EQ(colour(0, 0), 0x98);
    EXPECT_EQ(colour(0, 1), 0x98);
    EXPECT_EQ(canvas_row(0, 0, 2), "ab");
}

TEST_F(GrafBlocks, FrameStylesWithTabAndEnter) {
    struct Case {
        MarkedBlock corners;
        KeyScript keys;
        const char* top_row; // of the canvas
    };
    // Tab steps through the frame styles, and five presses come round to ╔═╗ again; x changes
    // nothing. A block two columns wide has room for the corners only, and Esc leaves the canvas
    // as it was.
    const Case cases[] = {
        {{0, 0, 1, 1}, {key::enter}, "╔╗ |"},
        {{0, 0, 1, 2}, {key::tab, key::enter}, "┌─┐|"},
        {{0, 0, 1, 2}, {key::tab, key::tab, key::tab, key::tab, key::tab, key::enter}, "╔═╗|"},
        {{0, 0, 1, 2}, {key::tab, key::tab, key::tab, key::tab, "x", key::enter}, "╒═╕|"},
        {{0, 0, 1, 2}, {key::tab, key::escape}, "   |"},
        {{0, 0, 0, 2}, {key::enter}, "   |"}, // one row: nothing at all
    };
    for (const Case& c : cases) {
        testing::Scenario fresh;
        fresh.start();
        fresh.ed.graf.block = c.corners;
        fresh.ed.graf.colour = 0x2A;
        fresh.press(key::f3).type("g").press(frame);
        push_keys(fresh, c.keys).run();
        SCOPED_TRACE(c.top_row);
        EXPECT_SCREEN(testing::canvas_of(fresh), {.rows = c.top_row});
    }
    put_text(2, 1, "in");
    // The frame lies on the block's own border cells, so the text in columns 1 and 2 stays inside
    // it and keeps its colour.
    set_block({1, 0, 3, 3});
    s.ed.graf.colour = 0x2A;
    graf({frame, key::enter});
    EXPECT_SCREEN(testing::canvas_of(s), {.row = 2, .rows = "║in║|"});
    EXPECT_EQ(colour(2, 0), 0x2A);
    EXPECT_EQ(colour(2, 1), 0x07);
}

} // namespace
} // namespace tarn
