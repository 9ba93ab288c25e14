// Row planning: how each row that changed is brought up to date, decided before a byte is sent.
// A plan names the cells to write and how the row is erased: its blank tail, or, where that costs
// fewer bytes, the whole row before anything is written on it, so that only what differs from
// an erased row is written and runs of blanks (the indentation of a text) are moved over.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/video_memory.h"
#include "terminal/screen_colours.h"
#include "terminal/terminal_capabilities.h"

namespace pc {

// Some of a row's columns.
struct Columns {
    static constexpr int word_count = (largest_screen.columns + 63) / 64;
    // Set where a plan is made: a table of them is not filled.
    std::array<uint64_t, word_count> bits;

    void add(int column) { bits[column >> 6] |= uint64_t{1} << (column & 63); }
    bool has(int column) const { return ((bits[column >> 6] >> (column & 63)) & 1) != 0; }
    // The first column of the set from `column` on, below `end`; `end` when there is none.
    int from(int column, int end) const {
        if (column >= end) {
            return end;
        }
        int word = column >> 6;
        const int last_word = (end - 1) >> 6;
        uint64_t left = bits[word] & (~uint64_t{0} << (column & 63));
        while (left == 0) {
            if (++word > last_word) {
                return end;
            }
            left = bits[word];
        }
        return std::min(end, word * 64 + __builtin_ctzll(left));
    }
};

// How a row is brought up to date: the cells that differ from what the terminal shows (once the
// row is erased, where it is erased whole), from first to last, are written, and the blank tail
// from erase_from is erased. (No member initializers: an update keeps a table of them that is
// not filled before each is planned.)
struct RowPlan {
    int row;
    int first;
    int last;                // before first: nothing to write
    int erase_from;          // the row's width: no tail erased
    bool erase_whole;        // EL 2 (ECH on a wider terminal) before anything else
    uint8_t erase_attribute; // the attribute whose pen erases
    Columns cells;           // the cells written
};

// Plans the rows of one update. Its helpers are defined inline beside plan(), their only caller,
// so that the compiler may fold them into the scans along a row.
class RowPlanner {
  public:
    // The plans that bring the terminal from `previous` (nullptr: nothing known, every cell is
    // written) to `next`, over the part of the screen that the terminal shows; of the rows in
    // `unknown` nothing is known either.
    RowPlanner(const Screen& next, const Screen* previous, const TerminalCapabilities& capabilities,
               const RowSet& unknown = {})
        : m_next(next),
          m_previous(previous),
          m_unknown(unknown),
          m_shown(shown_part(next, capabilities)),
          m_looks(next, capabilities) {}

    // Plans the row; false, with the plan untouched, where it is the same in both screens.
    bool plan(int row, RowPlan& plan);

  private:
    // What a way of writing a row costs, as its cells are walked through from left to right:
    // the moves to the cells it writes (onto the row as if by a move to the column) and between
    // them, their glyphs and their colour changes after the first.
    struct CostWalk {
        int bytes = 0;
        int column = -1; // where the cursor stands, once it is on the row
        int pen = -1;    // the attribute of the terminal's pen, once it is known
    };
    // The walk to the cell of the row's cells, and the walk over it.
    void walk_to(CostWalk& walk, const uint8_t* cells, int column, uint8_t attribute);
    void walk_cell(CostWalk& walk, const uint8_t* cells, int column);
    // The bytes of writing the cells from `from` up to `to` of the row's cells again, or more than
    // a move when they are too many or not all of the pen of the cell before them.
    int rewrite_bytes(const uint8_t* cells, int from, int to) const;
    // Turns the plan into one that erases the row whole first, with the pen of its last blank,
    // where that pen erases and the bytes are fewer. The walk along the erased row stops as soon
    // as it costs as much as the plan.
    void erase_whole_if_shorter(RowPlan& plan);
    // Adds to the plan's cells the few unchanged ones between two it writes, where they are of
    // the attribute of the cell before them and their glyphs cost no more bytes than a move over
    // them: they are written again in the same run, as the writer would write them anyway.
    void write_short_gaps(RowPlan& plan) const;
    // The bytes that erase the cells from `from` to `last`.
    int erase_bytes(int from, int last) const;
    // The bytes of the colour change between two attributes' pens, as the rows of one update
    // ask for the same few again and again.
    int pen_change_bytes(uint8_t from, uint8_t to);

    const Screen& m_next;
    const Screen* m_previous;
    const RowSet m_unknown;
    const ShownPart m_shown;
    const AttributeLooks m_looks;
    struct PenChange {
        uint8_t from = 0;
        uint8_t to = 0;
        std::optional<int> bytes;
    };
    std::array<PenChange, 16> m_pen_changes{};
};

} // namespace pc
