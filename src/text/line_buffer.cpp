#include "text/line_buffer.h"

#include <algorithm>
#include <cstring>

#include "core/error_box.h"
#include "core/message_table.h"
#include "text/code_colours.h"
#include "text/column_limits.h"
#include "text/edit_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_segment.h"
#include "text/text_window.h"

namespace tarn {

namespace {

constexpr uint16_t indentation_scan_end = 80; // positions 0 to 79 give the indentation

// The line as the commit writes it: its characters up to the last one that is not a blank.
uint16_t trimmed_length(const LineBuffer& buffer) {
    uint16_t length = buffer.length;
    while (length > 0 && buffer.positions[length - 1] == ' ') {
        --length;
    }
    return length;
}

// The first non-blank among positions 0 to 79, the line end behind the written characters
// counting as one; a line indented by 1 to 78 columns gives its indentation, any other 0.
void set_remembered_indentation(TextEditor& ed, uint16_t written_length) {
    const auto& positions = ed.line_buffer.positions;
    uint8_t indentation = 0;
    for (uint16_t k = 0; k < indentation_scan_end; ++k) {
        if (k == written_length || positions[k] != ' ') {
            indentation = (k >= 1 && k <= 78) ? static_cast<uint8_t>(k) : 0;
            break;
        }
    }
    ed.line_buffer.remembered_indentation = indentation;
}

// Writes the first length positions and CR LF over the cursor line. False, with the text
// unchanged, when the text has no room.
bool write_line_into_text(TextEditor& ed, uint16_t length) {
    WindowState& window = ed.window();
    const uint32_t written = uint32_t{length} + 2;
    if (written > text_offset_limit) {
        return false;
    }
    if (text_bytes(ed)[ed.cursor.line_start] == end_of_text) {
        // A last line without CR LF above receives one first, or the two lines would run
        // together; a line written on the end line needs one byte more than its own length.
        if (!complete_last_line(ed, written + 1)) {
            return false;
        }
        const uint32_t end = window.end_offset;
        if (end + written > text_offset_limit || end + written >= window.text_limit) {
            return false;
        }
    }
    const uint16_t start = ed.cursor.line_start;
    const uint32_t old_bytes = uint32_t{next_line_start(ed, start)} - start;
    if (written > old_bytes) {
        if (!open_gap(ed, start, static_cast<uint16_t>(written - old_bytes))) {
            return false;
        }
    } else if (written < old_bytes) {
        close_gap(ed, start, static_cast<uint16_t>(old_bytes - written));
    }
    uint8_t* out = text_bytes(ed).data() + start;
    text_changed_at(ed, start); // a line written over one as long has moved nothing
    std::memcpy(out, ed.line_buffer.positions.data(), length);
    out[length] = carriage_return;
    out[length + 1] = line_feed;
    recompute_end(ed);
    return true;
}

// A character refused because the buffer is full: the cell that shows it is drawn again.
void refuse_character(TextEditor& ed) {
    show_message(ed, line_too_big);
    draw_cursor_line(ed);
}

} // namespace

std::vector<uint8_t> text_as_edited(const TextEditor& ed) {
    const std::span<const uint8_t> text = text_bytes(ed);
    const WindowState& window = ed.window();
    std::vector<uint8_t> out(text.begin(), text.begin() + window.end_offset);
    if (!window.line_loaded) {
        return out;
    }
    const LineBuffer& buffer = ed.line_buffer;
    const uint16_t start = ed.cursor.line_start;
    std::vector<uint8_t> line(buffer.positions.begin(),
                              buffer.positions.begin() + trimmed_length(buffer));
    line.push_back(carriage_return);
    line.push_back(line_feed);
    const bool on_end_line = start >= window.end_offset;
    if (on_end_line && !out.empty() && out.back() != line_feed) {
        // A last line without CR LF above gets one, as a commit gives it.
        line.insert(line.begin(), {carriage_return, line_feed});
    }
    const size_t from = std::min<size_t>(start, out.size());
    const size_t replaced_end = on_end_line ? out.size() : next_line_start(ed, start);
    out.erase(out.begin() + from, out.begin() + replaced_end);
    out.insert(out.begin() + from, line.begin(), line.end());
    return out;
}

void clear_line_buffer(TextEditor& ed) {
    LineBuffer& buffer = ed.line_buffer;
    std::fill_n(buffer.positions.begin(), buffer.length, ' ');
    buffer.length = 0;
}

void load_line(TextEditor& ed) {
    if (ed.window().line_loaded) {
        return;
    }
    const std::span<const uint8_t> text = text_bytes(ed);
    const uint16_t start = ed.cursor.line_start;
    LineBuffer& buffer = ed.line_buffer;
    clear_line_buffer(ed);
    buffer.length = std::min<uint16_t>(line_characters_end(ed, start) - start, line_capacity);
    std::memcpy(buffer.positions.data(), text.data() + start, buffer.length);
    ed.window().line_loaded = true;
}

void put_char(TextEditor& ed, uint8_t character) {
    load_line(ed);
    // A 1Ah would end the text: it goes in as a blank, and the cell that shows the typed
    // character is drawn again.
    const bool replaced = character == end_of_text;
    if (replaced) {
        character = ' ';
    }
    LineBuffer& buffer = ed.line_buffer;
    uint8_t* positions = buffer.positions.data();
    const uint16_t column = ed.cursor.column;
    if (column >= line_capacity) {
        refuse_character(ed);
        return;
    }
    if (buffer.insert_mode && column < buffer.length) {
        // A line of up to 254 characters keeps its length when what leaves column 254 is a blank.
        const bool drops_blank =
            buffer.length == line_length_max && positions[line_length_max - 1] == ' ';
        if (!drops_blank && buffer.length == line_capacity) {
            refuse_character(ed);
            return;
        }
        const uint16_t moved =
            static_cast<uint16_t>(buffer.length - column - (drops_blank ? 1 : 0));
        std::memmove(positions + column + 1, positions + column, moved);
        positions[column] = character;
        if (!drops_blank) {
            ++buffer.length;
        }
        draw_cursor_line(ed);
        return;
    }
    positions[column] = character;
    buffer.length = std::max<uint16_t>(buffer.length, static_cast<uint16_t>(column + 1));
    // A character typed over another is on the screen already, unless the line's colours for
    // code may change with it.
    if (buffer.insert_mode || replaced || shows_code_colours(ed)) {
        draw_cursor_line(ed);
    }
}

void delete_char(TextEditor& ed) {
    ed.window().change_flags = edited_flags;
    load_line(ed);
    LineBuffer& buffer = ed.line_buffer;
    const uint16_t column = ed.cursor.column;
    if (column < buffer.length) {
        uint8_t* positions = buffer.positions.data();
        std::memmove(positions + column, positions + column + 1, buffer.length - column - 1);
        positions[--buffer.length] = ' ';
    }
    draw_cursor_line(ed);
}

void delete_to_line_end(TextEditor& ed) {
    load_line(ed);
    LineBuffer& buffer = ed.line_buffer;
    if (ed.cursor.column < buffer.length) {
        std::fill(buffer.positions.begin() + ed.cursor.column,
                  buffer.positions.begin() + buffer.length, ' ');
        buffer.length = ed.cursor.column;
    }
    draw_cursor_line(ed);
}

bool commit_line(TextEditor& ed) {
    cancel_marks(ed);
    const LineBuffer& buffer = ed.line_buffer;
    const uint16_t length = trimmed_length(buffer);
    // A typed line feed (Ctrl+Enter) ends a line in the text: the line written back becomes two,
    // and the window is drawn again so that its rows show the lines the cursor steps over.
    const bool splits = std::memchr(buffer.positions.data(), line_feed, length) != nullptr;
    const bool written = write_line_into_text(ed, length);
    if (!written) {
        show_message(ed, text_buffer_full);
    } else if (splits) {
        draw_window(ed);
    }
    set_remembered_indentation(ed, length);
    clear_line_buffer(ed);
    show_file_size(ed);
    ed.window().line_loaded = false;
    // The line as written may be shorter than the buffer held it: without the blanks it ended
    // with, before a typed line feed, or as it was when there was no room for it.
    fit_cursor_to_line(ed);
    return written;
}

bool commit_if_loaded(TextEditor& ed) {
    return !ed.window().line_loaded || commit_line(ed);
}

void discard_line(TextEditor& ed) {
    ed.window().line_loaded = false;
    clear_line_buffer(ed);
    draw_window(ed);
    // The line as last committed may be shorter than the edits had made it.
    fit_cursor_to_line(ed);
}

} // namespace tarn
