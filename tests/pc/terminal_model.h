// A small model of a terminal for the renderer's tests: it applies cursor moves, SGR, screen
// clears and UTF-8 text to a grid, so a test can compare what two byte streams leave on screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pc::test {

// apply() splits a byte stream into control sequences for control() and characters for put(),
// which work on one cursor and one pen. These stay between calls, so streams applied in turn add
// up as on a real terminal. Each call must hold whole sequences and whole UTF-8 characters, since
// no part is kept for the next.
class TerminalModel {
  public:
    // The pen number has a meaning only in the model that gave it, so == suits cells of one model;
    // shows_the_same_as() compares two models.
    struct Cell {
        uint32_t glyph = ' '; // the UTF-8 bytes, first byte lowest
        int pen = 0;          // the SGR state, as a number given by pen_name()
        bool operator==(const Cell&) const = default;
    };

    TerminalModel(int rows = 25, int columns = 80)
        : m_rows(rows), m_columns(columns), m_cells(static_cast<size_t>(rows * columns)) {}

    void apply(std::string_view bytes) {
        size_t i = 0;
        while (i < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                size_t end = i + 2;
                // A sequence ends at its first byte from 40h to 7Eh. The search starts after the
                // bracket, which lies in that range itself. ESC [2;76H gives the parameters 2;76
                // and the final byte H.
                while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) {
                    ++end;
                }
                control(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end + 1;
                continue;
            }
            // The first byte tells the length: E2h is below F0h but not below E0h, so the
            // character has 3 bytes. E2 95 94 is then packed as 9495E2h.
            size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            uint32_t glyph = 0;
            for (size_t k = 0; k < length && i + k < bytes.size(); ++k) {
                glyph |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + k])) << (8 * k);
            }
            put(glyph);
            i += length;
        }
    }

    const Cell& at(int row, int column) const {
        return m_cells[static_cast<size_t>(row * m_columns + column)];
    }
    // Unpacks each glyph from its lowest byte, so the text is UTF-8 again and offsets in it count
    // bytes, not columns.
    std::string row_text(int row) const {
        std::string text;
        for (int column = 0; column < m_columns; ++column) {
            for (uint32_t glyph = at(row, column).glyph; glyph != 0; glyph >>= 8) {
                text += static_cast<char>(glyph & 0xFF);
            }
        }
        return text;
    }
    // The SGR state of a pen number: flags bold, underline, blink, reverse, then the foreground
    // and background colours, comma-separated (",,,,," when nothing is set).
    const std::string& pen_name(int pen) const { return m_pens[static_cast<size_t>(pen)]; }
    int cursor_row() const { return m_row; }
    int cursor_column() const { return m_column; }
    bool cursor_visible() const { return m_cursor_visible; }
    int cursor_style() const { return m_cursor_style; }
    // Whether both show the same glyphs with the same colours and attributes.
    bool shows_the_same_as(const TerminalModel& other) const {
        if (m_cells.size() != other.m_cells.size()) {
            return false;
        }
        // Each model numbers its pens in the order it meets them, so the names are compared, not
        // the numbers. The cursor is left to the caller.
        for (size_t i = 0; i < m_cells.size(); ++i) {
            if (m_cells[i].glyph != other.m_cells[i].glyph ||
                pen_name(m_cells[i].pen) != other.pen_name(other.m_cells[i].pen)) {
                return false;
            }
        }
        return true;
    }

  private:
    void put(uint32_t glyph) {
        // The wrap waits for the next character: after column 79 is written m_column is 80, and a
        // move that comes first prevents the wrap. On the last row the text starts that row again,
        // without scrolling.
        if (m_column >= m_columns) {
            m_column = 0;
            m_row = std::min(m_row + 1, m_rows - 1);
        }
        Cell& cell = m_cells[static_cast<size_t>(m_row * m_columns + m_column)];
        cell.glyph = glyph;
        cell.pen = m_pen;
        ++m_column;
    }

    void control(std::string_view parameters, char final_byte) {
        if (final_byte == 'H') {
            // Moves count from 1 and the model from 0, and a missing number means 1: 2;76 is row
            // 1, column 75, and 6 alone is row 5, column 0.
            const size_t semicolon = parameters.find(';');
            m_row = number(parameters.substr(0, semicolon), 1) - 1;
            m_column = semicolon == std::string_view::npos
                           ? 0
                           : number(parameters.substr(semicolon + 1), 1) - 1;
        } else if (final_byte == 'J' && parameters == "2") {
            // The blanks take the current pen, and the cursor stays where it is.
            for (Cell& cell : m_cells) {
                cell = Cell{' ', m_pen};
            }
        } else if (final_byte == 'm') {
            apply_sgr(parameters);
            m_pen = pen_number(m_sgr.name());
        } else if (final_byte == 'q') {
            m_cursor_style = number(parameters.substr(0, parameters.find(' ')), 0);
        } else if (final_byte == 'h' && parameters == "?25") {
            m_cursor_visible = true;
        } else if (final_byte == 'l' && parameters == "?25") {
            m_cursor_visible = false;
        }
    }

    int pen_number(const std::string& name) {
        // The next free number is offered and kept only if the name is new, when the name goes to
        // that same index in m_pens. A state reached by different sequences therefore has one
        // number.
        const auto [entry, added] = m_pen_numbers.emplace(name, static_cast<int>(m_pens.size()));
        if (added) {
            m_pens.push_back(name);
        }
        return entry->second;
    }

    // What SGR has set: flags and the last colour of each kind.
    struct Sgr {
        std::string flags[4]; // bold, underline, blink, reverse
        std::string foreground;
        std::string background;
        std::string name() const {
            return flags[0] + "," + flags[1] + "," + flags[2] + "," + flags[3] + "," + foreground +
                   "," + background;
        }
    };

    void apply_sgr(std::string_view list) {
        std::vector<std::string> items;
        size_t start = 0;
        // The <= lets an empty list give one empty item, which reads as 0, so ESC [m resets.
        while (start <= list.size()) {
            const size_t end = list.find(';', start);
            items.emplace_back(list.substr(start, end - start));
            if (end == std::string_view::npos) {
                break;
            }
            start = end + 1;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            const int code = number(items[i], 0);
            if (code == 0) {
                m_sgr = Sgr{};
            } else if (code == 1 || code == 4 || code == 5 || code == 7) {
                m_sgr.flags[code == 1 ? 0 : code == 4 ? 1 : code == 5 ? 2 : 3] = items[i];
            } else if ((code == 38 || code == 48) && i + 4 < items.size()) {
                (code == 38 ? m_sgr.foreground : m_sgr.background) =
                    items[i] + ":" + items[i + 2] + ":" + items[i + 3] + ":" + items[i + 4];
                // Steps over the colour's parts: in 38;2;170;85;0 the last 0 would otherwise be
                // taken as a reset.
                i += 4;
            } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
                m_sgr.foreground = items[i];
            } else if (code >= 40 && code <= 47) {
                m_sgr.background = items[i];
            }
        }
    }

    // Characters other than digits are passed over. The value for an empty text is the caller's: 1
    // for a move, 0 for SGR.
    static int number(std::string_view text, int absent) {
        if (text.empty()) {
            return absent;
        }
        int value = 0;
        for (const char c : text) {
            if (c >= '0' && c <= '9') {
                value = value * 10 + (c - '0');
            }
        }
        return value;
    }

    int m_rows;
    int m_columns;
    std::vector<Cell> m_cells;
    int m_row = 0;
    int m_column = 0;
    Sgr m_sgr;
    std::vector<std::string> m_pens{Sgr{}.name()}; // every SGR state met, numbered
    // Must agree with m_pens: the state with nothing set is number 0, which new cells and m_pen
    // start with.
    std::unordered_map<std::string, int> m_pen_numbers{{Sgr{}.name(), 0}};
    int m_pen = 0; // the current one
    bool m_cursor_visible = true;
    int m_cursor_style = 0;
};

} // namespace pc::test
