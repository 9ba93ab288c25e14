#include "text/pasted_text.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/error_box.h"
#include "core/message_table.h"
#include "text/column_limits.h"
#include "text/edit_buffer.h"
#include "text/line_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_segment.h"
#include "text/text_window.h"

namespace tarn {

namespace {

// The longest line a paste may make, the text around it included: as many characters as the line
// buffer holds, so that the line can be edited whole.
constexpr uint32_t longest_pasted_line = line_capacity;
constexpr std::string_view line_end = "\r\n";

// The bytes that go into the text at the cursor, and the lines they make there.
struct PastedLines {
    std::string bytes;
    uint32_t line_ends = 0;       // the lines they start
    uint32_t last_line_start = 0; // where their last line begins in bytes
    uint32_t longest_line = 0;    // the longest line that holds pasted characters
    uint32_t cursor_column = 0;   // just after the pasted text
};

// The cursor line around the cursor: before the cursor column (at most the line's length) and
// from it on.
struct CursorLine {
    uint32_t column = 0;
    uint32_t before = 0;
    uint32_t rest = 0;
};

// Appends a pasted line with its tabs expanded, starting in the given column; returns the column
// after it.
uint32_t append_expanded(std::string& out, std::string_view line, uint32_t column,
                         uint32_t tab_size) {
    for (const char c : line) {
        if (c == '\t') {
            const uint32_t blanks = tab_size - column % tab_size;
            out.append(blanks, ' ');
            column += blanks;
        } else {
            out += static_cast<char>(static_cast<uint8_t>(c) == end_of_text ? ' ' : c);
            ++column;
        }
    }
    return column;
}

PastedLines pasted_lines(std::string_view text, const CursorLine& line, uint32_t tab_size) {
    PastedLines pasted;
    pasted.bytes.reserve(text.size() + text.size() / 8);
    size_t from = 0;
    for (bool first = true;; first = false) {
        const size_t end = text.find(line_end, from);
        const std::string_view piece = text.substr(from, end - from);
        const bool last = end == std::string_view::npos;
        uint32_t column = 0;
        if (first && !piece.empty()) {
            // The first line goes on from the cursor, also beyond the end of the cursor line.
            pasted.bytes.append(line.column - line.before, ' ');
            column = line.column;
        } else if (first) {
            column = line.before;
        }
        column = append_expanded(pasted.bytes, piece, column, tab_size);
        pasted.cursor_column = column;
        if (!piece.empty()) {
            const uint32_t length = column + (last ? line.rest : 0);
            pasted.longest_line = std::max(pasted.longest_line, length);
        }
        if (last) {
            return pasted;
        }
        pasted.bytes += line_end;
        ++pasted.line_ends;
        pasted.last_line_start = static_cast<uint32_t>(pasted.bytes.size());
        from = end + line_end.size();
    }
}

// Puts the cursor after the pasted text, moving the window down when its line is below the
// window and sideways when its column is outside it.
void place_cursor(TextEditor& ed, uint16_t line_start, uint32_t lines_down, uint32_t column) {
    WindowState& window = ed.window();
    ed.cursor.line_start = line_start;
    ed.cursor.column = static_cast<uint16_t>(column);
    window.cursor_line_number = static_cast<uint16_t>(window.cursor_line_number + lines_down);
    uint32_t row = ed.pc.video.cursor_row() + lines_down;
    if (row > window.bottom_row) {
        // The cursor line becomes the bottom row's.
        row = window.bottom_row;
        uint16_t top = line_start;
        uint32_t lines_above = 0;
        while (lines_above < uint32_t{window.bottom_row} - window.top_row && top > 0) {
            top = prev_line_start(ed, top);
            ++lines_above;
        }
        window.top_line_offset = top;
        window.top_line_number = static_cast<uint16_t>(window.cursor_line_number - lines_above);
    }
    const uint32_t offset = window.horizontal_offset;
    const uint32_t window_columns = window.columns;
    if (column < offset || column >= offset + window_columns) {
        window.horizontal_offset =
            static_cast<uint16_t>(column < window_columns ? 0 : column - (window_columns - 1));
    }
    ed.pc.video.set_cursor(static_cast<uint8_t>(row),
                           static_cast<uint16_t>(column - window.horizontal_offset));
}

} // namespace

void insert_paste(TextEditor& ed, const pc::Paste& paste) {
    if (!commit_if_loaded(ed)) {
        return;
    }
    const uint16_t start = ed.cursor.line_start;
    const uint32_t line_length = line_characters_end(ed, start) - start;
    CursorLine line;
    line.column = ed.cursor.column;
    line.before = std::min(line.column, line_length);
    line.rest = line_length - line.before;
    const PastedLines pasted = pasted_lines(paste.text, line, ed.tab_size());
    if (pasted.bytes.empty() && !paste.cut) {
        return;
    }
    if (pasted.longest_line > longest_pasted_line) {
        show_message(ed, line_too_big);
        return;
    }
    const size_t length = pasted.bytes.size();
    if (paste.cut || length > text_offset_limit || !complete_last_line(ed, length)) {
        show_message(ed, text_buffer_full);
        return;
    }
    // A last line completed with CR LF has moved the cursor onto the end line, at the same column.
    const auto at = static_cast<uint16_t>(ed.cursor.line_start + line.before);
    if (!open_gap(ed, at, static_cast<uint16_t>(length))) {
        show_message(ed, text_buffer_full);
        return;
    }
    std::copy(pasted.bytes.begin(), pasted.bytes.end(), text_bytes(ed).begin() + at);
    recompute_end(ed);
    cancel_marks(ed);
    ed.window().change_flags = edited_flags;
    // The cursor stands after the pasted text, or in the last column its line lets it reach.
    const uint32_t last_line_length = pasted.cursor_column + line.rest;
    place_cursor(ed, static_cast<uint16_t>(at + pasted.last_line_start), pasted.line_ends,
                 std::min<uint32_t>(pasted.cursor_column, last_cursor_column(last_line_length)));
    draw_window(ed);
    show_file_size(ed);
    show_line_number(ed);
    show_column(ed);
}

} // namespace tarn
