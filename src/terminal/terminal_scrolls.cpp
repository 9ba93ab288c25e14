#include "terminal/terminal_scrolls.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "pc/attributes.h"
#include "terminal/control_bytes.h"
#include "terminal/cursor_moves.h"
#include "terminal/row_cells.h"
#include "terminal/screen_colours.h"

namespace pc {

namespace {

// The most scrolls one update makes: the text of a window, and that of the other window beside it.
constexpr int most_scrolls = 3;

// What drawing a row costs beyond its cells (the move onto it, an erase), as a scroll's choice
// weighs it.
constexpr int row_overhead = 6;

// The fewest rows that changed for a scroll to be looked for: fewer are drawn in fewer bytes than
// a scroll and the rows it brings in, and without the search's cost (a typed key changes two).
constexpr int fewest_rows_changed = 4;

// The fewest columns a row moved sideways keeps on the terminal, for the terminal to move it.
constexpr int shortest_kept_part = 8;

// The scroll of the rows from top to bottom by `lines`: up (the rows below moving into their
// places) where above 0, down where below; or by `columns` sideways: left (the columns on the
// right moving into their places) where above 0, right where below.
struct Band {
    int top;
    int bottom;
    int lines;
    int columns = 0;
};

// What drawing a row writes: its cells from `first`, up to the column `end` where the cursor is
// left, `cells` bytes of them (with the erase of a blank tail); none where the row is the same.
struct RowSpan {
    int first;
    int end;
    int cells;
};

// A hash of a row's cells, to find the rows of one screen in the other (a row found is compared
// cell by cell).
uint64_t row_hash(const uint8_t* cells, int columns) {
    uint64_t hash = 0x9E37'79B9'7F4A'7C15u;
    int column = 0;
    for (; column + 4 <= columns; column += 4) {
        hash = (hash ^ four_cells(cells, column)) * 0x0000'0100'0000'01B3u;
    }
    for (; column < columns; ++column) {
        hash = (hash ^ cell_word(cells, column)) * 0x0000'0100'0000'01B3u;
    }
    return hash ^ (hash >> 29);
}

// The bytes of the scroll, appended to `out` (a string or a ByteCount). Where the rows reach the
// terminal's last one, DL or IL at the top row moves them; else a scroll region is set about
// them, scrolled by SU or SD (or by line feeds at its bottom or reverse index at its top) and
// reset. Sideways, SL or SR moves the rows of a scroll region set about them, or of the whole
// terminal. The cursor is left at `row`, `column`.
template <typename Out>
void append_scroll(Out& out, const Band& band, const TerminalCapabilities& capabilities, int& row,
                   int& column) {
    const int count = std::abs(band.lines != 0 ? band.lines : band.columns);
    const bool up = band.lines > 0;
    const auto count_and = [&](std::string_view final_bytes) {
        out += "\x1B[";
        if (count > 1) {
            append_number(out, count);
        }
        out += final_bytes;
    };
    const auto jump = [&](int to_row) {
        out += "\x1B[";
        if (to_row > 0) {
            append_number(out, to_row + 1);
        }
        out += 'H';
        row = to_row;
        column = 0;
    };
    const bool whole = band.top == 0 && band.bottom == capabilities.rows - 1;
    if (band.lines != 0 && band.bottom == capabilities.rows - 1) {
        jump(band.top);
        count_and(up ? "M" : "L");
        return;
    }
    if (band.columns != 0 && whole) {
        count_and(band.columns > 0 ? " @" : " A"); // SL or SR, which leave the cursor where it is
        return;
    }
    out += "\x1B[";
    append_number(out, band.top + 1);
    out += ';';
    append_number(out, band.bottom + 1);
    out += 'r';
    if (band.columns != 0) {
        count_and(band.columns > 0 ? " @" : " A");
    } else if (capabilities.scroll_up_down) {
        count_and(up ? "S" : "T");
    } else {
        jump(up ? band.bottom : band.top);
        for (int i = 0; i < count; ++i) {
            out += up ? "\n"
                      : "\x1B"
                        "M";
        }
    }
    out += "\x1B[r"; // which puts the cursor at the top left
    row = 0;
    column = 0;
}

// Finds and makes the scrolls of one update.
class Scroller {
  public:
    Scroller(const Screen& previous, const Screen& next, const TerminalCapabilities& capabilities,
             TerminalState& state)
        : m_previous(previous),
          m_next(next),
          m_capabilities(capabilities),
          m_state(state),
          m_shown(shown_part(next, capabilities)),
          m_looks(next, capabilities) {}

    std::optional<ScrolledScreen> scroll(std::string& out, const RowSet& rows) {
        if (!m_capabilities.scroll_region || !m_shown.to_edge || m_shown.rows < 3 ||
            m_shown.columns < 2 * shortest_kept_part) {
            return std::nullopt;
        }
        int differing = 0;
        for (int row = rows.next(0, m_shown.rows);
             row < m_shown.rows && differing < fewest_rows_changed;
             row = rows.next(row + 1, m_shown.rows)) {
            differing += same(m_previous, row, row) ? 0 : 1;
        }
        if (differing < fewest_rows_changed) {
            return std::nullopt;
        }
        std::optional<ScrolledScreen> scrolled;
        // The rows a scroll may move: those that changed, less those an earlier scroll of the
        // update moved.
        RowSet looked = rows;
        for (int i = 0; i < most_scrolls; ++i) {
            const Screen& shown = scrolled ? scrolled->cells : m_previous;
            const RowSet no_rows;
            const RowSet& unknown = scrolled ? scrolled->unknown : no_rows;
            std::optional<Band> band = find_band(shown, unknown, looked);
            if (!band) {
                band = find_sideways(shown, unknown, looked);
            }
            if (!band) {
                break;
            }
            if (!scrolled) {
                scrolled.emplace(ScrolledScreen{m_previous, {}, {}});
            }
            make(out, *band, *scrolled);
            RowSet unmoved;
            for (int row = looked.next(0, m_shown.rows); row < m_shown.rows;
                 row = looked.next(row + 1, m_shown.rows)) {
                if (!scrolled->moved.contains(row)) {
                    unmoved.add(row);
                }
            }
            looked = unmoved;
        }
        return scrolled;
    }

  private:
    static const uint8_t* cells_of(const Screen& screen, int row) { return row_cells(screen, row); }
    size_t shown_bytes() const { return static_cast<size_t>(m_shown.columns) * 2; }

    // Whether the row of `shown` holds the cells of the next screen's row.
    bool same(const Screen& shown, int shown_row, int next_row) const {
        return std::memcmp(cells_of(shown, shown_row), cells_of(m_next, next_row), shown_bytes()) ==
               0;
    }

    // What drawing the next screen's row over cells of the terminal (nullptr: not known) writes,
    // near enough to weigh a scroll: the cells from the first that differs to the last, or to a
    // blank tail that is erased.
    RowSpan row_span(const uint8_t* shown, int next_row) const {
        const uint8_t* next = cells_of(m_next, next_row);
        const int columns = m_shown.columns;
        if (shown == nullptr) {
            return {0, columns, columns};
        }
        // The first and the last cell that differ, four cells at a time as far as they go.
        int first = 0;
        while (first + 4 <= columns && four_cells(shown, first) == four_cells(next, first)) {
            first += 4;
        }
        while (first < columns && cell_word(shown, first) == cell_word(next, first)) {
            ++first;
        }
        if (first == columns) {
            return {0, 0, 0};
        }
        int last = columns - 1;
        while (last - 3 > first && four_cells(shown, last - 3) == four_cells(next, last - 3)) {
            last -= 4;
        }
        while (cell_word(shown, last) == cell_word(next, last)) {
            --last;
        }
        RowSpan span{first, last + 1, last - first + 1};
        const uint8_t tail_attribute = next[columns * 2 - 1];
        if (m_looks.erasable(tail_attribute) && m_looks.blank_cell(next, columns - 1)) {
            const uint64_t four_last = four_of(cell_word(next, columns - 1));
            int tail = columns;
            while (tail - 4 > first && four_cells(next, tail - 4) == four_last) {
                tail -= 4;
            }
            while (tail > first && m_looks.looks_erased(next, tail - 1, tail_attribute)) {
                --tail;
            }
            if (tail <= last && tail - first + 3 < span.cells) {
                span = {first, tail, tail - first + 3};
            }
        }
        return span;
    }

    // The bytes of drawing the row's span with the cursor left at the column `from` of the row
    // above (-1: elsewhere): a line feed and a few backspaces or cells written again, a return
    // and the cells before the span, or a move.
    static int span_bytes(const RowSpan& span, int from) {
        if (span.cells == 0) {
            return 0;
        }
        const int ahead = span.first - from;
        int move = span.first <= longest_rewritten_gap ? 2 + span.first : row_overhead;
        if (from >= 0 && ahead >= -longest_backspaced_move && ahead <= longest_rewritten_gap) {
            move = std::min(move, 1 + std::abs(ahead));
        }
        return move + span.cells;
    }

    // The attribute whose blanks the rows a scroll brings in show: that of the first of them,
    // where its pen erases; on the monochrome adapter the plain one's; else none.
    std::optional<uint8_t> erase_attribute(int row) const {
        const uint8_t* cells = cells_of(m_next, row);
        const uint8_t attribute = cells[m_shown.columns * 2 - 1];
        if (m_looks.erasable(attribute)) {
            return attribute;
        }
        if (!m_looks.coloured()) {
            return attribute::normal;
        }
        return std::nullopt;
    }

    // The scroll that brings most rows of what the terminal shows to their places in the next
    // screen, where it costs fewer bytes than drawing them.
    std::optional<Band> find_band(const Screen& shown, const RowSet& unknown,
                                  const RowSet& looked) {
        const int rows = m_shown.rows;
        // The rows that changed, and what drawing each over what the terminal shows costs, once.
        RowSet changed;
        for (int row = looked.next(0, rows); row < rows; row = looked.next(row + 1, rows)) {
            if (unknown.contains(row) || !same(shown, row, row)) {
                changed.add(row);
            }
            m_spans[static_cast<size_t>(row)].cells = -1;
        }
        int changed_rows = 0;
        for (int row = changed.next(0, rows); row < rows && changed_rows < fewest_rows_changed;
             row = changed.next(row + 1, rows)) {
            ++changed_rows;
        }
        if (changed_rows < fewest_rows_changed) {
            return std::nullopt;
        }
        const auto span_now = [&](int row) {
            const uint8_t* cells = unknown.contains(row) ? nullptr : cells_of(shown, row);
            if (!looked.contains(row)) {
                return row_span(cells, row);
            }
            RowSpan& span = m_spans[static_cast<size_t>(row)];
            if (span.cells < 0) {
                span = row_span(cells, row);
            }
            return span;
        };
        for (int row = 0; row < rows; ++row) {
            m_shown_hashes[static_cast<size_t>(row)] =
                unknown.contains(row) ? 0 : row_hash(cells_of(shown, row), m_shown.columns);
        }
        const auto matches = [&](int next_row, int shown_row) {
            return !unknown.contains(shown_row) && same(shown, shown_row, next_row);
        };
        // Each row that changed and is found in one row of the terminal alone votes for the
        // distance it moved.
        std::fill_n(m_votes.begin(), 2 * rows, 0);
        for (int row = changed.next(0, rows); row < rows; row = changed.next(row + 1, rows)) {
            const uint64_t hash = row_hash(cells_of(m_next, row), m_shown.columns);
            int found = -1;
            for (int from = 0; from < rows; ++from) {
                if (m_shown_hashes[static_cast<size_t>(from)] == hash && !unknown.contains(from)) {
                    if (found >= 0) {
                        found = -2;
                        break;
                    }
                    found = from;
                }
            }
            if (found >= 0 && matches(row, found)) {
                ++m_votes[static_cast<size_t>(found - row + rows)];
            }
        }
        int lines = 0;
        for (int distance = 1 - rows; distance < rows; ++distance) {
            const int votes = m_votes[static_cast<size_t>(distance + rows)];
            const int best = m_votes[static_cast<size_t>(lines + rows)];
            if (votes > best ||
                (votes == best && votes > 0 && std::abs(distance) < std::abs(lines))) {
                lines = distance;
            }
        }
        std::optional<Band> best;
        int best_saving = 0;
        // The bytes a scroll of the band spares, where the next screen's rows from first_kept to
        // last_kept are those it brings to their places and the others of the band are brought
        // in erased: its own bytes and those of the rows brought in, against drawing the band's
        // rows over what the terminal shows.
        const auto weigh = [&](const Band& band, int first_kept, int last_kept) {
            int saving = -scroll_bytes(band);
            const uint8_t* erased = erased_row(first_brought_in(band));
            int before_end = -1; // where drawing the row above left the cursor, each way
            int after_end = -1;
            for (int row = band.top; row <= band.bottom; ++row) {
                const RowSpan before = span_now(row);
                saving += span_bytes(before, before_end);
                before_end = before.cells > 0 ? before.end : -1;
                if (row < first_kept || row > last_kept) {
                    const RowSpan after = row_span(erased, row);
                    saving -= span_bytes(after, after_end);
                    after_end = after.cells > 0 ? after.end : -1;
                } else {
                    after_end = -1;
                }
            }
            if (saving > best_saving) {
                best = band;
                best_saving = saving;
            }
        };
        if (lines != 0 && m_votes[static_cast<size_t>(lines + rows)] > 0) {
            // The longest run of rows that the scroll brings to their places.
            int first = 0;
            int last = -1;
            for (int row = std::max(0, -lines), run = 0; row < std::min(rows, rows - lines);
                 ++row) {
                run = matches(row, row + lines) ? run + 1 : 0;
                if (run > last - first + 1) {
                    first = row - run + 1;
                    last = row;
                }
            }
            if (first <= last) {
                weigh(lines > 0 ? Band{first, last + lines, lines}
                                : Band{first + lines, last, lines},
                      first, last);
            }
        }
        // Or the longest run of rows that all changed, of one background at their ends, erased
        // at once by a scroll of them all (as a page turned needs): then each is drawn from its
        // first glyph on, with no erase of its tail and a line feed and a return between them.
        int first = 0;
        int last = -1;
        const auto background = [&](int row) {
            return m_looks.blank_look(cells_of(m_next, row)[m_shown.columns * 2 - 1]);
        };
        for (int row = changed.next(0, rows), run = 0; row < rows;
             row = changed.next(row + 1, rows)) {
            const bool goes_on =
                row > 0 && changed.contains(row - 1) && background(row) == background(row - 1);
            run = goes_on ? run + 1 : 1;
            if (run > last - first + 1) {
                first = row - run + 1;
                last = row;
            }
        }
        if (last - first + 1 >= fewest_rows_changed) {
            weigh(Band{first, last, last - first + 1}, last + 1, last);
        }
        return best;
    }

    // Whether the next screen's row shows the cells of `shown` moved left by `columns` (right
    // where below 0), apart from those brought in.
    bool moved_sideways(const uint8_t* shown, const uint8_t* next, int columns) const {
        const auto kept = static_cast<size_t>(m_shown.columns - std::abs(columns)) * 2;
        return columns > 0 ? std::memcmp(next, shown + columns * 2, kept) == 0
                           : std::memcmp(next - columns * 2, shown, kept) == 0;
    }

    // How far the row of the terminal moved sideways in the next screen's, the least distance
    // where it did by several; 0 where it did not. Four cells of the next row, not all alike,
    // are looked for in the terminal's: the first such (which a move left keeps) and the last
    // (which a move right keeps).
    int sideways_distance(const uint8_t* shown, const uint8_t* next) const {
        const int columns = m_shown.columns;
        const auto four_at = [&](int at) {
            uint64_t four = 0;
            std::memcpy(&four, next + at * 2, sizeof four);
            return four;
        };
        // Four cells alike, as blanks are, are found anywhere.
        const auto alike = [](uint64_t four) {
            return four == four_of(static_cast<uint16_t>(four));
        };
        int found = 0;
        const auto look_for = [&](int at) {
            const uint64_t four = four_at(at);
            for (int from = 0; from + 4 <= columns; ++from) {
                const int distance = from - at;
                if (distance != 0 && std::abs(distance) <= columns - shortest_kept_part &&
                    (found == 0 || std::abs(distance) < std::abs(found)) &&
                    std::memcmp(shown + from * 2, &four, sizeof four) == 0 &&
                    moved_sideways(shown, next, distance)) {
                    found = distance;
                }
            }
        };
        int first = 0;
        while (first + 4 <= columns && alike(four_at(first))) {
            ++first;
        }
        if (first + 4 > columns) {
            return 0;
        }
        look_for(first);
        int last = columns - 4;
        while (alike(four_at(last))) {
            --last;
        }
        if (last != first) {
            look_for(last);
        }
        return found;
    }

    // The scroll sideways of the rows about the first that changed and moved sideways, where the
    // terminal has one and it costs fewer bytes than drawing them.
    std::optional<Band> find_sideways(const Screen& shown, const RowSet& unknown,
                                      const RowSet& looked) {
        if (!m_capabilities.scroll_sideways) {
            return std::nullopt;
        }
        const int rows = m_shown.rows;
        int columns = 0;
        int row = looked.next(0, rows);
        for (; row < rows; row = looked.next(row + 1, rows)) {
            if (!unknown.contains(row) && !same(shown, row, row)) {
                columns = sideways_distance(cells_of(shown, row), cells_of(m_next, row));
                if (columns != 0) {
                    break;
                }
            }
        }
        if (columns == 0) {
            return std::nullopt;
        }
        const auto alike = [&](int at) {
            return !unknown.contains(at) &&
                   moved_sideways(cells_of(shown, at), cells_of(m_next, at), columns);
        };
        Band band{row, row, 0, columns};
        while (band.top > 0 && alike(band.top - 1)) {
            --band.top;
        }
        while (band.bottom + 1 < rows && alike(band.bottom + 1)) {
            ++band.bottom;
        }
        // The rows at its ends that are the same in both need no move.
        while (band.top < row && same(shown, band.top, band.top)) {
            ++band.top;
        }
        while (band.bottom > row && same(shown, band.bottom, band.bottom)) {
            --band.bottom;
        }
        if (band.top == band.bottom) {
            return std::nullopt; // a scroll region has two rows at least
        }
        const std::optional<uint8_t> attribute = erase_attribute(band.top);
        if (!attribute) {
            return std::nullopt;
        }
        const int brought_in = columns > 0 ? m_shown.columns - columns : 0;
        const int count = std::abs(columns);
        int before = 0;
        int after = scroll_bytes(band);
        for (int at = band.top; at <= band.bottom; ++at) {
            before += span_bytes(row_span(cells_of(shown, at), at), -1);
            const uint8_t* next = cells_of(m_next, at);
            int differing = 0;
            for (int column = brought_in; column < brought_in + count; ++column) {
                differing += next[column * 2] != ' ' || next[column * 2 + 1] != *attribute;
            }
            after += differing > 0 ? row_overhead + differing : 0;
        }
        if (after >= before) {
            return std::nullopt;
        }
        return band;
    }

    // The cells of the rows a scroll brings in, once erased with the pen of the first of them:
    // blanks of its erase attribute, or nullptr where no cell of video memory looks as they do.
    const uint8_t* erased_row(int row) {
        const std::optional<uint8_t> attribute = erase_attribute(row);
        if (!attribute) {
            return nullptr;
        }
        for (int column = 0; column < m_shown.columns; ++column) {
            m_erased[static_cast<size_t>(column) * 2] = ' ';
            m_erased[static_cast<size_t>(column) * 2 + 1] = *attribute;
        }
        return m_erased.data();
    }

    // The rows a scroll brings in: the first of them and how many.
    static int first_brought_in(const Band& band) {
        return band.lines > 0 ? band.bottom - band.lines + 1 : band.top;
    }

    // The rows a scroll moves sideways: their cells as the terminal moves them, those brought in
    // erased.
    void move_sideways(Screen& cells, const Band& band, uint8_t attribute) const {
        const int count = std::abs(band.columns);
        const auto kept = static_cast<size_t>(m_shown.columns - count) * 2;
        for (int row = band.top; row <= band.bottom; ++row) {
            uint8_t* at = cells.cells.data() + cells.offset(row, 0);
            int brought_in = 0;
            if (band.columns > 0) {
                std::memmove(at, at + count * 2, kept);
                brought_in = m_shown.columns - count;
            } else {
                std::memmove(at + count * 2, at, kept);
            }
            for (int column = brought_in; column < brought_in + count; ++column) {
                at[column * 2] = ' ';
                at[column * 2 + 1] = attribute;
            }
        }
    }

    // The bytes of the scroll with the colour change before it.
    int scroll_bytes(const Band& band) const {
        ByteCount count;
        const std::optional<uint8_t> attribute = erase_attribute(first_brought_in(band));
        if (attribute) {
            append_pen(count, m_state.pen, m_looks.pen(*attribute), m_capabilities);
        }
        int row = 0;
        int column = 0;
        append_scroll(count, band, m_capabilities, row, column);
        return static_cast<int>(count.size());
    }

    // Sends the scroll and moves the cells of what the terminal shows as it moves them.
    void make(std::string& out, const Band& band, ScrolledScreen& scrolled) {
        const int brought_in = first_brought_in(band);
        const std::optional<uint8_t> attribute = erase_attribute(brought_in);
        if (attribute) {
            const Pen pen = m_looks.pen(*attribute);
            append_pen(out, m_state.pen, pen, m_capabilities);
            m_state.pen = pen;
        }
        const int cursor_row = m_state.row;
        const int cursor_column = m_state.column;
        append_scroll(out, band, m_capabilities, m_state.row, m_state.column);
        if (m_state.wrap_waits && m_state.row == cursor_row && m_state.column == cursor_column) {
            // Whether the scroll ended the wait is not known: nor is the cursor's place.
            m_state.row = -1;
            m_state.column = -1;
        }
        m_state.wrap_waits = false;
        scrolled.moved |= RowSet::between(band.top, band.bottom);
        Screen& cells = scrolled.cells;
        if (band.columns != 0) {
            move_sideways(cells, band, *attribute); // found only where the pen erases
            return;
        }
        const auto row_bytes = static_cast<size_t>(cells.row_bytes());
        const int count = std::abs(band.lines);
        const int moved_rows = band.bottom - band.top + 1 - count;
        const int to = band.lines > 0 ? band.top : band.top + count;
        const int from = band.lines > 0 ? band.top + count : band.top;
        std::memmove(cells.cells.data() + cells.offset(to, 0),
                     cells.cells.data() + cells.offset(from, 0),
                     row_bytes * static_cast<size_t>(moved_rows));
        // The rows of no known looks move with the others.
        RowSet unknown;
        for (int row = 0; row < m_shown.rows; ++row) {
            const bool in_band = row >= to && row < to + moved_rows;
            if (scrolled.unknown.contains(in_band ? row - to + from : row) &&
                (in_band || row < band.top || row > band.bottom)) {
                unknown.add(row);
            }
        }
        const uint8_t* erased = erased_row(brought_in);
        for (int row = brought_in; row < brought_in + count; ++row) {
            if (erased != nullptr) {
                std::memcpy(cells.cells.data() + cells.offset(row, 0), erased, shown_bytes());
            } else {
                unknown.add(row);
            }
        }
        scrolled.unknown = unknown;
    }

    const Screen& m_previous;
    const Screen& m_next;
    const TerminalCapabilities& m_capabilities;
    TerminalState& m_state;
    const ShownPart m_shown;
    const AttributeLooks m_looks;
    std::array<uint64_t, largest_screen.rows> m_shown_hashes;
    std::array<RowSpan, largest_screen.rows>
        m_spans; // of the rows looked at, cells -1 until weighed
    std::array<int, 2 * largest_screen.rows> m_votes;
    std::array<uint8_t, 2 * largest_screen.columns> m_erased;
};

} // namespace

std::optional<ScrolledScreen> scroll_terminal(std::string& out, const Screen& previous,
                                              const Screen& next, const RowSet& rows,
                                              const TerminalCapabilities& capabilities,
                                              TerminalState& state) {
    return Scroller(previous, next, capabilities, state).scroll(out, rows);
}

} // namespace pc
