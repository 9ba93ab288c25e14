#include "terminal/screen_renderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "pc/cp437.h"

namespace pc {

namespace {

struct Rgb {
    uint8_t red, green, blue;
};

// clang-format off
// The CGA palette, in CGA order.
constexpr std::array<Rgb, 16> cga_palette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA}, // black blue green cyan
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA}, // red magenta brown grey
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF}, // the bright ones
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// clang-format on

// CGA colour order (blue, green, cyan, red...) to ANSI order (red, green, yellow, blue...).
constexpr std::array<uint8_t, 8> cga_to_ansi = {0, 4, 2, 6, 1, 5, 3, 7};

// Cells of the same pen that may be written again, unchanged, rather than moving over them.
constexpr int longest_rewritten_gap = 4;

// Backspaces move the cursor back by up to this many columns in fewer bytes than CUB.
constexpr int longest_backspaced_move = 3;

// The fewest cells a row must change in before erasing it whole and writing what is not blank
// may cost less than writing the cells that changed.
constexpr int shortest_row_erased_whole = 8;

// The bytes of the two controls that stand for one another here.
constexpr std::string_view save_cursor = "\x1B"
                                         "7"; // DECSC: the place and the pen
constexpr std::string_view restore_cursor = "\x1B"
                                            "8"; // DECRC

int digit_count(int value) {
    return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// Counts the bytes that would be appended, so that the cost of a choice is known before it is
// made.
struct ByteCount {
    size_t bytes = 0;
    void operator+=(char) { ++bytes; }
    void operator+=(std::string_view text) { bytes += text.size(); }
    size_t size() const { return bytes; }
    void resize(size_t size) { bytes = size; }
};

template <typename Out> void append_number(Out& out, int value) {
    if constexpr (std::is_same_v<Out, ByteCount>) {
        out.bytes += static_cast<size_t>(digit_count(value));
    } else {
        char digits[12];
        int length = 0;
        do {
            digits[length++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (length > 0) {
            out += digits[--length];
        }
    }
}

// One parameter of a control sequence, with the separator before it unless it is the first.
template <typename Out> void append_parameter(Out& out, bool& first, int value) {
    if (!first) {
        out += ';';
    }
    first = false;
    append_number(out, value);
}

template <typename Out>
void append_colour(Out& out, bool& first, bool foreground, uint8_t colour,
                   const TerminalCapabilities& capabilities) {
    if (capabilities.colours == ColourDepth::TrueColour) {
        const Rgb& rgb = cga_palette[colour];
        append_parameter(out, first, foreground ? 38 : 48);
        append_parameter(out, first, 2);
        append_parameter(out, first, rgb.red);
        append_parameter(out, first, rgb.green);
        append_parameter(out, first, rgb.blue);
        return;
    }
    const int ansi = cga_to_ansi[colour & 7];
    if (!foreground) {
        append_parameter(out, first, 40 + ansi);
    } else if (colour >= 8 && !capabilities.bright_by_bold) {
        append_parameter(out, first, 90 + ansi);
    } else {
        append_parameter(out, first, 30 + ansi);
    }
}

// SGR from the terminal's pen to the new one: only what changed, or a reset and everything when
// an attribute has to be turned off.
template <typename Out>
void append_pen(Out& out, const std::optional<Pen>& current, const Pen& next,
                const TerminalCapabilities& capabilities) {
    if (current && *current == next) {
        return;
    }
    const bool reset = !current || current->coloured != next.coloured ||
                       (current->bold && !next.bold) || (current->underline && !next.underline) ||
                       (current->reverse && !next.reverse) || (current->blink && !next.blink);
    const size_t start = out.size();
    out += "\x1B[";
    bool first = true;
    if (reset) {
        append_parameter(out, first, 0);
    }
    const auto turned_on = [&](bool now, bool before) { return now && (reset || !before); };
    if (turned_on(next.bold, current && current->bold)) {
        append_parameter(out, first, 1);
    }
    if (turned_on(next.underline, current && current->underline)) {
        append_parameter(out, first, 4);
    }
    if (turned_on(next.blink, current && current->blink)) {
        append_parameter(out, first, 5);
    }
    if (turned_on(next.reverse, current && current->reverse)) {
        append_parameter(out, first, 7);
    }
    if (next.coloured) {
        if (reset || current->foreground != next.foreground) {
            append_colour(out, first, true, next.foreground, capabilities);
        }
        if (reset || current->background != next.background) {
            append_colour(out, first, false, next.background, capabilities);
        }
    }
    if (first) {
        out.resize(start); // the pens differ only in what this terminal does not show
    } else {
        out += 'm';
    }
}

// The monochrome adapter's looks of an attribute, as a number; on a colour screen the attribute
// itself is the number, as every attribute there has a pen of its own.
uint16_t pen_key(uint8_t attribute, bool coloured) {
    if (coloured) {
        return attribute;
    }
    const uint8_t foreground = attribute & 0x07;
    const uint8_t background = (attribute >> 4) & 0x07;
    const uint16_t blink = (attribute & 0x80) != 0 ? 0x10 : 0;
    if (foreground == 0 && background == 0) {
        return 0x100 | blink | 0x08; // hidden
    }
    const uint16_t bold = (attribute & 0x08) != 0 ? 0x01 : 0;
    if (foreground == 0) {
        return 0x100 | blink | bold | 0x04; // reverse
    }
    if (foreground == 1 && background == 0) {
        return 0x100 | blink | bold | 0x02; // underline
    }
    return 0x100 | blink | bold;
}

// The characters whose glyph is a blank.
constexpr std::array<bool, 256> blank_glyphs = [] {
    std::array<bool, 256> blank{};
    blank[' '] = blank[0x00] = blank[0xFF] = true;
    return blank;
}();

// No pen has it: the key of a terminal whose pen is not known.
constexpr uint16_t no_pen_key = 0x200;

uint16_t key_of(const Pen& pen) {
    if (pen.coloured) {
        return static_cast<uint16_t>(pen.foreground | pen.background << 4 | (pen.blink ? 0x80 : 0));
    }
    return static_cast<uint16_t>(0x100 | (pen.blink ? 0x10 : 0) | (pen.hidden ? 0x08 : 0) |
                                 (pen.reverse ? 0x04 : 0) | (pen.underline ? 0x02 : 0) |
                                 (pen.bold ? 0x01 : 0));
}

// Draws the changed cells of a screen. Each row to draw is planned first: the cells to write and
// how the row is erased, either its blank tail or, where that costs fewer bytes, the whole row
// before anything is written on it, so that only what differs from an erased row is written and
// runs of blanks (the indentation of a text) are moved over. Then the cells of the terminal's
// current pen are written, and after them the others in screen order, so that a typed character
// and the status field it changes cost one colour change, not two.
class Renderer {
  public:
    Renderer(const Screen& next, const TerminalCapabilities& capabilities, TerminalState& state,
             std::string& out)
        : m_next(next),
          m_capabilities(capabilities),
          m_state(state),
          m_out(out),
          m_coloured(!next.monochrome() && capabilities.colours != ColourDepth::Monochrome),
          m_rows(std::min(next.rows(), capabilities.rows)),
          m_columns(std::min(next.columns(), capabilities.columns)),
          m_to_edge(next.columns() >= capabilities.columns) {}

    void draw(const Screen* previous, const RowSet& rows) {
        m_previous = previous;
        for (int row = rows.next(0, m_rows); row < m_rows; row = rows.next(row + 1, m_rows)) {
            plan(row);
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

    // How a row is brought up to date: the cells that differ from what the terminal shows (once
    // the row is erased, where it is erased whole), from first to last, are written, and the
    // blank tail from erase_from is erased. (No member initializers: an update keeps a table of
    // them that is not filled before each is planned.)
    struct RowPlan {
        int row;
        int first;
        int last;                // before first: nothing to write
        int erase_from;          // the row's width: no tail erased
        bool erase_whole;        // EL 2 (ECH on a wider terminal) before anything else
        uint8_t erase_attribute; // the attribute whose pen erases
        Columns cells;           // the cells written
    };

    const uint8_t* row_cells(const Screen& screen, int row) const {
        return screen.cells.data() + static_cast<size_t>(row) * screen.row_bytes();
    }

    uint16_t cell_word(const uint8_t* cells, int column) const {
        return static_cast<uint16_t>(cells[column * 2] | cells[column * 2 + 1] << 8);
    }

    // The cells from the column on, four at once, for the scans along a row.
    static uint64_t four_cells(const uint8_t* cells, int column) {
        uint64_t value = 0;
        std::memcpy(&value, cells + column * 2, sizeof value);
        return value;
    }

    // Whether the cell shows no glyph: a blank, or on the monochrome adapter an attribute that
    // shows nothing.
    bool blank_cell(const uint8_t* cells, int column) const {
        return blank_glyphs[cells[column * 2]] ||
               (!m_coloured && (cells[column * 2 + 1] & 0x77) == 0);
    }

    // What a blank of the attribute shows, as a number: its background colour on a colour
    // screen; on the monochrome one its underline or reverse, or nothing (0).
    uint16_t blank_look(uint8_t attribute) const {
        return m_coloured ? (attribute >> 4) & 0x07 : pen_key(attribute, false) & 0x06;
    }

    // Whether erasing with the attribute's pen leaves what a blank of it shows.
    bool erasable(uint8_t attribute) const {
        return m_coloured ? m_capabilities.background_erase : blank_look(attribute) == 0;
    }

    // Whether the cell shows what erasing with the attribute's pen leaves.
    bool looks_erased(const uint8_t* cells, int column, uint8_t erase_attribute) const {
        return blank_cell(cells, column) &&
               blank_look(cells[column * 2 + 1]) == blank_look(erase_attribute);
    }

    uint16_t key_at(int row, int column) const {
        return pen_key(m_next.attribute(row, column), m_coloured);
    }

    int erase_bytes(int from, int last) const {
        if (m_to_edge) {
            return 3; // EL to the end of the line, which is the end of the screen's row
        }
        return 3 + digit_count(last - from + 1); // ECH of the cells
    }

    void plan(int row) {
        const uint8_t* next = row_cells(m_next, row);
        RowPlan by_cells{row, 0, m_columns - 1, m_columns, false, 0, {}};
        if (m_previous != nullptr) {
            const uint8_t* previous = row_cells(*m_previous, row);
            if (std::memcmp(previous, next, static_cast<size_t>(m_columns) * 2) == 0) {
                return;
            }
            // The rows differ somewhere, so these stop within them.
            while (by_cells.first + 8 <= m_columns &&
                   four_cells(previous, by_cells.first) == four_cells(next, by_cells.first) &&
                   four_cells(previous, by_cells.first + 4) ==
                       four_cells(next, by_cells.first + 4)) {
                by_cells.first += 8;
            }
            while (by_cells.first + 4 <= m_columns &&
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
        const uint8_t tail_attribute = next[m_columns * 2 - 1];
        if (erasable(tail_attribute) && blank_cell(next, m_columns - 1) &&
            looks_erased(next, by_cells.last, tail_attribute)) {
            const uint16_t last_word = cell_word(next, m_columns - 1);
            const uint64_t four_last = last_word * 0x0001'0001'0001'0001u;
            int tail = m_columns;
            while (tail - 4 >= by_cells.first && four_cells(next, tail - 4) == four_last) {
                tail -= 4;
            }
            while (tail > by_cells.first && (cell_word(next, tail - 1) == last_word ||
                                             looks_erased(next, tail - 1, tail_attribute))) {
                --tail;
            }
            if (tail <= by_cells.last &&
                by_cells.last - tail + 1 > erase_bytes(tail, by_cells.last)) {
                by_cells.erase_from = tail;
                by_cells.erase_attribute = tail_attribute;
                // Every pen of the tail's background erases alike: the one of the cell before
                // it is likely the terminal's by then.
                if (tail > 0 && blank_look(next[tail * 2 - 1]) == blank_look(tail_attribute)) {
                    by_cells.erase_attribute = next[tail * 2 - 1];
                }
            }
        }
        const uint8_t* previous = m_previous ? row_cells(*m_previous, row) : nullptr;
        const int end = std::min(by_cells.last + 1, by_cells.erase_from);
        for (int c = by_cells.first; c < end; ++c) {
            if (previous == nullptr || cell_word(previous, c) != cell_word(next, c)) {
                by_cells.cells.add(c);
            }
        }
        if (by_cells.last - by_cells.first + 1 >= shortest_row_erased_whole) {
            erase_whole_if_shorter(by_cells);
        }
        m_plans[m_plan_count++] = by_cells;
    }

    // What a way of writing a row costs, as its cells are walked through from left to right:
    // the moves to the cells it writes (onto the row as if by a move to the column) and between
    // them, their glyphs and their colour changes after the first.
    struct CostWalk {
        int bytes = 0;
        int column = -1; // where the cursor stands, once it is on the row
        int pen = -1;    // the attribute of the terminal's pen, once it is known
    };

    void walk_to(CostWalk& walk, int row, int column, uint8_t attribute) const {
        if (walk.column < 0) {
            walk.bytes += column == 0 ? 1 : 3 + digit_count(column + 1);
        } else if (column > walk.column) {
            walk.bytes += std::min(forward_bytes(column - walk.column),
                                   rewrite_bytes(row, walk.column, column));
        }
        if (walk.pen >= 0 && attribute != walk.pen &&
            pen_key(static_cast<uint8_t>(walk.pen), m_coloured) != pen_key(attribute, m_coloured)) {
            walk.bytes += pen_change_bytes(static_cast<uint8_t>(walk.pen), attribute);
        }
        walk.pen = attribute;
    }

    void walk_cell(CostWalk& walk, int row, int column, uint8_t attribute) const {
        if (column != walk.column || attribute != walk.pen) {
            walk_to(walk, row, column, attribute);
        }
        walk.bytes += static_cast<int>(glyph(row, column).size());
        walk.column = column + 1;
    }

    // Turns the plan into one that erases the row whole first, with the pen of its last blank,
    // where that pen erases and the bytes are fewer. The walk along the erased row stops as soon
    // as it costs as much as the plan.
    void erase_whole_if_shorter(RowPlan& plan) const {
        const uint8_t* next = row_cells(m_next, plan.row);
        int blank = m_columns - 1;
        while (blank >= 0 && !blank_cell(next, blank)) {
            --blank;
        }
        if (blank < 0 || !erasable(next[blank * 2 + 1])) {
            return;
        }
        const uint8_t erase_attribute = next[blank * 2 + 1];
        const uint16_t erased = blank_look(erase_attribute);
        CostWalk by_cells;
        CostWalk whole;
        if (m_to_edge) {
            whole.bytes = 4; // EL 2, wherever the cursor is on the row
            whole.pen = erase_attribute;
        } else {
            walk_to(whole, plan.row, 0, erase_attribute);
            whole.bytes += 3 + digit_count(m_columns); // ECH of the row
            whole.column = 0;
        }
        for (int c = plan.cells.from(0, m_columns); c < m_columns;
             c = plan.cells.from(c + 1, m_columns)) {
            walk_cell(by_cells, plan.row, c, next[c * 2 + 1]);
        }
        if (plan.erase_from < m_columns) {
            walk_to(by_cells, plan.row, plan.erase_from, plan.erase_attribute);
            by_cells.bytes += erase_bytes(plan.erase_from, plan.last);
        }
        RowPlan erased_first{plan.row, m_columns, -1, m_columns, true, erase_attribute, {}};
        for (int c = 0; c < m_columns && whole.bytes < by_cells.bytes; ++c) {
            const uint8_t attribute = next[c * 2 + 1];
            if (!blank_cell(next, c) || blank_look(attribute) != erased) {
                if (erased_first.first == m_columns && blank_look(attribute) == erased) {
                    // Every pen of the row's background erases alike: the first cell's is the
                    // one the terminal needs next.
                    erased_first.erase_attribute = attribute;
                    whole.pen = attribute;
                }
                walk_cell(whole, plan.row, c, attribute);
                erased_first.first = std::min(erased_first.first, c);
                erased_first.last = c;
                erased_first.cells.add(c);
            }
        }
        if (whole.bytes < by_cells.bytes) {
            plan = erased_first;
        }
    }

    static int forward_bytes(int cells) { return 3 + (cells > 1 ? digit_count(cells) : 0); }

    // The bytes of writing the cells from `from` up to `to` again, or more than a move when they
    // are too many or not all of the pen of the cell before them.
    int rewrite_bytes(int row, int from, int to) const {
        if (to - from > longest_rewritten_gap || from == 0) {
            return forward_bytes(to - from) + 1;
        }
        const uint16_t key = key_at(row, from - 1);
        int bytes = 0;
        for (int c = from; c < to; ++c) {
            if (key_at(row, c) != key) {
                return forward_bytes(to - from) + 1;
            }
            bytes += static_cast<int>(glyph(row, c).size());
        }
        return bytes;
    }

    Pen pen_at(uint8_t attribute) const {
        return pen_of(attribute, m_next.monochrome(), m_capabilities);
    }

    int pen_bytes(const std::optional<Pen>& from, const Pen& to) const {
        ByteCount count;
        append_pen(count, from, to, m_capabilities);
        return static_cast<int>(count.bytes);
    }

    // The bytes of the colour change between two attributes' pens, as the rows of one update
    // ask for the same few again and again.
    int pen_change_bytes(uint8_t from, uint8_t to) const {
        PenChange& known = m_pen_changes[(from ^ to * 5u) % m_pen_changes.size()];
        if (!known.bytes || known.from != from || known.to != to) {
            known = PenChange{from, to, pen_bytes(pen_at(from), pen_at(to))};
        }
        return *known.bytes;
    }

    // Writes the row's cells of this pass: in the first the cells of the terminal's pen, in the
    // second the others. A row erased whole is erased in the pass of its erasing pen; when that
    // is the second, the whole row is written there, after its erase.
    void write_row(const RowPlan& plan, uint16_t first_pass_key, bool first_pass) {
        const bool erase_in_first_pass =
            plan.erase_whole && pen_key(plan.erase_attribute, m_coloured) == first_pass_key;
        const bool whole_in_second_pass = plan.erase_whole && !erase_in_first_pass;
        if (first_pass && whole_in_second_pass) {
            return;
        }
        const uint8_t* next = row_cells(m_next, plan.row);
        const bool every_cell = whole_in_second_pass;
        // The first cell written in this pass from the column on.
        const auto next_in_pass = [&](int column) {
            for (column = plan.cells.from(column, m_columns); column < m_columns;
                 column = plan.cells.from(column + 1, m_columns)) {
                if (every_cell ||
                    (pen_key(next[column * 2 + 1], m_coloured) == first_pass_key) == first_pass) {
                    break;
                }
            }
            return column;
        };
        if (plan.erase_whole && erase_in_first_pass == first_pass) {
            erase_row(plan, next_in_pass(0));
        }
        for (int column = next_in_pass(0); column < m_columns;) {
            // The cell and those of its attribute that follow it, in one run.
            const uint8_t attribute = next[column * 2 + 1];
            int stop = column + 1;
            while (stop < m_columns && next[stop * 2 + 1] == attribute && plan.cells.has(stop)) {
                ++stop;
            }
            reach(plan.row, column, attribute);
            put_glyphs(plan.row, column, stop);
            column = next_in_pass(stop);
        }
        if (plan.erase_from < m_columns &&
            (pen_key(plan.erase_attribute, m_coloured) == first_pass_key) == first_pass) {
            reach(plan.row, plan.erase_from, plan.erase_attribute);
            if (m_to_edge) {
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
        if (!m_to_edge) {
            reach(plan.row, 0, plan.erase_attribute);
            m_out += "\x1B[";
            append_number(m_out, m_columns);
            m_out += 'X';
            return;
        }
        int column = first_written;
        if (column >= m_columns) {
            column = m_state.row >= 0 ? m_state.column : 0; // a line feed or two away
        }
        reach(plan.row, column, plan.erase_attribute);
        m_out += "\x1B[2K";
    }

    // Brings the terminal's cursor to the cell and its pen to the attribute's.
    void reach(int row, int column, uint8_t attribute) {
        const uint16_t key = pen_key(attribute, m_coloured);
        const bool here = m_state.row == row && m_state.column == column;
        const bool pen_ok = m_state.pen && key_of(*m_state.pen) == key;
        if (here && pen_ok) {
            return;
        }
        const Pen pen = pen_at(attribute);
        if (m_state.saved && m_state.saved->pen == pen) {
            // The saved cursor holds the pen: restoring it and moving from its place may be the
            // shorter way.
            const PenPlace& saved = *m_state.saved;
            const int directly =
                (here ? 0 : move_bytes(row, column)) + (pen_ok ? 0 : pen_bytes(m_state.pen, pen));
            if (directly > static_cast<int>(restore_cursor.size()) &&
                restore_bytes(row, column) < directly) {
                const bool moved = !(saved.row == row && saved.column == column);
                m_out += restore_cursor;
                relative_move(saved.row, saved.column, row, column, &m_out);
                m_state.row = row;
                m_state.column = column;
                m_state.pen = pen;
                if (moved) {
                    came_from_afar(PenPlace{row, column, pen});
                }
                return;
            }
        }
        bool jumped = false;
        if (!here && line_feeds_then_gap(row, column)) {
            m_out.append(static_cast<size_t>(row - m_state.row), '\n');
            m_state.row = row;
        }
        if (!here && !bridge_gap(row, column)) {
            if (!append_relative_move(row, column)) {
                append_jump(row, column);
                jumped = true;
            }
            m_state.row = row;
            m_state.column = column;
        }
        append_pen(m_out, m_state.pen, pen, m_capabilities);
        m_state.pen = pen;
        if (jumped) {
            came_from_afar(PenPlace{row, column, pen});
        }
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

    // Whether line feeds down to the row and then the cells between the cursor's column and the
    // cell written again are shorter than a move.
    bool line_feeds_then_gap(int row, int column) const {
        const int down = row - m_state.row;
        if (m_state.row < 0 || down <= 0 || down > 4 || column <= m_state.column ||
            column - m_state.column > longest_rewritten_gap || !m_state.pen) {
            return false;
        }
        const uint16_t current = key_of(*m_state.pen);
        int bytes = down;
        for (int c = m_state.column; c < column; ++c) {
            if (key_at(row, c) != current) {
                return false;
            }
            bytes += static_cast<int>(glyph(row, c).size());
        }
        return bytes < relative_move(m_state.row, m_state.column, row, column, nullptr);
    }

    // Writes the few unchanged cells between the terminal's cursor and the cell again when that
    // is shorter than a move: they must all be of the current pen.
    bool bridge_gap(int row, int column) {
        if (m_state.row != row || m_state.column < 0 || column < m_state.column ||
            column - m_state.column > longest_rewritten_gap || !m_state.pen) {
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
        if (glyph_bytes > static_cast<size_t>(move_bytes(row, column))) {
            return false;
        }
        put_glyphs(row, m_state.column, column);
        return true;
    }

    std::string_view glyph(int row, int column) const {
        if (!m_coloured && (m_next.attribute(row, column) & 0x77) == 0) {
            return " "; // the monochrome attributes that show nothing
        }
        return cp437_utf8(m_next.character(row, column));
    }

    // Writes the glyphs of the cells from `from` up to `to`, with the terminal's pen.
    void put_glyphs(int row, int from, int to) {
        for (int column = from; column < to; ++column) {
            m_out += glyph(row, column);
        }
        m_state.row = row;
        m_state.column = to;
        if (m_state.column >= m_capabilities.columns) {
            m_state.row = -1; // the terminal waits to wrap: where its cursor is depends on it
            m_state.column = -1;
        }
    }

    static int jump_bytes(int row, int column) {
        if (row == 0 && column == 0) {
            return 3;
        }
        return 3 + digit_count(row + 1) + (column > 0 ? 1 + digit_count(column + 1) : 0);
    }

    // The bytes of the shortest move from the terminal's cursor to the cell.
    int move_bytes(int row, int column) const {
        const int jump = jump_bytes(row, column);
        if (m_state.row < 0) {
            return jump;
        }
        return std::min(jump, relative_move(m_state.row, m_state.column, row, column, nullptr));
    }

    // A move that is shorter than a jump; false when there is none.
    bool append_relative_move(int row, int column) {
        if (m_state.row < 0) {
            return false;
        }
        const size_t start = m_out.size();
        if (relative_move(m_state.row, m_state.column, row, column, &m_out) >=
            jump_bytes(row, column)) {
            m_out.resize(start); // taken back: the jump is shorter
            return false;
        }
        return true;
    }

    // The shortest move from one cell to another by rows and columns: line feeds (the
    // terminal's output is not post-processed, so LF keeps the column) or CUD and CUU, then CR,
    // backspaces, CUF, CUB or CHA. Appends it to out unless that is nullptr; returns its bytes.
    static int relative_move(int from_row, int from_column, int row, int column, std::string* out) {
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

    void append_jump(int row, int column) {
        m_out += "\x1B[";
        if (row > 0 || column > 0) {
            append_number(m_out, row + 1);
        }
        if (column > 0) {
            m_out += ';';
            append_number(m_out, column + 1);
        }
        m_out += 'H';
    }

    void place_cursor() {
        const Cursor& cursor = m_next.cursor;
        if (cursor.row >= m_rows || cursor.column >= m_columns) {
            if (m_state.cursor != CursorLook::Hidden) {
                m_out += "\x1B[?25l";
                m_state.cursor = CursorLook::Hidden;
            }
            return;
        }
        if (m_state.row != cursor.row || m_state.column != cursor.column) {
            const std::optional<PenPlace>& saved = m_state.saved;
            const int directly = move_bytes(cursor.row, cursor.column);
            if (saved && directly > static_cast<int>(restore_cursor.size()) &&
                restore_bytes(cursor.row, cursor.column) < directly) {
                // The saved cursor stands nearer: its pen comes with it.
                m_out += restore_cursor;
                relative_move(saved->row, saved->column, cursor.row, cursor.column, &m_out);
                m_state.pen = saved->pen;
            } else if (!append_relative_move(cursor.row, cursor.column)) {
                append_jump(cursor.row, cursor.column);
            }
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
    const Screen* m_previous = nullptr;
    const TerminalCapabilities& m_capabilities;
    TerminalState& m_state;
    std::string& m_out;
    const bool m_coloured; // colours on a colour screen; else the monochrome attributes
    // The part of the screen the terminal shows, and whether its rows reach the terminal's right
    // edge (so that erasing to the end of a line erases no cell beyond them).
    const int m_rows;
    const int m_columns;
    const bool m_to_edge;
    std::array<RowPlan, largest_screen.rows> m_plans; // m_plan_count of them planned
    int m_plan_count = 0;
    std::optional<PenPlace> m_first_jump;
    struct PenChange {
        uint8_t from = 0;
        uint8_t to = 0;
        std::optional<int> bytes;
    };
    mutable std::array<PenChange, 16> m_pen_changes{};
};

} // namespace

Pen pen_of(uint8_t attribute, bool monochrome_screen, const TerminalCapabilities& capabilities) {
    Pen pen;
    const uint8_t foreground = attribute & 0x07;
    const uint8_t background = (attribute >> 4) & 0x07;
    pen.blink = (attribute & 0x80) != 0;
    if (!monochrome_screen && capabilities.colours != ColourDepth::Monochrome) {
        pen.foreground = attribute & 0x0F;
        pen.background = background;
        pen.bold = capabilities.colours == ColourDepth::Ansi16 && capabilities.bright_by_bold &&
                   pen.foreground >= 8;
        return pen;
    }
    // The monochrome adapter: bit 3 is intensity, 70h reverse, 01h underline, 00h nothing.
    pen.coloured = false;
    pen.foreground = 7;
    pen.bold = (attribute & 0x08) != 0;
    if (foreground == 0 && background == 0) {
        pen.hidden = true;
        pen.bold = false;
    } else if (foreground == 0) {
        pen.reverse = true;
    } else if (foreground == 1 && background == 0) {
        pen.underline = true;
    }
    return pen;
}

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
        state.last_jump.reset();
        previous = nullptr;
    }
    Renderer(next, capabilities, state, out).draw(previous, full ? RowSet::all() : rows);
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
