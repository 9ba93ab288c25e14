// A small model of a terminal for the renderer's tests: it applies cursor moves, SGR, screen
// clears and UTF-8 text to a grid, so a test can compare what two byte streams leave on screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc::test {

class TerminalModel {
  public:
    struct Cell {
        std::string glyph = " ";
        std::string sgr; // every SGR parameter in force since the last reset, in order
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
                while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) {
                    ++end;
                }
                control(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end + 1;
                continue;
            }
            size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            put(std::string(bytes.substr(i, length)));
            i += length;
        }
    }

    const Cell& at(int row, int column) const {
        return m_cells[static_cast<size_t>(row * m_columns + column)];
    }
    std::string row_text(int row) const {
        std::string text;
        for (int column = 0; column < m_columns; ++column) {
            text += at(row, column).glyph;
        }
        return text;
    }
    int cursor_row() const { return m_row; }
    int cursor_column() const { return m_column; }
    bool cursor_visible() const { return m_cursor_visible; }
    int cursor_style() const { return m_cursor_style; }
    const std::vector<Cell>& cells() const { return m_cells; }

  private:
    void put(std::string glyph) {
        if (m_column >= m_columns) {
            m_column = 0;
            m_row = std::min(m_row + 1, m_rows - 1);
        }
        Cell& cell = m_cells[static_cast<size_t>(m_row * m_columns + m_column)];
        cell.glyph = std::move(glyph);
        cell.sgr = canonical(m_sgr);
        ++m_column;
    }

    void control(std::string_view parameters, char final_byte) {
        if (final_byte == 'H') {
            const size_t semicolon = parameters.find(';');
            m_row = number(parameters.substr(0, semicolon), 1) - 1;
            m_column = semicolon == std::string_view::npos
                           ? 0
                           : number(parameters.substr(semicolon + 1), 1) - 1;
        } else if (final_byte == 'J' && parameters == "2") {
            for (Cell& cell : m_cells) {
                cell = Cell{" ", canonical(m_sgr)};
            }
        } else if (final_byte == 'm') {
            // Keep the parameters since the last reset: the same state compares equal.
            std::string list(parameters);
            if (list.empty() || list == "0") {
                m_sgr.clear();
                return;
            }
            if (list.rfind("0;", 0) == 0) {
                m_sgr.clear();
                list = list.substr(2);
            }
            m_sgr = m_sgr.empty() ? list : m_sgr + ";" + list;
        } else if (final_byte == 'q') {
            m_cursor_style = number(parameters.substr(0, parameters.find(' ')), 0);
        } else if (final_byte == 'h' && parameters == "?25") {
            m_cursor_visible = true;
        } else if (final_byte == 'l' && parameters == "?25") {
            m_cursor_visible = false;
        }
    }

    // The SGR state as flags and the last colour of each kind.
    static std::string canonical(const std::string& list) {
        std::vector<std::string> items;
        size_t start = 0;
        while (start <= list.size()) {
            const size_t end = list.find(';', start);
            items.push_back(list.substr(start, end - start));
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        std::string flags[4]; // bold, underline, blink, reverse
        std::string foreground, background;
        for (size_t i = 0; i < items.size(); ++i) {
            const int code = number(items[i], 0);
            if (code == 1 || code == 4 || code == 5 || code == 7) {
                flags[code == 1 ? 0 : code == 4 ? 1 : code == 5 ? 2 : 3] = items[i];
            } else if ((code == 38 || code == 48) && i + 4 < items.size()) {
                (code == 38 ? foreground : background) =
                    items[i] + ":" + items[i + 2] + ":" + items[i + 3] + ":" + items[i + 4];
                i += 4;
            } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
                foreground = items[i];
            } else if (code >= 40 && code <= 47) {
                background = items[i];
            }
        }
        return flags[0] + "," + flags[1] + "," + flags[2] + "," + flags[3] + "," + foreground +
               "," + background;
    }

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
    std::string m_sgr; // the SGR parameters since the last reset
    bool m_cursor_visible = true;
    int m_cursor_style = 0;
};

} // namespace pc::test
