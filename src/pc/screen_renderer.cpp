#include "pc/screen_renderer.h"

#include <array>
#include <vector>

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

void append_parameter(std::string& parameters, int value) {
    if (!parameters.empty()) {
        parameters += ';';
    }
    append_number(parameters, value);
}

void append_colour(std::string& parameters, bool foreground, uint8_t colour,
                   const TerminalCapabilities& capabilities) {
    if (capabilities.colours == ColourDepth::TrueColour) {
        const Rgb& rgb = cga_palette[colour];
        append_parameter(parameters, foreground ? 38 : 48);
        append_parameter(parameters, 2);
        append_parameter(parameters, rgb.red);
        append_parameter(parameters, rgb.green);
        append_parameter(parameters, rgb.blue);
        return;
    }
    const int ansi = cga_to_ansi[colour & 7];
    if (!foreground) {
        append_parameter(parameters, 40 + ansi);
    } else if (colour >= 8 && !capabilities.bright_by_bold) {
        append_parameter(parameters, 90 + ansi);
    } else {
        append_parameter(parameters, 30 + ansi);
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
    std::string parameters;
    if (reset) {
        parameters = "0";
    }
    const auto turned_on = [&](bool now, bool before) { return now && (reset || !before); };
    if (turned_on(next.bold, current && current->bold)) {
        append_parameter(parameters, 1);
    }
    if (turned_on(next.underline, current && current->underline)) {
        append_parameter(parameters, 4);
    }
    if (turned_on(next.blink, current && current->blink)) {
        append_parameter(parameters, 5);
    }
    if (turned_on(next.reverse, current && current->reverse)) {
        append_parameter(parameters, 7);
    }
    if (next.coloured) {
        if (reset || current->foreground != next.foreground) {
            append_colour(parameters, true, next.foreground, capabilities);
        }
        if (reset || current->background != next.background) {
            append_colour(parameters, false, next.background, capabilities);
        }
    }
    if (!parameters.empty()) {
        out += "\x1B[";
        out += parameters;
        out += 'm';
    }
}

void append_move(std::string& out, int row, int column) {
    out += "\x1B[";
    append_number(out, row + 1);
    if (column > 0) {
        out += ';';
        append_number(out, column + 1);
    }
    out += 'H';
}

class CellWriter {
  public:
    CellWriter(const Screen& screen, const TerminalCapabilities& capabilities, TerminalState& state,
               std::string& out)
        : m_screen(screen), m_capabilities(capabilities), m_state(state), m_out(out) {}

    Pen pen_at(int row, int column) const {
        return pen_of(m_screen.attribute(row, column), m_screen.monochrome(), m_capabilities);
    }

    void write(int row, int column) {
        const Pen pen = pen_at(row, column);
        if (m_state.row != row || m_state.column != column) {
            if (!bridge_gap(row, column)) {
                append_move(m_out, row, column);
            }
        }
        append_pen(m_out, m_state.pen, pen, m_capabilities);
        m_state.pen = pen;
        put_glyph(row, column, pen);
    }

  private:
    // Writes the few unchanged cells between the terminal's cursor and the cell again when that
    // is shorter than a move: they must all be of the current pen.
    bool bridge_gap(int row, int column) {
        if (m_state.row != row || m_state.column < 0 || column < m_state.column ||
            column - m_state.column > longest_rewritten_gap || !m_state.pen) {
            return false;
        }
        for (int c = m_state.column; c < column; ++c) {
            if (pen_at(row, c) != *m_state.pen) {
                return false;
            }
        }
        for (int c = m_state.column; c < column; ++c) {
            put_glyph(row, c, *m_state.pen);
        }
        return true;
    }

    void put_glyph(int row, int column, const Pen& pen) {
        m_out += pen.hidden ? std::string_view(" ") : cp437_utf8(m_screen.character(row, column));
        m_state.row = row;
        m_state.column = column + 1;
        if (m_state.column >= m_capabilities.columns) {
            m_state.row = -1; // the terminal waits to wrap: where its cursor is depends on it
            m_state.column = -1;
        }
    }

    const Screen& m_screen;
    const TerminalCapabilities& m_capabilities;
    TerminalState& m_state;
    std::string& m_out;
};

void append_cursor(std::string& out, const Cursor& cursor, TerminalState& state) {
    if (!cursor.visible()) {
        if (state.cursor != CursorLook::Hidden) {
            out += "\x1B[?25l";
            state.cursor = CursorLook::Hidden;
        }
        return;
    }
    if (state.row != cursor.row || state.column != cursor.column) {
        append_move(out, cursor.row, cursor.column);
        state.row = cursor.row;
        state.column = cursor.column;
    }
    const CursorLook look = cursor.block_shape() ? CursorLook::Block : CursorLook::Underline;
    if (state.cursor != look) {
        // DECSCUSR: 1 a blinking block, 3 a blinking underline, as the PC's cursor blinks.
        out += look == CursorLook::Block ? "\x1B[1 q" : "\x1B[3 q";
        if (state.cursor == CursorLook::Hidden || !state.cursor) {
            out += "\x1B[?25h";
        }
        state.cursor = look;
    }
}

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

std::string render_screen(const Screen* previous, const Screen& next,
                          const TerminalCapabilities& capabilities, TerminalState& state) {
    std::string out;
    const bool full = previous == nullptr || previous->mode != next.mode;
    std::vector<int> cells; // cell numbers (row * 80 + column) to draw, in order
    if (full) {
        // A synchronised update where the terminal knows it; the rest of a larger terminal is
        // cleared to its own colours.
        out += "\x1B[?2026h\x1B[0m\x1B[2J";
        state = TerminalState{std::nullopt, -1, -1, state.cursor};
        for (int cell = 0; cell < screen_rows * screen_columns; ++cell) {
            cells.push_back(cell);
        }
    } else {
        // Cells of the terminal's current pen first, then the others in screen order: a typed
        // character and the status field it changes cost one colour change, not two.
        std::vector<int> others;
        CellWriter probe(next, capabilities, state, out);
        for (int cell = 0; cell < screen_rows * screen_columns; ++cell) {
            const size_t offset = static_cast<size_t>(cell) * 2;
            if (previous->cells[offset] == next.cells[offset] &&
                previous->cells[offset + 1] == next.cells[offset + 1]) {
                continue;
            }
            const bool current_pen = state.pen && probe.pen_at(cell / screen_columns,
                                                               cell % screen_columns) == *state.pen;
            (current_pen ? cells : others).push_back(cell);
        }
        cells.insert(cells.end(), others.begin(), others.end());
    }
    CellWriter writer(next, capabilities, state, out);
    for (const int cell : cells) {
        writer.write(cell / screen_columns, cell % screen_columns);
    }
    append_cursor(out, next.cursor, state);
    if (full) {
        out += "\x1B[?2026l";
    }
    return out;
}

} // namespace pc
