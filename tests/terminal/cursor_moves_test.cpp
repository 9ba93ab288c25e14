// The moves of the terminal's cursor and what they cost: the shortest way from cell to cell, the
// count of its bytes, and where the bytes leave the cursor on a model terminal.
#include "terminal/cursor_moves.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal_model.h"

using namespace pc;
using pc::test::TerminalModel;

TEST(CursorMoves, TheShortestWayFromCellToCell) {
    struct Case {
        int from_row;
        int from_column;
        int row;
        int column;
        const char* bytes;
    };
    // clang-format off
    static constexpr Case cases[] = {
        {5, 10, 5, 10, ""},
        {5, 10, 7, 10, "\n\n"},          // line feeds keep the column
        {5, 10, 9, 10, "\n\n\n\n"},
        {5, 10, 10, 10, "\x1B[5B"},      // past four rows, CUD
        {5, 10, 4, 10, "\x1B[A"},        // CUU with its count of one left out
        {5, 10, 5, 0, "\r"},
        {5, 10, 5, 7, "\b\b\b"},         // up to three columns back: backspaces
        {5, 10, 5, 6, "\x1B[4D"},
        {5, 10, 5, 11, "\x1B[C"},
        {5, 10, 5, 30, "\x1B[20C"},
        {5, 70, 5, 2, "\x1B[3G"},        // CHA is shorter than CUB 68
        {5, 79, 5, 1, "\r\x1B[C"},      // CR then CUF shorter still
        {5, 10, 6, 0, "\n\r"},
        {20, 70, 3, 5, "\x1B[17A\x1B[6G"},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string out;
        const int bytes = relative_move(c.from_row, c.from_column, c.row, c.column, &out);
        EXPECT_EQ(out, c.bytes) << c.from_row << "," << c.from_column << " to " << c.row << ","
                                << c.column;
        EXPECT_EQ(bytes, static_cast<int>(out.size()));
    }
}

// Every move and jump over a grid of cells: the counted bytes are the bytes written, a move is
// taken only where it is shorter than the jump, and either leaves the cursor on the cell.
TEST(CursorMoves, EveryMoveCountsItsBytesAndArrives) {
    const int places[] = {0, 1, 2, 4, 5, 9, 10, 11, 24, 40, 78, 79};
    for (const int from_row : {-1, 0, 3, 12, 24}) {
        for (const int from_column : places) {
            for (const int row : {0, 1, 4, 5, 6, 13, 24}) {
                for (const int column : places) {
                    std::string out;
                    const bool moved =
                        append_relative_move(out, from_row, from_column, row, column);
                    if (!moved) {
                        EXPECT_TRUE(out.empty());
                        append_jump(out, row, column);
                        EXPECT_EQ(static_cast<int>(out.size()), jump_bytes(row, column));
                    }
                    EXPECT_EQ(static_cast<int>(out.size()),
                              move_bytes(from_row, from_column, row, column));
                    TerminalModel model;
                    if (from_row >= 0) {
                        std::string start;
                        append_jump(start, from_row, from_column);
                        model.apply(start);
                    }
                    model.apply(out);
                    ASSERT_EQ(model.cursor_row(), row) << from_row << "," << from_column;
                    ASSERT_EQ(model.cursor_column(), column) << from_row << "," << from_column;
                }
            }
        }
    }
}

// From the last column, where the cursor waits to wrap after a glyph: only controls that end the
// wait are taken, and on a model terminal (which keeps the cursor there, as xterm does) they
// arrive, a glyph written after them landing on the cell.
TEST(CursorMoves, FromTheLastColumnWhereTheWrapWaits) {
    struct Case {
        int row;
        int column;
        const char* bytes;
    };
    static constexpr Case cases[] = {
        {6, 79, "\x1B[B"},     // CUD in the column, not a line feed
        {9, 79, "\x1B[4B"},    //
        {3, 79, "\x1B[2A"},    //
        {5, 77, "\x1B[2D"},    // CUB, not backspaces
        {6, 2, "\r\n\x1B[2C"}, // CR first, then any move
        {5, 0, "\r"},          //
        {20, 40, "\x1B[21;41H"},
    };
    for (const Case& c : cases) {
        TerminalModel model;
        model.apply("\x1B[6;80Hx"); // row 5, the last column
        std::string out;
        const int bytes = move_from_waiting_wrap(5, 79, c.row, c.column, &out);
        EXPECT_EQ(out, c.bytes) << c.row << "," << c.column;
        EXPECT_EQ(bytes, static_cast<int>(out.size()));
        model.apply(out + "y");
        EXPECT_EQ(model.at(c.row, c.column).glyph, static_cast<uint32_t>('y'))
            << c.row << "," << c.column;
    }
}
