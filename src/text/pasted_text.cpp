#include "text/pasted_text.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/error_box.h"
#include "core/keyboard_input.h"
#include "core/message_table.h"
#include "text/column_limits.h"
#include "text/edit_buffer.h"
#include "text/line_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_lines.h"
#include "text/text_memory.h"
#include "text/text_window.h"

namespace tarn {

namespace {

constexpr std::string_view line_end = "\r\n";

// The lines the paste makes in place of the cursor line, their characters one after the other.
struct PastedLines {
    std::vector<Character> characters;
    std::vector<size_t> lengths; // of each line
    size_t longest_line = 0;     // the longest line that holds pasted characters
    size_t cursor_column = 0;    // just after the pasted text
};

// Appends a pasted line (of code page 437 bytes, or UTF-8) with its tabs expanded, starting in
// the given column; returns the column after it.
size_t append_expanded(std::vector<Character>& out, std::string_view line, bool utf8, size_t column,
                       size_t tab_size) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(line.data());
    for (size_t at = 0; at < line.size();) {
        Character character = bytes[at];
        size_t length = 1;
        if (character >= 0x80 && utf8) {
            const DecodedCharacter decoded = decode_character(bytes + at, line.size() - at);
            if (decoded.length > 0) {
                character = decoded.character;
                length = decoded.length;
            }
        }
        at += length;
        if (character == tab_byte) {
            const size_t blanks = tab_size - column % tab_size;
            out.insert(out.end(), blanks, Character{' '});
            column += blanks;
            continue;
        }
        out.push_back(character == end_of_text ? Character{' '} : character);
        ++column;
        if (wide_character(character)) {
            out.push_back(wide_filler);
            ++column;
        }
    }
    return column;
}

// The paste inside the cursor line: its characters before the cursor column (at most the line's
// length), the pasted lines, and the line's characters from the cursor on after the last of them.
PastedLines pasted_lines(std::string_view text, bool utf8, std::span<const Character> line,
                         size_t column, size_t tab_size) {
    const size_t before = std::min(column, line.size());
    const size_t rest = line.size() - before;
    PastedLines pasted;
    pasted.characters.reserve(text.size() + line.size() + column - before);
    pasted.characters.assign(line.begin(), line.begin() + static_cast<ptrdiff_t>(before));
    size_t line_start = 0;
    size_t from = 0;
    for (bool first = true;; first = false) {
        const size_t end = text.find(line_end, from);
        const std::string_view piece = text.substr(from, end - from);
        const bool last = end == std::string_view::npos;
        size_t at = 0;
        if (first && !piece.empty()) {
            // The first line goes on from the cursor, also beyond the end of the cursor line.
            pasted.characters.insert(pasted.characters.end(), column - before, Character{' '});
            at = column;
        } else if (first) {
            at = before;
        }
        at = append_expanded(pasted.characters, piece, utf8, at, tab_size);
        pasted.cursor_column = at;
        if (!piece.empty()) {
            pasted.longest_line = std::max(pasted.longest_line, at + (last ? rest : 0));
        }
        if (last) {
            pasted.characters.insert(pasted.characters.end(),
                                     line.begin() + static_cast<ptrdiff_t>(before), line.end());
            pasted.lengths.push_back(pasted.characters.size() - line_start);
            return pasted;
        }
        pasted.lengths.push_back(pasted.characters.size() - line_start);
        line_start = pasted.characters.size();
        from = end + line_end.size();
    }
}

// Puts the cursor after the pasted text, moving the window down when its line is below the
// window and sideways when its column is outside it.
void place_cursor(TextEditor& ed, uint64_t lines_down, size_t column) {
    WindowState& window = ed.window();
    ed.cursor.column = column;
    window.cursor_line_number += lines_down;
    uint64_t row = ed.pc.video.cursor_row() + lines_down;
    if (row > window.bottom_row) {
        // The cursor line becomes the bottom row's.
        row = window.bottom_row;
        const uint64_t lines_above =
            std::min<uint64_t>(window.bottom_row - window.top_row, window.cursor_line_number - 1);
        window.top_line_number = window.cursor_line_number - lines_above;
    }
    const size_t offset = window.horizontal_offset;
    const size_t window_columns = window.columns;
    if (column < offset || column >= offset + window_columns) {
        window.horizontal_offset = column < window_columns ? 0 : column - (window_columns - 1);
    }
    ed.pc.video.set_cursor(static_cast<uint8_t>(row),
                           static_cast<uint16_t>(column - window.horizontal_offset));
}

} // namespace

void insert_paste(TextEditor& ed, const pc::Paste& paste) {
    if (!commit_if_loaded(ed)) {
        return;
    }
    const uint64_t number = ed.window().cursor_line_number;
    std::vector<Character> line;
    append_line(ed, number, line);
    // A UTF-8 text takes every character of the paste; a DOS text those of code page 437.
    const bool whole =
        !paste.utf8.empty() && active_text(ed).form().characters == FileCharacters::Utf8;
    if (!paste.utf8.empty() && !whole) {
        beep(ed);
    }
    const PastedLines pasted =
        pasted_lines(whole ? paste.utf8 : paste.text, whole, line, ed.cursor.column, ed.tab_size());
    const size_t added = pasted.characters.size() - line.size();
    if (added == 0 && pasted.lengths.size() == 1 && !paste.cut) {
        return;
    }
    if (pasted.longest_line > line_capacity(ed)) {
        show_message(ed, line_too_big);
        return;
    }
    // What the paste adds to the text's size: its characters and a CR LF for each line end.
    const uint64_t length = added + 2 * (pasted.lengths.size() - 1);
    if (paste.cut || (in_text_segment(ed) && length > text_offset_limit) ||
        !complete_last_line(ed, length) || !text_has_room(ed, length)) {
        show_message(ed, text_buffer_full);
        return;
    }
    // The lines in the text's form, the last with the cursor line's own line end.
    std::vector<uint8_t> lines;
    lines.reserve(pasted.characters.size() + 2 * pasted.lengths.size());
    const std::span<const Character> characters(pasted.characters);
    size_t at = 0;
    for (size_t i = 0; i < pasted.lengths.size(); ++i) {
        const bool last = i + 1 == pasted.lengths.size();
        encode_line(characters.subspan(at, pasted.lengths[i]), active_text(ed).form(), !last,
                    lines);
        at += pasted.lengths[i];
    }
    const std::vector<uint8_t> own_end = line_end_bytes(ed, number);
    lines.insert(lines.end(), own_end.begin(), own_end.end());
    if (!replace_lines(ed, number, on_end_line(ed) ? 0 : 1, lines)) {
        show_message(ed, text_buffer_full);
        return;
    }
    cancel_marks(ed);
    ed.window().change_flags = edited_flags;
    // The cursor stands after the pasted text, or in the last column its line lets it reach.
    const size_t last_line_length = pasted.lengths.back();
    place_cursor(ed, pasted.lengths.size() - 1,
                 std::min(pasted.cursor_column, last_cursor_column(last_line_length)));
    draw_window(ed);
    show_file_size(ed);
    show_line_number(ed);
    show_column(ed);
}

} // namespace tarn
