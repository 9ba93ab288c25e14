#include "pc/screen_renderer.h"

#include <array>
#include <cstring>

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

// The bytes of the two controls that stand for one another here.
constexpr std::string_view save_cursor = "\x1B"
                                         "7"; // DECSC: the place and the pen
constexpr std::string_view restore_cursor = "\x1B"
                                            "8"; // DECRC

int digit_count(int value) {
    return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

void append_number(std::string& out, int value) {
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

// One parameter of a control sequence, with the separator before it unless it is the first.
void append_parameter(std::string& out, bool& first, int value) {
    if (!first) {
        out += ';';
    }
    first = false;
    append_number(out, value);
}

void append_colour(std::string& out, bool& first, bool foreground, uint8_t colour,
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
void append_pen(std::string& out, const std::optional<Pen>& current, const Pen& next,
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

bool blank_glyph(uint8_t character) {
    return character == ' ' || character == 0x00 || character == 0xFF;
}

// Draws the changed cells of a screen. Each row to draw is planned first (its changed cells and
// whether its blank tail is erased); then the cells of the terminal's current pen are written,
// and after them the others in screen order, so that a typed character and the status field it
// changes cost one colour change, not two.
class Renderer {
  public:
    Renderer(const Screen& next, const TerminalCapabilities& capabilities, TerminalState& state,
             std::string& out)
        : m_next(next),
          m_capabilities(capabilities),
          m_state(state),
          m_out(out),
          m_coloured(!next.monochrome() && capabilities.colours != ColourDepth::Monochrome) {}

    void draw(const Screen* previous, RowSet rows) {
        m_previous = previous;
        for (int row = 0; row < screen_rows; ++row) {
            if ((rows >> row) & 1) {
                plan(row);
            }
        }
        if (m_plan_count > 0) {
            m_first_jump.reset();
            if (m_state.pen) {
                const uint16_t current = key_of(*m_state.pen);
                for (int i = 0; i < m_plan_count; ++i) {
                    write_row(m_plans[i], current, true);
                }
                for (int i = 0; i < m_plan_count; ++i) {
                    write_row(m_plans[i], current, false);
                }
            } else {
                for (int i = 0; i < m_plan_count; ++i) {
                    write_row(m_plans[i], no_pen_key, false);
                }
            }
            m_state.last_jump = m_first_jump;
        }
        place_cursor();
    }

  private:
    // The changed cells of a row, first to last, and the column from which its blank tail is
    // erased (screen_columns when it is written cell by cell).
    struct RowPlan {
        int row = 0;
        int first = 0;
        int last = 0;
        int erase_from = screen_columns;
    };

    const uint8_t* row_cells(const Screen& screen, int row) const {
        return screen.cells.data() + static_cast<size_t>(row) * row_bytes;
    }

    uint16_t cell_word(const uint8_t* cells, int column) const {
        return static_cast<uint16_t>(cells[column * 2] | cells[column * 2 + 1] << 8);
    }

    bool changed(int row, int column) const {
        if (m_previous == nullptr) {
            return true;
        }
        return cell_word(row_cells(*m_previous, row), column) !=
               cell_word(row_cells(m_next, row), column);
    }

    uint16_t key_at(int row, int column) const {
        return pen_key(m_next.attribute(row, column), m_coloured);
    }

    Pen pen_at(int row, int column) const {
        return pen_of(m_next.attribute(row, column), m_next.monochrome(), m_capabilities);
    }

    // Whether erasing with this pen leaves the cells a blank of it would show.
    bool erasable(const Pen& pen) const {
        return !pen.underline && !pen.reverse && (!pen.coloured || m_capabilities.background_erase);
    }

    int erase_bytes(int from, int last) const {
        if (m_capabilities.columns == screen_columns) {
            return 3; // EL to the end of the line, which is the end of the screen's row
        }
        return 3 + digit_count(last - from + 1); // ECH of the cells
    }

    void plan(int row) {
        const uint8_t* next = row_cells(m_next, row);
        RowPlan plan;
        plan.row = row;
        if (m_previous != nullptr) {
            const uint8_t* previous = row_cells(*m_previous, row);
            if (std::memcmp(previous, next, row_bytes) == 0) {
                return;
            }
            while (cell_word(previous, plan.first) == cell_word(next, plan.first)) {
                ++plan.first;
            }
            plan.last = screen_columns - 1;
            while (cell_word(previous, plan.last) == cell_word(next, plan.last)) {
                --plan.last;
            }
        } else {
            plan.last = screen_columns - 1;
        }
        // The blank tail in the attribute of the last cell.
        const uint8_t tail_attribute = next[row_bytes - 1];
        int tail = screen_columns;
        while (tail > 0 && next[tail * 2 - 1] == tail_attribute &&
               blank_glyph(next[tail * 2 - 2])) {
            --tail;
        }
        if (tail <= plan.last) {
            const int from = std::max(tail, plan.first);
            if (plan.last - from + 1 > erase_bytes(from, plan.last) &&
                erasable(pen_of(tail_attribute, m_next.monochrome(), m_capabilities))) {
                plan.erase_from = from;
            }
        }
        m_plans[m_plan_count++] = plan;
    }

    void write_row(const RowPlan& plan, uint16_t first_pass_key, bool first_pass) {
        const int end = std::min(plan.last + 1, plan.erase_from);
        for (int column = plan.first; column < end; ++column) {
            if (!changed(plan.row, column)) {
                continue;
            }
            const uint16_t key = key_at(plan.row, column);
            if ((key == first_pass_key) != first_pass) {
                continue;
            }
            reach(plan.row, column, key);
            put_glyph(plan.row, column);
        }
        if (plan.erase_from < screen_columns) {
            const uint16_t key = key_at(plan.row, plan.erase_from);
            if ((key == first_pass_key) == first_pass) {
                reach(plan.row, plan.erase_from, key);
                if (m_capabilities.columns == screen_columns) {
                    m_out += "\x1B[K";
                } else {
                    m_out += "\x1B[";
                    append_number(m_out, plan.last - plan.erase_from + 1);
                    m_out += 'X';
                }
            }
        }
    }

    // Brings the terminal's cursor to the cell and its pen to the cell's.
    void reach(int row, int column, uint16_t key) {
        const bool here = m_state.row == row && m_state.column == column;
        const bool pen_ok = m_state.pen && key_of(*m_state.pen) == key;
        if (here && pen_ok) {
            return;
        }
        const Pen pen = pen_at(row, column);
        const PenPlace place{row, column, pen};
        if (m_state.saved && *m_state.saved == place && !(pen_ok && move_bytes(row, column) <= 2)) {
            m_out += restore_cursor;
            m_state.row = row;
            m_state.column = column;
            m_state.pen = pen;
            return;
        }
        bool jumped = false;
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
        if (jumped && !m_first_jump) {
            m_first_jump = place;
            // The last update began its jumps here too: from now on two bytes bring the terminal
            // back.
            if (m_state.last_jump == place && m_state.saved != place) {
                m_out += save_cursor;
                m_state.saved = place;
            }
        }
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
        for (int c = m_state.column; c < column; ++c) {
            put_glyph(row, c);
        }
        return true;
    }

    std::string_view glyph(int row, int column) const {
        if (!m_coloured && (m_next.attribute(row, column) & 0x77) == 0) {
            return " "; // the monochrome attributes that show nothing
        }
        return cp437_utf8(m_next.character(row, column));
    }

    void put_glyph(int row, int column) {
        m_out += glyph(row, column);
        m_state.row = row;
        m_state.column = column + 1;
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
        return std::min(jump, relative_move_bytes(row, column));
    }

    int relative_move_bytes(int row, int column) const {
        return relative_move(row, column, nullptr);
    }

    // A move that is shorter than a jump; false when there is none.
    bool append_relative_move(int row, int column) {
        if (m_state.row < 0 || relative_move_bytes(row, column) >= jump_bytes(row, column)) {
            return false;
        }
        relative_move(row, column, &m_out);
        return true;
    }

    // The shortest move from the terminal's cursor by rows and columns: line feeds (the
    // terminal's output is not post-processed, so LF keeps the column) or CUD and CUU, then CR,
    // CUF, CUB or CHA. Appends it to out unless that is nullptr; returns its bytes.
    int relative_move(int row, int column, std::string* out) const {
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
        const int down = row - m_state.row;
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
        const int from = m_state.column;
        if (column == from) {
            return bytes;
        }
        if (column == 0) {
            if (out != nullptr) {
                *out += '\r';
            }
            return bytes + 1;
        }
        const int forward = column > from ? column - from : 0;
        const int backward = column < from ? from - column : 0;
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
        if (!cursor.visible()) {
            if (m_state.cursor != CursorLook::Hidden) {
                m_out += "\x1B[?25l";
                m_state.cursor = CursorLook::Hidden;
            }
            return;
        }
        if (m_state.row != cursor.row || m_state.column != cursor.column) {
            if (!append_relative_move(cursor.row, cursor.column)) {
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
    std::array<RowPlan, screen_rows> m_plans;
    int m_plan_count = 0;
    std::optional<PenPlace> m_first_jump;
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
                   const TerminalCapabilities& capabilities, TerminalState& state, RowSet rows) {
    const bool full = previous == nullptr || previous->mode != next.mode;
    if (full) {
        // A synchronised update where the terminal knows it; the rest of a larger terminal is
        // cleared to its own colours.
        out += "\x1B[?2026h\x1B[0m\x1B[2J";
        state.pen.reset();
        state.row = -1;
        state.column = -1;
        state.last_jump.reset();
        previous = nullptr;
        rows = all_rows;
    }
    Renderer(next, capabilities, state, out).draw(previous, rows);
    if (full) {
        out += "\x1B[?2026l";
    }
}

std::string render_screen(const Screen* previous, const Screen& next,
                          const TerminalCapabilities& capabilities, TerminalState& state,
                          RowSet rows) {
    std::string out;
    render_screen(out, previous, next, capabilities, state, rows);
    return out;
}

} // namespace pc
