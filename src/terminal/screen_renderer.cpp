#include "terminal/screen_renderer.h"

#include <algorithm>
#include <array>

#include "terminal/control_bytes.h"
#include "terminal/cursor_moves.h"
#include "terminal/row_cells.h"
#include "terminal/row_plans.h"
#include "terminal/terminal_scrolls.h"
#include "terminal/unicode_cells.h"

namespace pc {

namespace {

// Draws the changed cells of a screen. Each row to draw is planned first (row_plans.h); then the
// cells of the terminal's current pen are written, and after them the others in screen order, so
// that a typed character and the status field it changes cost one colour change, not two.
class Renderer {
  public:
    Renderer(const Screen& next, const TerminalCapabilities& capabilities, TerminalState& state,
             std::string& out)
        : m_next(next),
          m_capabilities(capabilities),
          m_state(state),
          m_out(out),
          m_looks(next, capabilities),
          m_shown(shown_part(next, capabilities)) {}

    void draw(const Screen* previous, const RowSet& rows, const RowSet& unknown) {
        RowPlanner planner(m_next, previous, m_capabilities, unknown);
        const int shown_rows = m_shown.rows;
        for (int row = rows.next(0, shown_rows); row < shown_rows;
             row = rows.next(row + 1, shown_rows)) {
            if (planner.plan(row, m_plans[m_plan_count])) {
                ++m_plan_count;
            }
        }
        if (m_plan_count > 0) {
            m_first_jump.reset();
            const uint16_t current = m_state.pen ? key_of(*m_state.pen) : no_pen_key;
            if (m_state.pen) {
                for (int i = 0; i < m_plan_count; ++i) {
                    write_row(m_plans[i], current, true);
                }
            }
            for (int i = 0; i < m_plan_count; ++i) {
                write_row(m_plans[i], current, false);
            }
            m_state.last_jump = m_first_jump;
        }
        place_cursor();
    }

  private:
    uint16_t key_at(int row, int column) const {
        return m_looks.key(m_next.attribute(row, column));
    }

    // The glyph of a cell, of the Unicode plane where it holds one (unicode_cells.h).
    std::string_view glyph(int row, int column) const {
        const uint8_t* cell = m_next.cells.data() + m_next.offset(row, column);
        if (m_next.unicode_at(row, column) != 0 && !m_looks.hides(cell[1])) {
            return unicode_glyph(m_next, row, column, m_shown.columns, m_glyph);
        }
        return m_looks.glyph(cell);
    }

    // Writes the row's cells of this pass: in the first the cells of the terminal's pen, in the
    // second the others. A row erased whole is erased in the pass of its erasing pen; when that
    // is the second, the whole row is written there, after its erase.
    void write_row(const RowPlan& plan, uint16_t first_pass_key, bool first_pass) {
        const bool erase_in_first_pass =
            plan.erase_whole && m_looks.key(plan.erase_attribute) == first_pass_key;
        const bool whole_in_second_pass = plan.erase_whole && !erase_in_first_pass;
        if (first_pass && whole_in_second_pass) {
            return;
        }
        const uint8_t* next = row_cells(m_next, plan.row);
        const int columns = m_shown.columns;
        const bool every_cell = whole_in_second_pass;
        // The first cell written in this pass from the column on.
        const auto next_in_pass = [&](int column) {
            for (column = plan.cells.from(column, columns); column < columns;
                 column = plan.cells.from(column + 1, columns)) {
                if (every_cell ||
                    (m_looks.key(next[column * 2 + 1]) == first_pass_key) == first_pass) {
                    break;
                }
            }
            return column;
        };
        if (plan.erase_whole && erase_in_first_pass == first_pass) {
            erase_row(plan, next_in_pass(0));
        }
        for (int column = next_in_pass(0); column < columns;) {
            // The cell and those of its attribute that follow it, in one run.
            const uint8_t attribute = next[column * 2 + 1];
            int stop = column + 1;
            while (stop < columns && next[stop * 2 + 1] == attribute && plan.cells.has(stop)) {
                ++stop;
            }
            reach(plan.row, column, attribute);
            put_glyphs(plan.row, column, stop);
            column = next_in_pass(stop);
        }
        if (plan.erase_from < columns &&
            (m_looks.key(plan.erase_attribute) == first_pass_key) == first_pass) {
            reach(plan.row, plan.erase_from, plan.erase_attribute);
            if (m_shown.to_edge) {
                m_out += "\x1B[K";
            } else {
                m_out += "\x1B[";
                append_number(m_out, plan.last - plan.erase_from + 1);
                m_out += 'X';
            }
        }
    }

    // Erases the row with the pen of the plan's erase attribute: EL 2 at the first cell the pass
    // writes on it (or, where there is none, in the cursor's column), or, on a terminal wider
    // than the screen, ECH from the row's first column.
    void erase_row(const RowPlan& plan, int first_written) {
        if (!m_shown.to_edge) {
            reach(plan.row, 0, plan.erase_attribute);
            m_out += "\x1B[";
            append_number(m_out, m_shown.columns);
            m_out += 'X';
            return;
        }
        int column = first_written;
        if (column >= m_shown.columns) {
            column = m_state.row >= 0 ? m_state.column : 0; // a line feed or two away
        }
        reach(plan.row, column, plan.erase_attribute);
        m_out += "\x1B[2K";
    }

    // Brings the terminal's cursor to the cell and its pen to the attribute's.
    void reach(int row, int column, uint8_t attribute) {
        const uint16_t key = m_looks.key(attribute);
        const bool here = m_state.row == row && m_state.column == column && !m_state.wrap_waits;
        const bool pen_ok = m_state.pen && key_of(*m_state.pen) == key;
        if (here && pen_ok) {
            return;
        }
        const Pen pen = m_looks.pen(attribute);
        if (m_state.saved && m_state.saved->pen == pen) {
            // The saved cursor holds the pen: restoring it and moving from its place may be the
            // shorter way.
            const PenPlace& saved = *m_state.saved;
            const int directly = (here ? 0 : move_bytes_now(row, column)) +
                                 (pen_ok ? 0 : m_looks.pen_bytes(m_state.pen, pen));
            if (directly > static_cast<int>(restore_cursor.size()) &&
                restore_bytes(row, column) < directly) {
                const bool moved = !(saved.row == row && saved.column == column);
                m_out += restore_cursor;
                relative_move(saved.row, saved.column, row, column, &m_out);
                m_state.row = row;
                m_state.column = column;
                m_state.wrap_waits = false;
                m_state.pen = pen;
                if (moved) {
                    came_from_afar(PenPlace{row, column, pen});
                }
                return;
            }
        }
        bool jumped = false;
        if (!here && m_state.wrap_waits) {
            jumped = !leave_waiting_wrap(row, column);
        } else if (!here) {
            const int gap_from = line_feeds_then_gap(row, column);
            if (gap_from >= 0) {
                if (gap_from != m_state.column) {
                    m_out += '\r';
                    m_state.column = 0;
                }
                m_out.append(static_cast<size_t>(row - m_state.row), '\n');
                m_state.row = row;
            }
            if (!bridge_gap(row, column)) {
                if (!append_relative_move(m_out, m_state.row, m_state.column, row, column)) {
                    append_jump(m_out, row, column);
                    jumped = true;
                }
                m_state.row = row;
                m_state.column = column;
            }
        }
        append_pen(m_out, m_state.pen, pen, m_capabilities);
        m_state.pen = pen;
        if (jumped) {
            came_from_afar(PenPlace{row, column, pen});
        }
    }

    // The bytes of the shortest move from the terminal's cursor to the cell.
    int move_bytes_now(int row, int column) const {
        if (m_state.wrap_waits) {
            return pc::move_from_waiting_wrap(m_state.row, m_state.column, row, column, nullptr);
        }
        return move_bytes(m_state.row, m_state.column, row, column);
    }

    // Moves the cursor, that waits to wrap in the last column, to the cell; false where the
    // move is a jump.
    bool leave_waiting_wrap(int row, int column) {
        const bool jump = move_from_waiting_wrap(m_state.row, m_state.column, row, column,
                                                 &m_out) == jump_bytes(row, column);
        m_state.row = row;
        m_state.column = column;
        m_state.wrap_waits = false;
        return !jump;
    }

    // The bytes of restoring the saved cursor and moving from there to the cell.
    int restore_bytes(int row, int column) const {
        const PenPlace& saved = *m_state.saved;
        return static_cast<int>(restore_cursor.size()) +
               relative_move(saved.row, saved.column, row, column, nullptr);
    }

    // The update had to jump to the place, or to go there from the saved cursor's.
    void came_from_afar(const PenPlace& place) {
        if (!m_first_jump) {
            m_first_jump = place;
            // The last update began its jumps here too: from now on two bytes bring the terminal
            // back.
            if (m_state.last_jump == place && m_state.saved != place) {
                m_out += save_cursor;
                m_state.saved = place;
            }
        }
    }

    // Where line feeds down to the row (from the cursor's column, or from the row's first after a
    // CR) and then the cells from there to the cell written again are shorter than a move: the
    // column the cells written again start from, or -1.
    int line_feeds_then_gap(int row, int column) const {
        const int down = row - m_state.row;
        if (m_state.row < 0 || down < 0 || down > 4 || !m_state.pen) {
            return -1;
        }
        const uint16_t current = key_of(*m_state.pen);
        // The bytes of the cells from the column to the cell, or -1.
        const auto gap_bytes = [&](int from) {
            if (column <= from || column - from > longest_rewritten_gap ||
                second_half(m_next, row, from)) {
                return -1;
            }
            int bytes = 0;
            for (int c = from; c < column; ++c) {
                if (key_at(row, c) != current) {
                    return -1;
                }
                bytes += static_cast<int>(glyph(row, c).size());
            }
            return bytes;
        };
        const int from_cursor = down > 0 ? gap_bytes(m_state.column) : -1;
        const int from_start = m_state.column > 0 ? gap_bytes(0) : -1;
        if (from_cursor < 0 && from_start < 0) {
            return -1;
        }
        int best = -1;
        int best_bytes = relative_move(m_state.row, m_state.column, row, column, nullptr);
        if (from_cursor >= 0 && down + from_cursor < best_bytes) {
            best = m_state.column;
            best_bytes = down + from_cursor;
        }
        if (from_start >= 0 && 1 + down + from_start < best_bytes) {
            best = 0;
        }
        return best;
    }

    // Writes the few unchanged cells between the terminal's cursor and the cell again when that
    // is shorter than a move: they must all be of the current pen.
    bool bridge_gap(int row, int column) {
        if (m_state.row != row || m_state.column < 0 || column < m_state.column ||
            column - m_state.column > longest_rewritten_gap || !m_state.pen ||
            (column > m_state.column && second_half(m_next, row, m_state.column))) {
            return false;
        }
        const uint16_t current = key_of(*m_state.pen);
        size_t glyph_bytes = 0;
        for (int c = m_state.column; c < column; ++c) {
            if (key_at(row, c) != current) {
                return false;
            }
            glyph_bytes += glyph(row, c).size();
        }
        if (glyph_bytes >
            static_cast<size_t>(move_bytes(m_state.row, m_state.column, row, column))) {
            return false;
        }
        put_glyphs(row, m_state.column, column);
        return true;
    }

    // Writes the glyphs of the cells from `from` up to `to`, with the terminal's pen.
    void put_glyphs(int row, int from, int to) {
        for (int column = from; column < to; ++column) {
            m_out += glyph(row, column);
        }
        m_state.row = row;
        m_state.column = to;
        if (m_state.column >= m_capabilities.columns) {
            // The terminal waits to wrap: where its cursor is depends on it, unless it is known
            // to stay in the last column.
            m_state.wrap_waits = m_capabilities.last_column_stays;
            m_state.row = m_state.wrap_waits ? row : -1;
            m_state.column = m_state.wrap_waits ? to - 1 : -1;
        }
    }

    void place_cursor() {
        const Cursor& cursor = m_next.cursor;
        if (cursor.row >= m_shown.rows || cursor.column >= m_shown.columns) {
            if (m_state.cursor != CursorLook::Hidden) {
                m_out += "\x1B[?25l";
                m_state.cursor = CursorLook::Hidden;
            }
            return;
        }
        if (m_state.row != cursor.row || m_state.column != cursor.column || m_state.wrap_waits) {
            const std::optional<PenPlace>& saved = m_state.saved;
            const int directly = move_bytes_now(cursor.row, cursor.column);
            if (saved && directly > static_cast<int>(restore_cursor.size()) &&
                restore_bytes(cursor.row, cursor.column) < directly) {
                // The saved cursor stands nearer: its pen comes with it.
                m_out += restore_cursor;
                relative_move(saved->row, saved->column, cursor.row, cursor.column, &m_out);
                m_state.pen = saved->pen;
            } else if (m_state.wrap_waits) {
                leave_waiting_wrap(cursor.row, cursor.column);
            } else if (!append_relative_move(m_out, m_state.row, m_state.column, cursor.row,
                                             cursor.column)) {
                append_jump(m_out, cursor.row, cursor.column);
            }
            m_state.wrap_waits = false;
            m_state.row = cursor.row;
            m_state.column = cursor.column;
        }
        const CursorLook look = cursor.block_shape() ? CursorLook::Block : CursorLook::Underline;
        if (m_state.cursor != look) {
            // DECSCUSR: 1 a blinking block, 3 a blinking underline, as the PC's cursor blinks.
            m_out += look == CursorLook::Block ? "\x1B[1 q" : "\x1B[3 q";
            if (m_state.cursor == CursorLook::Hidden || !m_state.cursor) {
                m_out += "\x1B[?25h";
            }
            m_state.cursor = look;
        }
    }

    const Screen& m_next;
    const TerminalCapabilities& m_capabilities;
    TerminalState& m_state;
    std::string& m_out;
    const AttributeLooks m_looks;
    const ShownPart m_shown;
    mutable std::string m_glyph; // the glyph of a cell of the Unicode plane, made for glyph()
    std::array<RowPlan, largest_screen.rows> m_plans; // m_plan_count of them planned
    int m_plan_count = 0;
    std::optional<PenPlace> m_first_jump;
};

} // namespace

void render_screen(std::string& out, const Screen* previous, const Screen& next,
                   const TerminalCapabilities& capabilities, TerminalState& state,
                   const RowSet& rows) {
    const bool full =
        previous == nullptr || previous->mode != next.mode || !(previous->size == next.size);
    if (full) {
        // A synchronised update where the terminal knows it; the rest of a larger terminal is
        // cleared to its own colours.
        out += "\x1B[?2026h\x1B[0m\x1B[2J";
        state.pen.reset();
        state.row = -1;
        state.column = -1;
        state.wrap_waits = false;
        state.last_jump.reset();
        previous = nullptr;
    }
    // The terminal scrolls what it shows first, where rows moved as a whole: the rows it moves are
    // then drawn over what it shows.
    std::optional<ScrolledScreen> scrolled;
    // Rows of the Unicode plane are drawn, not scrolled: the scrolls move cells of video memory.
    if (!full && previous->unicode.empty() && next.unicode.empty()) {
        scrolled = scroll_terminal(out, *previous, next, rows, capabilities, state);
    }
    if (scrolled) {
        RowSet looked = rows;
        looked |= scrolled->moved;
        Renderer(next, capabilities, state, out).draw(&scrolled->cells, looked, scrolled->unknown);
    } else {
        Renderer(next, capabilities, state, out)
            .draw(previous, full ? RowSet::all() : rows, RowSet{});
    }
    if (full) {
        out += "\x1B[?2026l";
    }
}

std::string render_screen(const Screen* previous, const Screen& next,
                          const TerminalCapabilities& capabilities, TerminalState& state,
                          const RowSet& rows) {
    std::string out;
    render_screen(out, previous, next, capabilities, state, rows);
    return out;
}

} // namespace pc
