/*
 * Prices cursor moves in bytes and writes them by the same choices, so a caller can ask for the
 * cost first and for the bytes afterwards. The move out of a waiting wrap compares four
 * candidates, pricing one through the relative move with no output, then appends the cheapest. The
 * byte count returned has to match what is appended, since costs are compared before anything is
 * sent.
 */
#include "terminal/cursor_moves.h"

#include <algorithm>

#include "terminal/control_bytes.h"

namespace pc {

void append_jump(std::string& out, int row, int column) {
    out += "\x1B[";
    // The row is written even when it is 0 if a column follows: row 0, column 7 gives 1;8, while
    // row 4, column 0 gives just 5. jump_bytes() counts by the same rule.
    if (row > 0 || column > 0) {
        append_number(out, row + 1);
    }
    if (column > 0) {
        out += ';';
        append_number(out, column + 1);
    }
    out += 'H';
}

int relative_move(int from_row, int from_column, int row, int column, std::string* out) {
    int bytes = 0;
    const auto control = [&](int count, char final_byte, bool count_of_one_left_out) {
        bytes += 3 + (count_of_one_left_out && count == 1 ? 0 : digit_count(count));
        if (out != nullptr) {
            *out += "\x1B[";
            if (!(count_of_one_left_out && count == 1)) {
                append_number(*out, count);
            }
            *out += final_byte;
        }
    };
    const int down = row - from_row;
    // Four line feeds cost the same 4 bytes as CUD with a count of 4; from five rows on CUD is
    // shorter.
    if (down > 0 && down <= 4) {
        bytes += down;
        if (out != nullptr) {
            out->append(static_cast<size_t>(down), '\n');
        }
    } else if (down > 0) {
        control(down, 'B', true);
    } else if (down < 0) {
        control(-down, 'A', true);
    }
    if (column == from_column) {
        return bytes;
    }
    if (column == 0) {
        if (out != nullptr) {
            *out += '\r';
        }
        return bytes + 1;
    }
    const int forward = column > from_column ? column - from_column : 0;
    const int backward = column < from_column ? from_column - column : 0;
    if (backward > 0 && backward <= longest_backspaced_move) {
        if (out != nullptr) {
            out->append(static_cast<size_t>(backward), '\b');
        }
        return bytes + backward;
    }
    // At most one of the two distances is not 0, so the OR yields the distance. From column 70 to
    // 5 the step costs 5 bytes, CR with CUF 5 and CHA 4, so CHA is taken.
    const int by_step = 3 + ((forward | backward) > 1 ? digit_count(forward | backward) : 0);
    const int by_return = 1 + 3 + (column > 1 ? digit_count(column) : 0);
    const int by_column = 3 + digit_count(column + 1);
    if (by_step <= by_return && by_step <= by_column) {
        control(forward > 0 ? forward : backward, forward > 0 ? 'C' : 'D', true);
    } else if (by_return <= by_column) {
        if (out != nullptr) {
            *out += '\r';
        }
        bytes += 1;
        control(column, 'C', true);
    } else {
        control(column + 1, 'G', false);
    }
    return bytes;
}

int move_from_waiting_wrap(int from_row, int from_column, int row, int column, std::string* out) {
    const int rows = row > from_row ? row - from_row : from_row - row;
    const int columns = from_column - column;
    // 1000 rules a candidate out, as a jump costs at most 10 bytes.
    const int vertical =
        column == from_column && row != from_row ? 3 + (rows > 1 ? digit_count(rows) : 0) : 1000;
    const int back =
        row == from_row && columns > 0 ? 3 + (columns > 1 ? digit_count(columns) : 0) : 1000;
    // CR leaves the cursor in column 0 of the same row, so the rest is priced from there. This
    // also covers a target equal to the starting cell, where both candidates above are ruled out.
    const int by_return = 1 + relative_move(from_row, 0, row, column, nullptr);
    const int jump = jump_bytes(row, column);
    const int best = std::min({vertical, back, by_return, jump});
    if (out != nullptr) {
        const auto control = [&](int count, char final_byte) {
            *out += "\x1B[";
            if (count > 1) {
                append_number(*out, count);
            }
            *out += final_byte;
        };
        if (best == vertical) {
            control(rows, row > from_row ? 'B' : 'A');
        } else if (best == back) {
            control(columns, 'D');
        } else if (best == by_return) {
            *out += '\r';
            relative_move(from_row, 0, row, column, out);
        } else {
            append_jump(*out, row, column);
        }
    }
    return best;
}

} // namespace pc
