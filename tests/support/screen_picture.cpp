#include "screen_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "pc/cp437.h"

namespace tarn::testing {

namespace {

// A picture's rows read into code page 437 bytes, with the cursor where a '^' marked it.
struct ParsedPicture {
    std::vector<std::string_view> rows; // as written, less the margin
    std::vector<std::string_view> attribute_rows;
    std::vector<std::string> cells; // one byte a cell, a row each
    std::vector<std::string> attribute_letters;
    std::optional<CursorPlace> cursor; // on the screen, whether marked or given apart
    bool cursor_marked = false;        // by a '^' in the rows
    std::string fault;                 // why the picture cannot be compared
};

// The next code point of a UTF-8 text, or nothing when the bytes are not UTF-8.
std::optional<char32_t> next_code_point(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    char32_t code_point = lead;
    if (lead >= 0xF0 || (lead >= 0x80 && lead < 0xC0)) {
        return std::nullopt;
    }
    if (lead >= 0xE0) {
        length = 3;
        code_point = lead & 0x0F;
    } else if (lead >= 0xC0) {
        length = 2;
        code_point = lead & 0x1F;
    }
    if (i + length > text.size()) {
        return std::nullopt;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto follow = static_cast<unsigned char>(text[i + k]);
        if ((follow & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code_point = code_point << 6 | (follow & 0x3F);
    }
    i += length;
    return code_point;
}

// A cell of 00h, which the table shows as a blank, is written as this sign; a blank is 20h.
constexpr char32_t zero_cell = U'\u2400';

// The byte whose glyph in the table is the code point.
std::optional<uint8_t> cp437_byte(char32_t code_point) {
    if (code_point == zero_cell) {
        return 0x00;
    }
    for (int byte = 1; byte < 256; ++byte) {
        if (pc::cp437_unicode[byte] == code_point) {
            return static_cast<uint8_t>(byte);
        }
    }
    return std::nullopt;
}

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*Xh", digits, value);
    return text;
}

std::string code_point_text(char32_t code_point) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code_point));
    return text;
}

// The rows of a picture's text: one line, or the lines between the first and the last less the
// margin that the last line sets.
std::optional<std::vector<std::string_view>> rows_of(std::string_view text, const char* what,
                                                     std::string& fault) {
    std::vector<std::string_view> lines;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (lines.size() == 1) {
        return lines;
    }
    const auto blank = [](std::string_view line) {
        return line.find_first_not_of(' ') == std::string_view::npos;
    };
    if (!blank(lines.front()) || !blank(lines.back())) {
        fault = std::string("the ") + what +
                " text has rows on the line of R\"( or of )\", where no margin can be read";
        return std::nullopt;
    }
    const size_t margin = lines.back().size();
    std::vector<std::string_view> rows(lines.begin() + 1, lines.end() - 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() < margin || !blank(rows[r].substr(0, margin))) {
            fault = std::string(what) + " row " + std::to_string(r) +
                    " does not reach the margin of the closing line";
            return std::nullopt;
        }
        rows[r].remove_prefix(margin);
    }
    return rows;
}

// The row without its '|', or a fault.
std::optional<std::string_view> row_body(std::string_view row, const char* what, size_t index,
                                         std::string& fault) {
    if (row.empty() || row.back() != '|') {
        fault = std::string(what) + " row " + std::to_string(index) + " does not end with '|'";
        return std::nullopt;
    }
    return row.substr(0, row.size() - 1);
}

ParsedPicture parse(const Picture& picture) {
    ParsedPicture parsed;
    parsed.cursor = picture.cursor;
    if (picture.rows.empty()) {
        parsed.fault = "the picture has no rows";
        return parsed;
    }
    const std::optional<std::vector<std::string_view>> rows =
        rows_of(picture.rows, "picture", parsed.fault);
    if (!rows) {
        return parsed;
    }
    parsed.rows = *rows;
    for (size_t r = 0; r < parsed.rows.size(); ++r) {
        const std::optional<std::string_view> body =
            row_body(parsed.rows[r], "picture", r, parsed.fault);
        if (!body) {
            return parsed;
        }
        std::string cells;
        for (size_t i = 0; i < body->size();) {
            const std::optional<char32_t> code_point = next_code_point(*body, i);
            if (!code_point) {
                parsed.fault = "picture row " + std::to_string(r) + " is not UTF-8";
                return parsed;
            }
            if (*code_point == U'^' && !picture.cursor) {
                if (parsed.cursor_marked) {
                    parsed.fault = "the picture marks the cursor twice; give it apart with "
                                   ".cursor where a caret is to be shown";
                    return parsed;
                }
                parsed.cursor_marked = true;
                parsed.cursor = CursorPlace{picture.row + static_cast<int>(r),
                                            picture.column + static_cast<int>(cells.size())};
                continue;
            }
            const std::optional<uint8_t> byte = cp437_byte(*code_point);
            if (!byte) {
                parsed.fault = "picture row " + std::to_string(r) + " holds " +
                               code_point_text(*code_point) + ", which code page 437 has not";
                return parsed;
            }
            cells += static_cast<char>(*byte);
        }
        parsed.cells.push_back(std::move(cells));
    }
    if (parsed.cells.empty()) {
        parsed.fault = "the picture has no rows between its first and its last line";
        return parsed;
    }
    const size_t width = parsed.cells.front().size();
    for (size_t r = 0; r < parsed.cells.size(); ++r) {
        if (parsed.cells[r].size() != width) {
            parsed.fault = "picture row " + std::to_string(r) + " is " +
                           std::to_string(parsed.cells[r].size()) + " cells wide, row 0 " +
                           std::to_string(width);
            return parsed;
        }
    }
    if (picture.row < 0 || picture.column < 0 ||
        picture.row + static_cast<int>(parsed.cells.size()) > pc::screen_rows ||
        picture.column + static_cast<int>(width) > pc::screen_columns) {
        parsed.fault = "the picture does not fit on the screen at row " +
                       std::to_string(picture.row) + ", column " + std::to_string(picture.column);
        return parsed;
    }
    if (picture.attributes.empty()) {
        return parsed;
    }
    const std::optional<std::vector<std::string_view>> attribute_rows =
        rows_of(picture.attributes, "attribute", parsed.fault);
    if (!attribute_rows) {
        return parsed;
    }
    parsed.attribute_rows = *attribute_rows;
    if (parsed.attribute_rows.size() != parsed.cells.size()) {
        parsed.fault = "the attribute grid has " + std::to_string(parsed.attribute_rows.size()) +
                       " rows, the picture " + std::to_string(parsed.cells.size());
        return parsed;
    }
    for (size_t r = 0; r < parsed.attribute_rows.size(); ++r) {
        const std::optional<std::string_view> body =
            row_body(parsed.attribute_rows[r], "attribute", r, parsed.fault);
        if (!body) {
            return parsed;
        }
        if (body->size() != width) {
            parsed.fault = "attribute row " + std::to_string(r) + " is " +
                           std::to_string(body->size()) + " letters wide, the picture " +
                           std::to_string(width);
            return parsed;
        }
        for (const char letter : *body) {
            const bool known = std::any_of(picture.legend.begin(), picture.legend.end(),
                                           [&](const Shade& s) { return s.letter == letter; });
            if (!known) {
                parsed.fault = std::string("the legend has no letter '") + letter + "'";
                return parsed;
            }
        }
        parsed.attribute_letters.emplace_back(*body);
    }
    return parsed;
}

uint8_t attribute_of(const std::vector<Shade>& legend, char letter) {
    for (const Shade& s : legend) {
        if (s.letter == letter) {
            return s.attribute;
        }
    }
    return 0;
}

std::string glyph(uint8_t byte) {
    if (byte == 0x00) {
        return "\u2400";
    }
    const char16_t code_point = pc::cp437_unicode[byte];
    std::string out;
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
    return out;
}

bool cursor_matches(const pc::Cursor& actual, const CursorPlace& wanted) {
    if (wanted.hidden) {
        return actual.row == pc::screen_rows;
    }
    return actual.row == wanted.row && actual.column == wanted.column;
}

std::string place_text(int row, int column) {
    return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

std::string cursor_text(const CursorPlace& place) {
    return place.hidden ? "hidden (row 25)" : place_text(place.row, place.column);
}

// One line of text and its width in cells, for the two columns of the failure message.
struct Line {
    std::string text;
    size_t width = 0;
};

void add_glyph(Line& line, const std::string& text) {
    line.text += text;
    ++line.width;
}

std::string side_by_side(const std::vector<Line>& left, const std::vector<Line>& right,
                         const std::vector<bool>& differs) {
    size_t width = 6; // "screen"
    for (const Line& line : left) {
        width = std::max(width, line.width);
    }
    std::string out = "  screen" + std::string(width - 6, ' ') + "     picture\n";
    for (size_t i = 0; i < left.size(); ++i) {
        out += "  " + left[i].text + std::string(width - left[i].width, ' ');
        out += differs[i] ? "  *  " : "     ";
        out += right[i].text + "\n";
    }
    return out;
}

// The picture's own rows, as the test wrote them.
std::vector<Line> written_rows(const std::vector<std::string_view>& rows) {
    std::vector<Line> lines;
    for (const std::string_view row : rows) {
        Line line;
        line.text = std::string(row);
        for (size_t i = 0; i < row.size();) {
            if (!next_code_point(row, i)) {
                ++i;
            }
            ++line.width;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

std::string picture_text(std::string_view cp437) {
    std::string text;
    for (const char byte : cp437) {
        text += glyph(static_cast<uint8_t>(byte));
    }
    return text;
}

std::string repeated_rows(int count, std::string_view row) {
    std::string text = "\n";
    for (int r = 0; r < count; ++r) {
        text += std::string(row) + "\n";
    }
    return text;
}

void expect_screen(const pc::Screen& screen, const char* file, int line, const Picture& picture) {
    const ParsedPicture parsed = parse(picture);
    if (!parsed.fault.empty()) {
        ADD_FAILURE_AT(file, line) << "malformed picture: " << parsed.fault;
        return;
    }
    const int height = static_cast<int>(parsed.cells.size());
    const int width = static_cast<int>(parsed.cells.front().size());
    const bool check_attributes = !parsed.attribute_letters.empty();

    std::vector<Line> screen_rows;
    std::vector<Line> screen_attributes;
    std::vector<bool> rows_differ;
    std::vector<bool> attributes_differ;
    std::vector<std::string> unknown_attributes;
    bool same = true;
    for (int r = 0; r < height; ++r) {
        const int row = picture.row + r;
        Line cells;
        Line letters;
        bool row_differs = false;
        bool row_attributes_differ = false;
        for (int c = 0; c <= width; ++c) {
            const int column = picture.column + c;
            if (parsed.cursor_marked && screen.cursor.row == row &&
                screen.cursor.column == column) {
                add_glyph(cells, "^");
            }
            if (c == width) {
                break;
            }
            const uint8_t character = screen.character(row, column);
            add_glyph(cells, glyph(character));
            row_differs |= character != static_cast<uint8_t>(parsed.cells[r][c]);
            if (check_attributes) {
                const uint8_t attribute = screen.attribute(row, column);
                const char wanted = parsed.attribute_letters[r][c];
                row_attributes_differ |= attribute != attribute_of(picture.legend, wanted);
                char letter = '?';
                for (const Shade& s : picture.legend) {
                    if (s.attribute == attribute) {
                        letter = s.letter;
                        break;
                    }
                }
                if (letter == '?') {
                    unknown_attributes.push_back(place_text(row, column) + ": " +
                                                 hex(attribute, 2));
                }
                add_glyph(letters, std::string(1, letter));
            }
        }
        add_glyph(cells, "|");
        add_glyph(letters, "|");
        same &= !row_differs && !row_attributes_differ;
        screen_rows.push_back(std::move(cells));
        rows_differ.push_back(row_differs);
        if (check_attributes) {
            screen_attributes.push_back(std::move(letters));
            attributes_differ.push_back(row_attributes_differ);
        }
    }
    const bool cursor_differs = parsed.cursor && !cursor_matches(screen.cursor, *parsed.cursor);
    if (same && !cursor_differs) {
        return;
    }
    if (cursor_differs && parsed.cursor_marked) {
        for (int r = 0; r < height; ++r) {
            const int row = picture.row + r;
            rows_differ[r] =
                rows_differ[r] || screen.cursor.row == row || parsed.cursor->row == row;
        }
    }

    std::string message = "the screen from " + place_text(picture.row, picture.column) +
                          " differs from the picture (rows that differ are marked *)\n";
    message += side_by_side(screen_rows, written_rows(parsed.rows), rows_differ);
    if (check_attributes) {
        message += "attributes:\n";
        message +=
            side_by_side(screen_attributes, written_rows(parsed.attribute_rows), attributes_differ);
        if (!unknown_attributes.empty()) {
            message += "attributes the legend has no letter for (shown as ?):";
            const size_t shown = std::min<size_t>(unknown_attributes.size(), 8);
            for (size_t i = 0; i < shown; ++i) {
                message += (i == 0 ? " " : "; ") + unknown_attributes[i];
            }
            message += unknown_attributes.size() > shown ? "; ...\n" : "\n";
        }
    }
    if (cursor_differs) {
        const pc::Cursor& at = screen.cursor;
        const CursorPlace actual{at.row, at.column, at.row >= pc::screen_rows};
        message +=
            "cursor: the screen's is at " +
            (actual.hidden ? "row " + std::to_string(at.row) + " (hidden)" : cursor_text(actual)) +
            ", the picture's at " + cursor_text(*parsed.cursor) + "\n";
    }
    ADD_FAILURE_AT(file, line) << message;
}

} // namespace tarn::testing
