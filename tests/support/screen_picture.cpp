/*
 * Turns a drawn picture into cells, reads the same region of a screen, and adds a test failure
 * showing both side by side when they differ. expect_screen runs the steps in order: parse fills a
 * ParsedPicture or its fault, fits holds the region against the screen's size, read_region
 * compares the cells, and failure_message writes the report. The later steps index rows and cells
 * without checks of their own, so a malformed picture has to be refused before them. The parsed
 * rows are views into the Picture's texts, which must therefore outlive the ParsedPicture.
 */
#include "screen_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "pc/character_cells.h"
#include "pc/cp437.h"

namespace tarn::testing {

namespace {

// A picture read into code page 437 bytes and attribute letters, with the cursor where a '^'
// marked it or where the picture gave it.
struct ParsedPicture {
    // The '|' and any '^' are still in these, so that the failure message can print the picture as
    // it was drawn.
    std::vector<std::string_view> rows; // as written, less the margin
    std::vector<std::string_view> attribute_rows;
    std::vector<std::vector<pc::VideoCell>> cells; // a row each
    // One letter a cell, without the '|'. Empty when the picture has no grid, which read_region
    // takes as leave to skip the attributes.
    std::vector<std::string> attribute_letters;
    std::optional<CursorPlace> cursor; // none: not checked
    // Decides whether read_region draws a '^' into the screen's rows too, so that both sides of
    // the report have the same form.
    bool cursor_marked = false;        // by a '^' in the rows
    std::string fault;                 // why the picture cannot be compared

    // Needs at least one row, since front() of an empty vector is undefined; read_cells refuses a
    // picture without rows before it asks for the width.
    size_t width() const { return cells.front().size(); }
};

// A cell of 00h, which the table shows as a blank, is written as this sign; a blank is 20h.
constexpr char32_t zero_cell = U'\u2400';
// The same sign as zero_cell: cp437_byte reads the one and glyph writes the other, so the two must
// change together.
constexpr std::string_view zero_cell_utf8 = "\u2400";
// FFh is the no-break space of the table; the terminal's form of it is a plain blank.
constexpr std::string_view no_break_space_utf8 = "\u00A0";

// The next code point of a UTF-8 text, or nothing when the bytes are not UTF-8.
std::optional<char32_t> next_code_point(std::string_view text, size_t& i) {
    // The index must lie inside the text. It moves only on success, so a caller that goes on after
    // a failure has to step past the byte itself, as written_rows does.
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    char32_t code_point = lead;
    // 80h to BFh only follow a lead byte, and a lead from F5h up would give a code point beyond
    // U+10FFFF.
    if (lead >= 0xF5 || (lead >= 0x80 && lead < 0xC0)) {
        return std::nullopt;
    }
    if (lead >= 0xF0) {
        length = 4;
        code_point = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = 3;
        code_point = lead & 0x0F;
    } else if (lead >= 0xC0) {
        length = 2;
        code_point = lead & 0x1F;
    }
    // A sequence cut off by the end of the text; without this check the loop below would read past
    // it.
    if (i + length > text.size()) {
        return std::nullopt;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto follow = static_cast<unsigned char>(text[i + k]);
        if ((follow & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each following byte adds six bits. For '═', E2h 95h 90h: the lead leaves 2h, then 2h <<
        // 6 | 15h is 95h, and 95h << 6 | 10h is 2550h.
        code_point = code_point << 6 | (follow & 0x3F);
    }
    i += length;
    return code_point;
}

// The byte whose glyph in the table is the code point; no look-alike stands in for another.
std::optional<uint8_t> cp437_byte(char32_t code_point) {
    // 00h is reached through its sign alone, as the loop starts at 1. In the loop the lowest byte
    // with a matching entry wins.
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

// A cell as a picture writes it.
std::string_view glyph(uint8_t byte) {
    // These two bytes do not go through pc::cp437_utf8, so that cp437_byte can read the result
    // back as the same byte: FFh as a plain blank would come back as 20h.
    if (byte == 0x00) {
        return zero_cell_utf8;
    }
    return byte == 0xFF ? no_break_space_utf8 : pc::cp437_utf8(byte);
}

// A cell of the Unicode plane as a picture writes it: the second cell of a wide character as
// nothing, its first having taken both columns.
std::string unicode_glyph(char32_t unicode) {
    std::string text;
    if (unicode != pc::right_half) {
        pc::append_utf8(unicode, text);
    }
    return text;
}

std::string hex_text(unsigned value, const char* format) {
    // Room for the longest result of the formats used here: "U+" and eight hex digits take 11
    // bytes with the terminator. The format must take exactly one unsigned value.
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string place_text(int row, int column) {
    return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

// The rows of a picture's text: one line, or the lines between the first and the last less the
// margin that the last line sets.
std::optional<std::vector<std::string_view>> rows_of(std::string_view text, const char* what,
                                                     std::string& fault) {
    std::vector<std::string_view> lines;
    // A text that ends in a line break gets an empty last line, which then sets a margin of 0. The
    // rows from repeated_rows come in this way.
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
    // An empty line counts as blank; a tab does not, so a margin made of tabs is refused.
    const auto blank = [](std::string_view line) {
        return line.find_first_not_of(' ') == std::string_view::npos;
    };
    if (!blank(lines.front()) || !blank(lines.back())) {
        fault = std::string("the ") + what +
                " text has rows on the line of R\"( or of )\", where no margin can be read";
        return std::nullopt;
    }
    const size_t margin = lines.back().size();
    // There are at least two lines here, so the range is valid. With exactly two, as in "\n  ", it
    // is empty, and read_cells reports that.
    std::vector<std::string_view> rows(lines.begin() + 1, lines.end() - 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        // The length is tested first: a short row of blanks would pass the second test, and
        // remove_prefix past the end of a view is undefined. With a margin of 2, " abc|" fails
        // because its second character is not a blank.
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
    // Only the last byte is taken as the mark; a '|' further left in the row stays a cell.
    if (row.empty() || row.back() != '|') {
        fault = std::string(what) + " row " + std::to_string(index) + " does not end with '|'";
        return std::nullopt;
    }
    return row.substr(0, row.size() - 1);
}

// The cells of one row; a '^' marks the cursor unless the picture gives it apart.
bool read_cell_row(const Picture& picture, size_t r, std::string_view body, ParsedPicture& parsed) {
    std::vector<pc::VideoCell> cells;
    for (size_t i = 0; i < body.size();) {
        const std::optional<char32_t> code_point = next_code_point(body, i);
        if (!code_point) {
            parsed.fault = "picture row " + std::to_string(r) + " is not UTF-8";
            return false;
        }
        // With .cursor given this branch is never taken, and the caret goes on to the code page
        // lookup as a cell.
        if (*code_point == U'^' && !picture.cursor) {
            if (parsed.cursor_marked) {
                parsed.fault = "the picture marks the cursor twice; give it apart with .cursor "
                               "where a caret is to be shown";
                return false;
            }
            parsed.cursor_marked = true;
            // The column comes from the cells read so far, not from the bytes. In "╒═^Find: |" at
            // column 10 two cells, six bytes long, stand before the mark, so the cursor is wanted
            // at column 12.
            parsed.cursor = CursorPlace{picture.row + static_cast<int>(r),
                                        picture.column + static_cast<int>(cells.size())};
            continue;
        }
        // The code page is tried first. Such a cell carries no character in the Unicode plane, and
        // read_region then expects the screen's plane to hold 0 there as well.
        if (const std::optional<uint8_t> byte = cp437_byte(*code_point)) {
            cells.push_back({*byte, 0});
            continue;
        }
        // A character code page 437 lacks stands in the Unicode plane, one two cells wide in
        // both.
        const pc::VideoCell cell = pc::video_cell(*code_point);
        // A zero here means that no cell can show the character, as with a tab or U+200D.
        if (cell.unicode == 0) {
            parsed.fault = "picture row " + std::to_string(r) + " holds " +
                           hex_text(static_cast<unsigned>(*code_point), "U+%04X") +
                           ", which no cell shows";
            return false;
        }
        cells.push_back(cell);
        // The screen keeps a wide character as two cells. Without the second one here, each later
        // cell of the row and a '^' after it would be a column too far left.
        if (pc::character_cells(*code_point) == 2) {
            cells.push_back(pc::video_cell(pc::right_half));
        }
    }
    parsed.cells.push_back(std::move(cells));
    return true;
}

// The rows of cells, as wide as each other and inside the screen.
bool read_cells(const Picture& picture, ParsedPicture& parsed) {
    // rows_of would make one empty row of an empty text, and the fault would then be a missing
    // '|'.
    if (picture.rows.empty()) {
        parsed.fault = "the picture has no rows";
        return false;
    }
    const std::optional<std::vector<std::string_view>> rows =
        rows_of(picture.rows, "picture", parsed.fault);
    if (!rows) {
        return false;
    }
    parsed.rows = *rows;
    for (size_t r = 0; r < parsed.rows.size(); ++r) {
        const std::optional<std::string_view> body =
            row_body(parsed.rows[r], "picture", r, parsed.fault);
        if (!body || !read_cell_row(picture, r, *body, parsed)) {
            return false;
        }
    }
    // Reached with no rows when the text holds nothing but its first and last line. It has to come
    // before the loop below and before any other call of width().
    if (parsed.cells.empty()) {
        parsed.fault = "the picture has no rows between its first and its last line";
        return false;
    }
    // read_region takes the width of row 0 for all rows, so a shorter row would be read past its
    // end.
    for (size_t r = 0; r < parsed.cells.size(); ++r) {
        if (parsed.cells[r].size() != parsed.width()) {
            parsed.fault = "picture row " + std::to_string(r) + " is " +
                           std::to_string(parsed.cells[r].size()) + " cells wide, row 0 " +
                           std::to_string(parsed.width());
            return false;
        }
    }
    // fits tests only the bottom and right edges, so the top and left ones are settled here, where
    // the screen is not needed.
    if (picture.row < 0 || picture.column < 0) {
        parsed.fault =
            "the picture stands off the screen at " + place_text(picture.row, picture.column);
        return false;
    }
    return true;
}

// Whether the picture's region lies on the screen.
bool fits(const pc::Screen& screen, const Picture& picture, const ParsedPicture& parsed) {
    // A region may end exactly at the edge. Two cells from column 79 need 81 columns and do not
    // fit on a screen of 80.
    return picture.row + static_cast<int>(parsed.cells.size()) <= screen.rows() &&
           picture.column + static_cast<int>(parsed.width()) <= screen.columns();
}

const Shade* shade_of_letter(const std::vector<Shade>& legend, char letter) {
    // The first entry with the letter wins. The pointer leads into the legend itself, so it holds
    // only while the Picture does.
    const auto found = std::find_if(legend.begin(), legend.end(),
                                    [&](const Shade& s) { return s.letter == letter; });
    return found == legend.end() ? nullptr : &*found;
}

// The attribute grid, of the picture's shape and in the legend's letters; none is fine.
bool read_attributes(const Picture& picture, ParsedPicture& parsed) {
    // The letters stay empty, and the attributes are not compared.
    if (picture.attributes.empty()) {
        return true;
    }
    const std::optional<std::vector<std::string_view>> rows =
        rows_of(picture.attributes, "attribute", parsed.fault);
    if (!rows) {
        return false;
    }
    parsed.attribute_rows = *rows;
    // The grid is measured against the parsed cells, so read_cells must have succeeded before.
    if (parsed.attribute_rows.size() != parsed.cells.size()) {
        parsed.fault = "the attribute grid has " + std::to_string(parsed.attribute_rows.size()) +
                       " rows, the picture " + std::to_string(parsed.cells.size());
        return false;
    }
    for (size_t r = 0; r < parsed.attribute_rows.size(); ++r) {
        const std::optional<std::string_view> body =
            row_body(parsed.attribute_rows[r], "attribute", r, parsed.fault);
        if (!body) {
            return false;
        }
        // A legend letter is a single char, so bytes count as cells here, unlike in the rows of
        // characters.
        if (body->size() != parsed.width()) {
            parsed.fault = "attribute row " + std::to_string(r) + " is " +
                           std::to_string(body->size()) + " letters wide, the picture " +
                           std::to_string(parsed.width());
            return false;
        }
        for (const char letter : *body) {
            if (!shade_of_letter(picture.legend, letter)) {
                parsed.fault = std::string("the legend has no letter '") + letter + "'";
                return false;
            }
        }
        parsed.attribute_letters.emplace_back(*body);
    }
    return true;
}

ParsedPicture parse(const Picture& picture) {
    ParsedPicture parsed;
    // Set before the rows are read: a '^' writes its place into this member, and the assignment
    // would wipe it out if it came afterwards.
    parsed.cursor = picture.cursor;
    // The result of read_attributes can be dropped, because each of its failures leaves a text in
    // fault, and that is what expect_screen looks at.
    if (read_cells(picture, parsed)) {
        read_attributes(picture, parsed);
    }
    return parsed;
}

// A hidden cursor stands on the row below the screen's last.
bool cursor_matches(const pc::Screen& screen, const CursorPlace& wanted) {
    const pc::Cursor& actual = screen.cursor;
    // The row is held against this screen's own row count, not against the 25 in hidden_cursor,
    // and the column is ignored.
    if (wanted.hidden) {
        return actual.row == screen.rows();
    }
    return actual.row == wanted.row && actual.column == wanted.column;
}

std::string cursor_text(const pc::Screen& screen, const CursorPlace& place) {
    return place.hidden ? "hidden (row " + std::to_string(screen.rows()) + ")"
                        : place_text(place.row, place.column);
}

// One line of text and its width in cells, for the two columns of the failure message.
struct Line {
    std::string text;
    // Kept apart from the text because its size counts bytes: '═' is three bytes but one column,
    // and padding by size would push the columns out of line.
    size_t width = 0;

    // One call is one column whatever the text. The right half of a wide character adds an empty
    // text and still counts, so the whole character measures two.
    void add(std::string_view glyph_text) {
        text += glyph_text;
        ++width;
    }
};

// The region of the screen as the picture would write it, row by row, with whether each row
// differs from the picture.
struct ScreenRegion {
    // These four lists run in step, one entry for each picture row; the two for attributes stay
    // empty when the picture has no grid.
    std::vector<Line> cells;
    std::vector<Line> attributes;
    std::vector<bool> cells_differ;
    std::vector<bool> attributes_differ;
    std::vector<std::string> unknown_attributes; // cells whose attribute has no letter
    bool differs = false;
};

// The letter of a cell's attribute, or '?' (recorded) when the legend has none.
char letter_of(const Picture& picture, int row, int column, uint8_t attribute,
               ScreenRegion& region) {
    // Looks up the other way round from shade_of_letter. If two letters share an attribute, the
    // first is printed, so a row may show another letter than the picture and still not count as
    // different.
    for (const Shade& s : picture.legend) {
        if (s.attribute == attribute) {
            return s.letter;
        }
    }
    region.unknown_attributes.push_back(place_text(row, column) + ": " +
                                        hex_text(attribute, "%02Xh"));
    return '?';
}

ScreenRegion read_region(const pc::Screen& screen, const Picture& picture,
                         const ParsedPicture& parsed) {
    ScreenRegion region;
    const bool with_attributes = !parsed.attribute_letters.empty();
    for (size_t r = 0; r < parsed.cells.size(); ++r) {
        const int row = picture.row + static_cast<int>(r);
        Line cells;
        Line letters;
        bool cells_differ = false;
        bool attributes_differ = false;
        // Goes one step past the last cell so that a cursor just right of the region is drawn
        // before the '|'. For "╒═|" at column 10 that step is column 12. It reads no cell, as that
        // column may be off the screen.
        for (size_t c = 0; c <= parsed.width(); ++c) {
            const int column = picture.column + static_cast<int>(c);
            // Drawn only when the picture marks its own cursor. A cursor given apart is reported
            // in the message's last line instead.
            if (parsed.cursor_marked && screen.cursor.row == row &&
                screen.cursor.column == column) {
                cells.add("^");
            }
            if (c == parsed.width()) {
                break;
            }
            const uint8_t character = screen.character(row, column);
            const char32_t unicode = screen.unicode_at(row, column);
            cells.add(unicode == 0 ? std::string(glyph(character)) : unicode_glyph(unicode));
            // Both the byte and the Unicode plane must agree: a cell with the right byte differs
            // if the plane holds a character the picture does not have.
            cells_differ |=
                character != parsed.cells[r][c].byte || unicode != parsed.cells[r][c].unicode;
            if (with_attributes) {
                const uint8_t attribute = screen.attribute(row, column);
                // Never null here, as read_attributes has refused any letter that the legend
                // lacks.
                const Shade* wanted =
                    shade_of_letter(picture.legend, parsed.attribute_letters[r][c]);
                // The values are compared, not the letters, so an attribute shown as '?' always
                // counts as different.
                attributes_differ |= attribute != wanted->attribute;
                letters.add(std::string(1, letter_of(picture, row, column, attribute, region)));
            }
        }
        cells.add("|");
        letters.add("|");
        region.cells.push_back(std::move(cells));
        region.cells_differ.push_back(cells_differ);
        if (with_attributes) {
            region.attributes.push_back(std::move(letters));
            region.attributes_differ.push_back(attributes_differ);
        }
        region.differs |= cells_differ || attributes_differ;
    }
    return region;
}

// The picture's own rows, as the test wrote them.
std::vector<Line> written_rows(const std::vector<std::string_view>& rows) {
    std::vector<Line> lines;
    for (const std::string_view row : rows) {
        Line line;
        line.text = std::string(row);
        for (size_t i = 0; i < row.size();) {
            const std::optional<char32_t> code_point = next_code_point(row, i);
            // Attribute letters are matched as single bytes and need not be UTF-8. A byte that
            // does not decode counts as one column, and the step keeps the loop from standing
            // still.
            if (!code_point) {
                ++i;
            }
            line.width += code_point ? pc::character_cells(*code_point) : 1;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string side_by_side(const std::vector<Line>& left, const std::vector<Line>& right,
                         const std::vector<bool>& differs) {
    // The heading sets the least width, which also keeps width - 6 below from wrapping round.
    size_t width = 6; // "screen"
    for (const Line& line : left) {
        width = std::max(width, line.width);
    }
    std::string out = "  screen" + std::string(width - 6, ' ') + "     picture\n";
    // The right side and the marks are indexed by the left side's rows, so all three must be of
    // one length; read_region makes one entry for each parsed row.
    for (size_t i = 0; i < left.size(); ++i) {
        // A screen row "␀|" is two columns wide, so four blanks fill it up to six. The mark is as
        // wide as the blanks in its place, which keeps the right side in line.
        out += "  " + left[i].text + std::string(width - left[i].width, ' ');
        out += differs[i] ? "  *  " : "     ";
        out += right[i].text + "\n";
    }
    return out;
}

std::string failure_message(const pc::Screen& screen, const Picture& picture,
                            const ParsedPicture& parsed, ScreenRegion& region,
                            bool cursor_differs) {
    // A misplaced cursor leaves the cells equal, so no row would carry a '*'. Both the row that
    // has the cursor and the row that should have it are marked, if they lie in the region. This
    // is why the region is passed to be changed.
    if (cursor_differs && parsed.cursor_marked) {
        for (size_t r = 0; r < region.cells_differ.size(); ++r) {
            const int row = picture.row + static_cast<int>(r);
            if (screen.cursor.row == row || parsed.cursor->row == row) {
                region.cells_differ[r] = true;
            }
        }
    }
    std::string message = "the screen from " + place_text(picture.row, picture.column) +
                          " differs from the picture (rows that differ are marked *)\n";
    message += side_by_side(region.cells, written_rows(parsed.rows), region.cells_differ);
    if (!region.attributes.empty()) {
        message += "attributes:\n";
        message += side_by_side(region.attributes, written_rows(parsed.attribute_rows),
                                region.attributes_differ);
    }
    if (!region.unknown_attributes.empty()) {
        message += "attributes the legend has no letter for (shown as ?):";
        // One entry is recorded for each cell, so a legend that lacks a common attribute could
        // fill the report. Eight are listed, and "..." stands for the rest.
        const size_t shown = std::min<size_t>(region.unknown_attributes.size(), 8);
        for (size_t i = 0; i < shown; ++i) {
            message += (i == 0 ? " " : "; ") + region.unknown_attributes[i];
        }
        message += region.unknown_attributes.size() > shown ? "; ...\n" : "\n";
    }
    if (cursor_differs) {
        const pc::Cursor& at = screen.cursor;
        // Any row from screen.rows() down is called hidden here, while cursor_matches accepts only
        // that one row; the printed number tells them apart.
        message += "cursor: the screen's is at " +
                   (at.row >= screen.rows() ? "row " + std::to_string(at.row) + " (hidden)"
                                            : place_text(at.row, at.column)) +
                   ", the picture's at " + cursor_text(screen, *parsed.cursor) + "\n";
    }
    return message;
}

} // namespace

// Adds neither '|' nor line breaks; the test puts them in. A caret byte comes out as '^', which a
// picture without .cursor takes for the cursor.
std::string picture_text(std::string_view cp437) {
    std::string text;
    for (const char byte : cp437) {
        text += glyph(static_cast<uint8_t>(byte));
    }
    return text;
}

std::string repeated_rows(int count, std::string_view row) {
    // This break and the last row's make an empty first and closing line, so the margin is 0 and
    // the rows must not be indented. A count of 0 gives a text without rows, which read_cells
    // refuses.
    std::string text = "\n";
    for (int r = 0; r < count; ++r) {
        text += std::string(row) + "\n";
    }
    return text;
}

void expect_screen(const pc::Screen& screen, const char* file, int line, const Picture& picture) {
    const ParsedPicture parsed = parse(picture);
    if (!parsed.fault.empty()) {
        // Reported at the caller's file and line, which EXPECT_SCREEN fills in. The failure is not
        // fatal, so the test goes on, but the half-filled picture must not be used any further.
        ADD_FAILURE_AT(file, line) << "malformed picture: " << parsed.fault;
        return;
    }
    // Comes after the fault check because it needs a first row, and before read_region, which
    // would otherwise ask for cells outside the screen.
    if (!fits(screen, picture, parsed)) {
        ADD_FAILURE_AT(file, line)
            << "malformed picture: the picture does not fit on the screen (" << screen.columns()
            << " x " << screen.rows() << ") at " << place_text(picture.row, picture.column);
        return;
    }
    ScreenRegion region = read_region(screen, picture, parsed);
    // A picture without a cursor leaves this false, wherever the screen's cursor is.
    const bool cursor_differs = parsed.cursor && !cursor_matches(screen, *parsed.cursor);
    if (region.differs || cursor_differs) {
        ADD_FAILURE_AT(file, line)
            << failure_message(screen, picture, parsed, region, cursor_differs);
    }
}

} // namespace tarn::testing
