// A small model of a terminal for the renderer's tests and fuzzer: it applies text in UTF-8, the
// cursor moves (CUP, CUU, CUD, CUF, CUB, CHA, CR, LF, BS), SGR, the erases (ED 2, EL 0 and 2, ECH),
// the saved cursor (DECSC, DECRC), the scrolls (the scroll region DECSTBM, line feed and reverse
// index at its margins, SU, SD, IL, DL, and SL and SR, which move the region's rows sideways) and
// the cursor's shape and visibility to a grid, as xterm does,
// and tells what each cell looks like, so that a test can compare what byte streams leave on the
// screen with each other or with video memory.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pc/character_cells.h"
#include "pc/cp437.h"
#include "pc/utf8.h"
#include "terminal/screen_renderer.h"

namespace pc::test {

// A colour as SGR sets it: the terminal's own, one of the 16 ANSI colours, or 24-bit.
namespace colour {
inline constexpr uint32_t own = 0;
constexpr uint32_t ansi(int index) {
    return 0x01000000u | static_cast<uint32_t>(index);
}
constexpr uint32_t rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return 0x02000000u | static_cast<uint32_t>(red << 16 | green << 8 | blue);
}
// Where a reverse cell shows the terminal's own colours swapped.
inline constexpr uint32_t own_foreground = 0x03000000u;
inline constexpr uint32_t own_background = 0x04000000u;
} // namespace colour

// The SGR state of a cell.
struct Style {
    uint32_t foreground = colour::own;
    uint32_t background = colour::own;
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Style&) const = default;
};

// What a cell shows: its glyph in its ink on its paper with the marks that can be seen. A blank
// shows only its paper (and an underline, in its ink).
struct Look {
    uint32_t glyph = ' '; // the UTF-8 bytes, first byte lowest; 0: the second half of a wide one
    uint32_t mark = 0;    // a combining mark's UTF-8 bytes over the glyph
    uint32_t ink = 0;
    uint32_t paper = colour::own_background;
    bool bold = false;
    bool underline = false;
    bool blink = false;
    bool operator==(const Look&) const = default;
};

inline Look look_of(uint32_t glyph, const Style& style) {
    Look look;
    look.glyph = glyph;
    uint32_t ink = style.foreground == colour::own ? colour::own_foreground : style.foreground;
    uint32_t paper = style.background == colour::own ? colour::own_background : style.background;
    if (style.reverse) {
        std::swap(ink, paper);
    }
    look.paper = paper;
    look.underline = style.underline;
    if (glyph != ' ' || style.underline) {
        look.ink = ink;
    }
    if (glyph != ' ') {
        look.bold = style.bold;
        look.blink = style.blink;
    }
    return look;
}

// The glyph of a byte as the model holds it.
inline uint32_t glyph_of(std::string_view utf8) {
    uint32_t glyph = 0;
    for (size_t k = 0; k < utf8.size(); ++k) {
        glyph |= static_cast<uint32_t>(static_cast<unsigned char>(utf8[k])) << (8 * k);
    }
    return glyph;
}

// What a cell of video memory must look like on a terminal of these capabilities: an oracle of
// its own, written from the colour rules rather than from the renderer.
inline Look expected_glyph_look(uint32_t glyph, uint8_t attribute, bool monochrome_screen,
                                const TerminalCapabilities& capabilities) {
    static constexpr uint8_t cga_to_ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    static constexpr uint8_t levels[4] = {0x00, 0x55, 0xAA, 0xFF};
    const auto cga_rgb = [](int colour) {
        // The CGA palette: two bits of intensity per component, brown's green halved.
        const int bright = colour >= 8 ? 1 : 0;
        const auto level = [&](int bit) { return levels[((colour >> bit) & 1) * 2 + bright]; };
        const uint8_t green = colour == 6 ? levels[1] : level(1);
        return colour::rgb(level(2), green, level(0));
    };
    Style style;
    style.blink = (attribute & 0x80) != 0;
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    if (!monochrome_screen && capabilities.colours != ColourDepth::Monochrome) {
        if (capabilities.colours == ColourDepth::TrueColour) {
            style.foreground = cga_rgb(foreground);
            style.background = cga_rgb(background);
        } else {
            const bool bright = foreground >= 8;
            style.bold = bright && capabilities.bright_by_bold;
            style.foreground = colour::ansi(cga_to_ansi[foreground & 7] +
                                            (bright && !capabilities.bright_by_bold ? 8 : 0));
            style.background = colour::ansi(cga_to_ansi[background]);
        }
        return look_of(glyph, style);
    }
    const int ink = attribute & 0x07;
    style.bold = (attribute & 0x08) != 0;
    if (ink == 0 && background == 0) {
        glyph = ' ';
    } else if (ink == 0) {
        style.reverse = true;
    } else if (ink == 1 && background == 0) {
        style.underline = true;
    }
    return look_of(glyph, style);
}

inline Look expected_look(uint8_t character, uint8_t attribute, bool monochrome_screen,
                          const TerminalCapabilities& capabilities) {
    return expected_glyph_look(glyph_of(cp437_utf8(character)), attribute, monochrome_screen,
                               capabilities);
}

// The same for a cell of a screen, its Unicode plane included: a character two cells wide shows
// in both where its second half follows in the same attribute on the terminal (the second then
// holds no glyph of its own), else its first half as the stand-in and its second as a blank; a
// combining mark stands over a blank.
inline Look expected_cell_look(const Screen& screen, int row, int column,
                               const TerminalCapabilities& capabilities) {
    const uint8_t attribute = screen.attribute(row, column);
    const char32_t unicode = screen.unicode_at(row, column);
    const bool monochrome = screen.monochrome();
    if (unicode == 0) {
        return expected_look(screen.character(row, column), attribute, monochrome, capabilities);
    }
    const int columns = std::min(screen.columns(), capabilities.columns);
    const auto whole_pair = [&](int first) {
        return first + 1 < columns && screen.unicode_at(row, first + 1) == right_half &&
               screen.attribute(row, first + 1) == screen.attribute(row, first) &&
               character_cells(screen.unicode_at(row, first)) == 2;
    };
    if (unicode == right_half) {
        const bool covered = column > 0 && whole_pair(column - 1);
        return expected_glyph_look(covered ? 0 : ' ', attribute, monochrome, capabilities);
    }
    if (character_cells(unicode) == 2 && !whole_pair(column)) {
        return expected_look(invisible_stand_in, attribute, monochrome, capabilities);
    }
    std::string utf8;
    append_utf8(unicode, utf8);
    if (character_kind(unicode) != CharacterKind::Combining) {
        return expected_glyph_look(glyph_of(utf8), attribute, monochrome, capabilities);
    }
    Look look = expected_glyph_look(' ', attribute, monochrome, capabilities);
    // An attribute that hides the glyph hides the mark too.
    if (expected_glyph_look('A', attribute, monochrome, capabilities).glyph != ' ') {
        look.mark = glyph_of(utf8);
    }
    return look;
}

class TerminalModel {
  public:
    struct Cell {
        uint32_t glyph = ' ';
        Style style;
        Look look; // of the glyph and the style, kept with them
        bool operator==(const Cell&) const = default;
    };

    // background_erase: an erase fills with the current background colour (xterm's bce);
    // otherwise with the terminal's own.
    explicit TerminalModel(int rows = 25, int columns = 80, bool background_erase = true)
        : m_rows(rows),
          m_columns(columns),
          m_background_erase(background_erase),
          m_cells(static_cast<size_t>(rows * columns)),
          m_touched(static_cast<size_t>(rows), 1) {}

    void apply(std::string_view bytes) {
        size_t i = 0;
        while (i < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                // The parameters, up to the final byte.
                Parameters parameters;
                int value = -1;
                size_t end = i + 2;
                for (; end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E); ++end) {
                    const char p = bytes[end];
                    if (p >= '0' && p <= '9') {
                        value = (value < 0 ? 0 : value * 10) + (p - '0');
                    } else if (p == ';') {
                        parameters.add(value);
                        value = -1;
                    } else if (end == i + 2 && (p == '?' || p == '>' || p == '<')) {
                        parameters.prefix = p;
                    } else if (p >= 0x20 && p <= 0x2F) {
                        parameters.intermediate = p;
                    }
                }
                if (end == bytes.size()) {
                    return;
                }
                parameters.add(value);
                control(parameters, bytes[end]);
                i = end + 1;
                continue;
            }
            if (c == 0x1B && i + 1 < bytes.size()) {
                escape(bytes[i + 1]);
                i += 2;
                continue;
            }
            if (c == '\r') {
                m_column = 0;
                m_wrap_pending = false;
                ++i;
                continue;
            }
            if (c == '\b') {
                move_to(m_row, m_column - 1);
                ++i;
                continue;
            }
            if (c == '\n') {
                line_feed();
                m_wrap_pending = false;
                ++i;
                continue;
            }
            if (c < 0x20 || c == 0x7F) {
                ++i; // the bell and the other controls draw nothing
                continue;
            }
            const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            const std::string_view character = bytes.substr(i, std::min(length, bytes.size() - i));
            const Utf8Character decoded = decode_utf8(character);
            const char32_t code_point = decoded.status == Utf8Character::Status::Complete
                                            ? decoded.code_point
                                            : char32_t{' '};
            if (character_kind(code_point) == CharacterKind::Combining && code_point >= 0x80) {
                combine(glyph_of(character));
            } else {
                put(glyph_of(character), static_cast<int>(character_cells(code_point)));
            }
            i += length;
        }
    }

    const Cell& at(int row, int column) const {
        return m_cells[static_cast<size_t>(row * m_columns + column)];
    }
    const Look& look(int row, int column) const { return at(row, column).look; }
    // Every cell, row by row.
    const std::vector<Cell>& cells() const { return m_cells; }
    int columns() const { return m_columns; }
    std::string row_text(int row) const {
        std::string text;
        for (int column = 0; column < m_columns; ++column) {
            for (uint32_t glyph = at(row, column).glyph; glyph != 0; glyph >>= 8) {
                text += static_cast<char>(glyph & 0xFF);
            }
        }
        return text;
    }
    // Whether a glyph or an erase reached the row since the last forget_touches(), or since the
    // model was made: what a caller that compares rows needs to look at again.
    bool touched(int row) const { return m_touched[static_cast<size_t>(row)] != 0; }
    void forget_touches() { std::fill(m_touched.begin(), m_touched.end(), 0); }
    int cursor_row() const { return m_row; }
    int cursor_column() const { return m_column; }
    bool cursor_visible() const { return m_cursor_visible; }
    int cursor_style() const { return m_cursor_style; }
    // Whether both show the same glyphs with the same colours and marks.
    bool shows_the_same_as(const TerminalModel& other) const {
        if (m_cells.size() != other.m_cells.size()) {
            return false;
        }
        for (int row = 0; row < m_rows; ++row) {
            for (int column = 0; column < m_columns; ++column) {
                if (!(look(row, column) == other.look(row, column))) {
                    return false;
                }
            }
        }
        return true;
    }

  private:
    Cell& cell_at(int row, int column) {
        return m_cells[static_cast<size_t>(row * m_columns + column)];
    }

    // A glyph one or two columns wide at the cursor. As a terminal does, writing over either half
    // of a wide glyph blanks the other half.
    void put(uint32_t glyph, int width) {
        if (m_wrap_pending) {
            m_column = 0;
            line_feed();
            m_wrap_pending = false;
        }
        m_touched[static_cast<size_t>(m_row)] = 1;
        const auto blank_half = [&](int column) {
            Cell& half = cell_at(m_row, column);
            half = Cell{' ', half.style, look_of(' ', half.style)};
        };
        for (int k = 0; k < width && m_column + k < m_columns; ++k) {
            const int column = m_column + k;
            if (cell_at(m_row, column).glyph == 0 && column > 0) {
                blank_half(column - 1);
            }
            if (column + 1 < m_columns && cell_at(m_row, column + 1).glyph == 0) {
                blank_half(column + 1);
            }
        }
        cell_at(m_row, m_column) = Cell{glyph, m_style, look_of(glyph, m_style)};
        if (width == 2 && m_column + 1 < m_columns) {
            ++m_column;
            cell_at(m_row, m_column) = Cell{0, m_style, look_of(0, m_style)};
        }
        if (m_column == m_columns - 1) {
            m_wrap_pending = true;
        } else {
            ++m_column;
        }
    }

    // A combining mark goes over the glyph before the cursor.
    void combine(uint32_t mark) {
        const int column = m_wrap_pending ? m_column : m_column - 1;
        if (column >= 0) {
            Cell& cell = cell_at(m_row, column);
            cell.look.mark = mark;
        }
    }

    // Down a row; at the scroll region's bottom margin its rows scroll up instead.
    void line_feed() {
        if (m_row == m_bottom) {
            scroll_rows(m_top, m_bottom, 1);
        } else if (m_row < m_rows - 1) {
            ++m_row;
        }
    }

    void reverse_index() {
        if (m_row == m_top) {
            scroll_rows(m_top, m_bottom, -1);
        } else if (m_row > 0) {
            --m_row;
        }
        m_wrap_pending = false;
    }

    // The rows from top to bottom moved up by `lines` (down where below 0), those brought in
    // erased.
    void scroll_rows(int top, int bottom, int lines) {
        const int count = std::min(std::abs(lines), bottom - top + 1);
        const auto row_at = [&](int row) { return m_cells.begin() + row * m_columns; };
        if (lines > 0) {
            std::copy(row_at(top + count), row_at(bottom + 1), row_at(top));
            std::fill(row_at(bottom + 1 - count), row_at(bottom + 1), erased());
        } else {
            std::copy_backward(row_at(top), row_at(bottom + 1 - count), row_at(bottom + 1));
            std::fill(row_at(top), row_at(top + count), erased());
        }
        std::fill(m_touched.begin() + top, m_touched.begin() + bottom + 1, 1);
    }

    // The region's rows moved left by `columns` (right where below 0), the columns brought in
    // erased.
    void scroll_sideways(int columns) {
        const int count = std::min(std::abs(columns), m_columns);
        for (int row = m_top; row <= m_bottom; ++row) {
            const auto start = m_cells.begin() + row * m_columns;
            if (columns > 0) {
                std::copy(start + count, start + m_columns, start);
                std::fill(start + m_columns - count, start + m_columns, erased());
            } else {
                std::copy_backward(start, start + m_columns - count, start + m_columns);
                std::fill(start, start + count, erased());
            }
            m_touched[static_cast<size_t>(row)] = 1;
        }
    }

    Cell erased() const {
        Cell cell;
        if (m_background_erase) {
            cell.style.background = m_style.background;
        }
        cell.look = look_of(cell.glyph, cell.style);
        return cell;
    }

    void erase(int row, int from, int to) {
        to = std::min(to, m_columns);
        if (from >= to) {
            return;
        }
        m_touched[static_cast<size_t>(row)] = 1;
        const auto start = m_cells.begin() + row * m_columns;
        std::fill(start + from, start + to, erased());
    }

    // A cursor move: it stays on the screen and ends a pending wrap.
    void move_to(int row, int column) {
        m_row = std::clamp(row, 0, m_rows - 1);
        m_column = std::clamp(column, 0, m_columns - 1);
        m_wrap_pending = false;
    }

    void escape(char final_byte) {
        if (final_byte == 'D') {
            line_feed();
            m_wrap_pending = false;
        } else if (final_byte == 'M') {
            reverse_index();
        } else if (final_byte == '7') {
            m_saved = Saved{m_row, m_column, m_wrap_pending, m_style};
        } else if (final_byte == '8') {
            m_row = m_saved.row;
            m_column = m_saved.column;
            m_wrap_pending = m_saved.wrap_pending;
            m_style = m_saved.style;
        }
    }

    // The numbers of a control sequence, and the mark before them ('?' of the private ones).
    struct Parameters {
        int values[32] = {}; // -1 where a number was left out
        int count = 0;
        char prefix = 0;
        char intermediate = 0; // the byte between the numbers and the final one, as SL's space
        void add(int value) {
            if (count < 32) {
                values[count++] = value;
            }
        }
        int at(int index, int absent) const {
            return index < count && values[index] >= 0 ? values[index] : absent;
        }
    };

    void control(const Parameters& parameters, char final_byte) {
        const int first = parameters.at(0, 0);
        if (parameters.intermediate == ' ' && (final_byte == '@' || final_byte == 'A')) {
            scroll_sideways(final_byte == '@' ? std::max(first, 1) : -std::max(first, 1));
            return;
        }
        switch (final_byte) {
        case 'r': {
            const int top = std::max(parameters.at(0, 1), 1) - 1;
            const int bottom = std::min(parameters.at(1, m_rows), m_rows) - 1;
            if (top < bottom) {
                m_top = top;
                m_bottom = bottom;
                move_to(0, 0);
            }
            break;
        }
        case 'S':
            scroll_rows(m_top, m_bottom, std::max(first, 1));
            break;
        case 'T':
            scroll_rows(m_top, m_bottom, -std::max(first, 1));
            break;
        case 'L':
        case 'M':
            if (m_row >= m_top && m_row <= m_bottom) {
                scroll_rows(m_row, m_bottom,
                            final_byte == 'M' ? std::max(first, 1) : -std::max(first, 1));
                move_to(m_row, 0);
            }
            break;
        case 'H':
            move_to(std::max(parameters.at(0, 1), 1) - 1, std::max(parameters.at(1, 1), 1) - 1);
            break;
        case 'A':
            move_to(m_row - std::max(first, 1), m_column);
            break;
        case 'B':
            move_to(m_row + std::max(first, 1), m_column);
            break;
        case 'C':
            move_to(m_row, m_column + std::max(first, 1));
            break;
        case 'D':
            move_to(m_row, m_column - std::max(first, 1));
            break;
        case 'G':
            move_to(m_row, std::max(first, 1) - 1);
            break;
        case 'K':
            if (first == 0) {
                erase(m_row, m_column, m_columns);
            } else if (first == 2) {
                erase(m_row, 0, m_columns);
            }
            m_wrap_pending = false;
            break;
        case 'X':
            erase(m_row, m_column, m_column + std::max(first, 1));
            m_wrap_pending = false;
            break;
        case 'J':
            if (first == 2) {
                std::fill(m_cells.begin(), m_cells.end(), erased());
                std::fill(m_touched.begin(), m_touched.end(), 1);
            }
            break;
        case 'm':
            if (parameters.prefix == 0) {
                apply_sgr(parameters);
            }
            break;
        case 'q':
            m_cursor_style = first;
            break;
        case 'h':
        case 'l':
            if (parameters.prefix == '?' && parameters.count == 1 && first == 25) {
                m_cursor_visible = final_byte == 'h';
            }
            break;
        default:
            break;
        }
    }

    void apply_sgr(const Parameters& parameters) {
        const int count = parameters.count;
        for (int i = 0; i < count; ++i) {
            const int code = parameters.at(i, 0);
            if (code == 0) {
                m_style = Style{};
            } else if (code == 1) {
                m_style.bold = true;
            } else if (code == 4) {
                m_style.underline = true;
            } else if (code == 5) {
                m_style.blink = true;
            } else if (code == 7) {
                m_style.reverse = true;
            } else if ((code == 38 || code == 48) && i + 4 < count &&
                       parameters.at(i + 1, 0) == 2) {
                const uint32_t value = colour::rgb(static_cast<uint8_t>(parameters.at(i + 2, 0)),
                                                   static_cast<uint8_t>(parameters.at(i + 3, 0)),
                                                   static_cast<uint8_t>(parameters.at(i + 4, 0)));
                (code == 38 ? m_style.foreground : m_style.background) = value;
                i += 4;
            } else if (code >= 30 && code <= 37) {
                m_style.foreground = colour::ansi(code - 30);
            } else if (code >= 90 && code <= 97) {
                m_style.foreground = colour::ansi(code - 90 + 8);
            } else if (code >= 40 && code <= 47) {
                m_style.background = colour::ansi(code - 40);
            }
        }
    }

    struct Saved {
        int row = 0;
        int column = 0;
        bool wrap_pending = false;
        Style style;
    };

    int m_rows;
    int m_columns;
    int m_top = 0; // the scroll region's margins
    int m_bottom = m_rows - 1;
    bool m_background_erase;
    std::vector<Cell> m_cells;
    std::vector<uint8_t> m_touched; // by row
    int m_row = 0;
    int m_column = 0;
    bool m_wrap_pending = false; // the last column was written: the next glyph starts a new row
    Style m_style;
    Saved m_saved;
    bool m_cursor_visible = true;
    int m_cursor_style = 0;
};

} // namespace pc::test
