// Cursor-move costs: the ways the terminal's cursor goes from one cell to another (line feeds,
// CR, backspaces, the relative moves CUU, CUD, CUF, CUB and CHA, the absolute CUP, and DECSC and
// DECRC, which save and restore it with its pen) and what each costs in bytes, so that the
// renderer takes the shortest. Rows and columns count from 0. The terminal's output is not
// post-processed, so a line feed keeps the column.
#pragma once

#include <string>
#include <string_view>

#include "terminal/control_bytes.h"

namespace pc {

// The bytes of the two controls that stand for one another here.
inline constexpr std::string_view save_cursor = "\x1B"
                                                "7"; // DECSC: the place and the pen
inline constexpr std::string_view restore_cursor = "\x1B"
                                                   "8"; // DECRC

// Cells of the same pen that may be written again, unchanged, rather than moving over them.
inline constexpr int longest_rewritten_gap = 4;

// Backspaces move the cursor back by up to this many columns in fewer bytes than CUB.
inline constexpr int longest_backspaced_move = 3;

// The bytes of CUF over that many cells.
inline int forward_bytes(int cells) {
    return 3 + (cells > 1 ? digit_count(cells) : 0);
}

// The bytes of the jump (CUP) to the cell, and the jump itself.
inline int jump_bytes(int row, int column) {
    if (row == 0 && column == 0) {
        return 3;
    }
    return 3 + digit_count(row + 1) + (column > 0 ? 1 + digit_count(column + 1) : 0);
}
void append_jump(std::string& out, int row, int column);

// The shortest move from one cell to another by rows and columns: line feeds or CUD and CUU,
// then CR, backspaces, CUF, CUB or CHA. Appends it to out unless that is nullptr; returns its
// bytes.
int relative_move(int from_row, int from_column, int row, int column, std::string* out);

// The bytes of the shortest move from the cursor (a row below 0: where it is not known) to the
// cell.
inline int move_bytes(int from_row, int from_column, int row, int column) {
    const int jump = jump_bytes(row, column);
    if (from_row < 0) {
        return jump;
    }
    const int relative = relative_move(from_row, from_column, row, column, nullptr);
    return relative < jump ? relative : jump;
}

// The shortest move from the last column of a row where the terminal keeps its cursor after a
// glyph there, waiting to wrap (as xterm does), by controls that end the wait: CUU or CUD in that
// column, CUB along the row, CR and then any move, or a jump. Appends it to out unless that is
// nullptr; returns its bytes.
int move_from_waiting_wrap(int from_row, int from_column, int row, int column, std::string* out);

// Appends a move from the cursor to the cell where one is shorter than a jump; false, with
// nothing appended, where there is none (or the cursor's place is not known).
inline bool append_relative_move(std::string& out, int from_row, int from_column, int row,
                                 int column) {
    if (from_row < 0) {
        return false;
    }
    const size_t start = out.size();
    if (relative_move(from_row, from_column, row, column, &out) >= jump_bytes(row, column)) {
        out.resize(start); // taken back: the jump is shorter
        return false;
    }
    return true;
}

} // namespace pc
