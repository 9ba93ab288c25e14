/*
 * Decides, row by row, which cells to send and what to erase, by counting the bytes each way would
 * cost. plan() narrows a row to the span that changed, looks for a blank tail to erase, and marks
 * the changed cells before it. A span that is long enough is then priced against erasing the whole
 * row, with two cost walks over the same cells. Last, short gaps between the written cells are
 * filled in. Rows with Unicode cells go to a planner of their own.
 */
#include "terminal/row_plans.h"

#include <algorithm>
#include <cstring>

#include "terminal/control_bytes.h"
#include "terminal/cursor_moves.h"
#include "terminal/row_cells.h"
#include "terminal/unicode_cells.h"

namespace pc {

namespace {

// The fewest cells a row must change in before erasing it whole and writing what is not blank
// may cost less than writing the cells that changed.
constexpr int shortest_row_erased_whole = 8;

} // namespace

inline void RowPlanner::walk_to(CostWalk& walk, const uint8_t* cells, int column,
                                uint8_t attribute) {
    // A cursor not yet on the row pays for a move to an absolute column: 1 byte for column 0,
    // otherwise 3 and the digits of the one-based column, so column 9 costs 3 + 2 = 5.
    if (walk.column < 0) {
        walk.bytes += column == 0 ? 1 : 3 + digit_count(column + 1);
    } else if (column > walk.column) {
        walk.bytes += std::min(forward_bytes(column - walk.column),
                               rewrite_bytes(cells, walk.column, column));
    }
    // The first pen of a walk is free, as `pen` is still -1, and so is a change between attributes
    // with the same key.
    if (walk.pen >= 0 && attribute != walk.pen &&
        m_looks.key(static_cast<uint8_t>(walk.pen)) != m_looks.key(attribute)) {
        walk.bytes += pen_change_bytes(static_cast<uint8_t>(walk.pen), attribute);
    }
    walk.pen = attribute;
}

inline void RowPlanner::walk_cell(CostWalk& walk, const uint8_t* cells, int column) {
    const uint8_t attribute = cells[column * 2 + 1];
    if (column != walk.column || attribute != walk.pen) {
        walk_to(walk, cells, column, attribute);
    }
    walk.bytes += static_cast<int>(m_looks.glyph(cells + column * 2).size());
    walk.column = column + 1;
}

inline int RowPlanner::rewrite_bytes(const uint8_t* cells, int from, int to) const {
    // A result one above forward_bytes() makes the std::min() in walk_to() choose the move. At
    // column 0 there is no cell before the gap whose pen could be compared.
    if (to - from > longest_rewritten_gap || from == 0) {
        return forward_bytes(to - from) + 1;
    }
    const uint16_t key = m_looks.key(cells[from * 2 - 1]);
    int bytes = 0;
    for (int c = from; c < to; ++c) {
        if (m_looks.key(cells[c * 2 + 1]) != key) {
            return forward_bytes(to - from) + 1;
        }
        bytes += static_cast<int>(m_looks.glyph(cells + c * 2).size());
    }
    return bytes;
}

inline void RowPlanner::erase_whole_if_shorter(RowPlan& plan) {
    const uint8_t* next = row_cells(m_next, plan.row);
    const int columns = m_shown.columns;
    // Searches from the right for the last blank, whose pen would erase the row. A row without a
    // blank, or whose last blank has a pen that cannot erase, keeps its plan.
    int blank = columns - 1;
    while (blank >= 0 && !m_looks.blank_cell(next, blank)) {
        --blank;
    }
    if (blank < 0 || !m_looks.erasable(next[blank * 2 + 1])) {
        return;
    }
    const uint8_t erase_attribute = next[blank * 2 + 1];
    const uint16_t erased = m_looks.blank_look(erase_attribute);
    CostWalk by_cells;
    CostWalk whole;
    if (m_shown.to_edge) {
        // The column stays -1, so the first cell written still pays for the move onto the row. The
        // other branch has paid for column 0 already, and ECH leaves the cursor there.
        whole.bytes = 4; // EL 2, wherever the cursor is on the row
        whole.pen = erase_attribute;
    } else {
        walk_to(whole, next, 0, erase_attribute);
        whole.bytes += 3 + digit_count(columns); // ECH of the row
        whole.column = 0;
    }
    for (int c = plan.cells.from(0, columns); c < columns; c = plan.cells.from(c + 1, columns)) {
        walk_cell(by_cells, next, c);
    }
    if (plan.erase_from < columns) {
        walk_to(by_cells, next, plan.erase_from, plan.erase_attribute);
        by_cells.bytes += erase_bytes(plan.erase_from, plan.last);
    }
    // Starts as a plan that writes nothing: first is past the end and last is before it. It stays
    // so when the whole row is blank in the erased look.
    RowPlan erased_first{plan.row, columns, -1, columns, true, erase_attribute, {}};
    // Equal costs end the walk as well, so a tie keeps the plan by cells.
    for (int c = 0; c < columns && whole.bytes < by_cells.bytes; ++c) {
        const uint8_t attribute = next[c * 2 + 1];
        if (!m_looks.blank_cell(next, c) || m_looks.blank_look(attribute) != erased) {
            if (erased_first.first == columns && m_looks.blank_look(attribute) == erased) {
                // Every pen of the row's background erases alike: the first cell's is the one
                // the terminal needs next.
                erased_first.erase_attribute = attribute;
                whole.pen = attribute;
            }
            walk_cell(whole, next, c);
            erased_first.first = std::min(erased_first.first, c);
            erased_first.last = c;
            erased_first.cells.add(c);
        }
    }
    if (whole.bytes < by_cells.bytes) {
        plan = erased_first;
    }
}

inline int RowPlanner::erase_bytes(int from, int last) const {
    if (m_shown.to_edge) {
        return 3; // EL to the end of the line, which is the end of the screen's row
    }
    // Erasing columns 70 to 79 is 10 cells, so 3 + 2 = 5 bytes.
    return 3 + digit_count(last - from + 1); // ECH of the cells
}

inline int RowPlanner::pen_change_bytes(uint8_t from, uint8_t to) {
    // Each pair of attributes has one slot, and a pair that falls on the same slot replaces the
    // one there. From 0x07 to 0x1F gives 7 ^ 155 = 156, which is slot 12 of 16. The empty optional
    // keeps an unused slot from passing for the pair 0 and 0.
    PenChange& known = m_pen_changes[(from ^ to * 5u) % m_pen_changes.size()];
    if (!known.bytes || known.from != from || known.to != to) {
        known = PenChange{from, to, m_looks.pen_bytes(m_looks.pen(from), m_looks.pen(to))};
    }
    return *known.bytes;
}

bool RowPlanner::plan(int row, RowPlan& plan) {
    const int columns = m_shown.columns;
    const Screen* known = m_unknown.contains(row) ? nullptr : m_previous;
    if (row_has_unicode(m_next, row, columns) ||
        (known != nullptr && row_has_unicode(*known, row, columns))) {
        return plan_unicode_row(m_next, known, row, columns, plan);
    }
    const uint8_t* next = row_cells(m_next, row);
    RowPlan by_cells{row, 0, columns - 1, columns, false, 0, {}};
    const uint8_t* previous =
        m_previous != nullptr && !m_unknown.contains(row) ? row_cells(*m_previous, row) : nullptr;
    if (previous != nullptr) {
        if (std::memcmp(previous, next, static_cast<size_t>(columns) * 2) == 0) {
            return false;
        }
        // The rows differ somewhere, so these stop within them.
        while (by_cells.first + 8 <= columns &&
               four_cells(previous, by_cells.first) == four_cells(next, by_cells.first) &&
               four_cells(previous, by_cells.first + 4) == four_cells(next, by_cells.first + 4)) {
            by_cells.first += 8;
        }
        // The bounds keep each four-cell read within the row. With 80 columns and only column 42
        // changed, the steps of eight stop at 40, this one does not move, and single steps reach
        // 42; from the right, steps of four go from 79 to 43, and one single step reaches 42.
        while (by_cells.first + 4 <= columns &&
               four_cells(previous, by_cells.first) == four_cells(next, by_cells.first)) {
            by_cells.first += 4;
        }
        while (cell_word(previous, by_cells.first) == cell_word(next, by_cells.first)) {
            ++by_cells.first;
        }
        while (by_cells.last >= 3 &&
               four_cells(previous, by_cells.last - 3) == four_cells(next, by_cells.last - 3)) {
            by_cells.last -= 4;
        }
        while (cell_word(previous, by_cells.last) == cell_word(next, by_cells.last)) {
            --by_cells.last;
        }
    }
    // The blank tail that erasing with the last cell's pen gives, where it reaches into the
    // cells that changed.
    const uint8_t tail_attribute = next[columns * 2 - 1];
    if (m_looks.erasable(tail_attribute) && m_looks.blank_cell(next, columns - 1) &&
        m_looks.looks_erased(next, by_cells.last, tail_attribute)) {
        const uint16_t last_word = cell_word(next, columns - 1);
        const uint64_t four_last = four_of(last_word);
        // The scan starts at the row's edge, not at the last changed cell, because an erase to the
        // end of the line also clears the unchanged cells there. It goes no further left than the
        // first changed cell.
        int tail = columns;
        while (tail - 4 >= by_cells.first && four_cells(next, tail - 4) == four_last) {
            tail -= 4;
        }
        while (tail > by_cells.first && (cell_word(next, tail - 1) == last_word ||
                                         m_looks.looks_erased(next, tail - 1, tail_attribute))) {
            --tail;
        }
        // Each cell is counted as one byte. With an erase to the edge at 3 bytes, four cells are
        // enough; with ECH, four cells cost 3 + 1 = 4 and are written, while five are erased.
        if (tail <= by_cells.last && by_cells.last - tail + 1 > erase_bytes(tail, by_cells.last)) {
            by_cells.erase_from = tail;
            by_cells.erase_attribute = tail_attribute;
            // Every pen of the tail's background erases alike: the one of the cell before it is
            // likely the terminal's by then.
            if (tail > 0 &&
                m_looks.blank_look(next[tail * 2 - 1]) == m_looks.blank_look(tail_attribute)) {
                by_cells.erase_attribute = next[tail * 2 - 1];
            }
        }
    }
    // Cells of the erased tail are left out of the set, but `last` still names the last changed
    // cell, since the length of an ECH is counted up to it.
    const int end = std::min(by_cells.last + 1, by_cells.erase_from);
    for (int c = by_cells.first; c < end; ++c) {
        if (previous == nullptr || cell_word(previous, c) != cell_word(next, c)) {
            by_cells.cells.add(c);
        }
    }
    if (by_cells.last - by_cells.first + 1 >= shortest_row_erased_whole) {
        erase_whole_if_shorter(by_cells);
    }
    // Has to follow the choice above, because the gaps depend on which cells the chosen plan
    // writes.
    write_short_gaps(by_cells);
    plan = by_cells;
    return true;
}

void RowPlanner::write_short_gaps(RowPlan& plan) const {
    const uint8_t* next = row_cells(m_next, plan.row);
    const int columns = m_shown.columns;
    int before = plan.cells.from(0, columns);
    // An empty set gives `before` the row's width, and from() then returns the width again, so the
    // loop does not run.
    for (int after = plan.cells.from(before + 1, columns); after < columns;
         before = after, after = plan.cells.from(after + 1, columns)) {
        const int gap = after - before - 1;
        if (gap == 0 || gap > longest_rewritten_gap) {
            continue;
        }
        const uint8_t attribute = next[before * 2 + 1];
        int bytes = 0;
        // A count of -1 marks a gap holding a cell of another attribute and ends the scan; such a
        // gap is left to be moved over.
        for (int c = before + 1; c < after && bytes >= 0; ++c) {
            bytes = next[c * 2 + 1] == attribute
                        ? bytes + static_cast<int>(m_looks.glyph(next + c * 2).size())
                        : -1;
        }
        if (bytes >= 0 && bytes <= forward_bytes(gap)) {
            for (int c = before + 1; c < after; ++c) {
                plan.cells.add(c);
            }
        }
    }
}

} // namespace pc
