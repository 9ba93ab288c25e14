#include "text/line_buffer.h"

#include <algorithm>

#include "core/editor.h"
#include "core/error_box.h"
#include "core/message_table.h"
#include "text/edit_buffer.h"
#include "text/status_row.h"
#include "text/text_segment.h"
#include "text/text_window.h"

namespace tarn {

namespace {

constexpr uint8_t indentation_scan_end = 80; // positions 0 to 79 give the indentation

void set_remembered_indentation(Editor& ed) {
    const auto& positions = ed.line_buffer.positions;
    uint8_t indentation = 0;
    for (uint8_t k = 0; k < indentation_scan_end; ++k) {
        if (positions[k] != ' ') {
            indentation = (k >= 1 && k <= 78) ? k : 0;
            break;
        }
    }
    ed.line_buffer.remembered_indentation = indentation;
}

// Writes the n bytes of the buffer at the cursor line start, opening or closing room.
bool write_line_into_text(Editor& ed, uint16_t n) {
    WindowState& window = ed.window();
    const uint16_t start = ed.cursor.line_start;
    std::span<uint8_t> text = text_bytes(ed);
    if (text[start] == end_of_text) {
        const uint32_t end = window.end_offset;
        if (end + n > text_offset_limit || end + n >= window.text_limit) {
            return false;
        }
    } else {
        const uint16_t m = static_cast<uint16_t>(next_line_start(ed, start) - start);
        if (m < n) {
            if (!open_gap(ed, start, static_cast<uint16_t>(n - m))) {
                return false;
            }
        } else if (m > n) {
            close_gap(ed, start, static_cast<uint16_t>(m - n));
        }
    }
    text = text_bytes(ed);
    std::copy_n(ed.line_buffer.positions.begin(), n, text.begin() + start);
    return true;
}

// The characters of the cursor line in the text when there are more than the buffer holds, else 0.
uint16_t long_line_characters(const Editor& ed) {
    const std::span<const uint8_t> text = text_bytes(ed);
    size_t i = ed.cursor.line_start;
    while (i < text.size() && text[i] != carriage_return && text[i] != end_of_text) {
        ++i;
    }
    const size_t characters = i - ed.cursor.line_start;
    return characters > line_length_max ? static_cast<uint16_t>(characters) : 0;
}

// A line longer than the buffer keeps the characters the buffer could not take: the buffer's
// 254 positions replace the line's first 254 characters, the rest of the line stays as it is,
// and the line ends with CR LF.
bool write_long_line_into_text(Editor& ed, uint16_t characters) {
    const uint16_t start = ed.cursor.line_start;
    const uint16_t m = static_cast<uint16_t>(next_line_start(ed, start) - start);
    const uint16_t n = static_cast<uint16_t>(characters + 2);
    const auto line_end = static_cast<uint16_t>(start + characters);
    if (m < n) {
        if (!open_gap(ed, line_end, static_cast<uint16_t>(n - m))) {
            return false;
        }
    } else if (m > n) {
        close_gap(ed, line_end, static_cast<uint16_t>(m - n));
    }
    const std::span<uint8_t> text = text_bytes(ed);
    std::copy_n(ed.line_buffer.positions.begin(), line_length_max, text.begin() + start);
    text[line_end] = carriage_return;
    text[line_end + 1] = line_feed;
    return true;
}

} // namespace

void clear_line_buffer(Editor& ed) {
    ed.line_buffer.positions = LineBuffer::blank_positions();
}

void load_line(Editor& ed) {
    if (ed.window().line_loaded) {
        return;
    }
    const std::span<const uint8_t> text = text_bytes(ed);
    auto& positions = ed.line_buffer.positions;
    size_t i = ed.cursor.line_start;
    for (int column = 0; column < line_length_max && i < text.size(); ++column, ++i) {
        if (text[i] == carriage_return || text[i] == end_of_text) {
            break;
        }
        positions[column] = text[i];
    }
    ed.window().line_loaded = 1;
}

void put_char(Editor& ed, uint8_t character) {
    load_line(ed);
    if (character == end_of_text) {
        character = ' ';
    }
    auto& positions = ed.line_buffer.positions;
    const uint8_t column = std::min<uint8_t>(ed.cursor.column, line_length_max - 1);
    if (ed.line_buffer.insert_mode) {
        std::copy_backward(positions.begin() + column, positions.begin() + line_length_max - 1,
                           positions.begin() + line_length_max);
        positions[column] = character;
        draw_cursor_line(ed);
    } else {
        positions[column] = character;
    }
}

void delete_char(Editor& ed) {
    ed.window().change_flags = edited_flags;
    load_line(ed);
    auto& positions = ed.line_buffer.positions;
    const uint8_t column = std::min<uint8_t>(ed.cursor.column, line_length_max - 1);
    std::copy(positions.begin() + column + 1, positions.begin() + line_length_max + 1,
              positions.begin() + column);
    positions[line_length_max] = ' ';
    draw_cursor_line(ed);
}

bool commit_line(Editor& ed) {
    cancel_marks(ed);
    auto& positions = ed.line_buffer.positions;
    const uint16_t long_line = long_line_characters(ed);
    bool written = false;
    if (long_line > 0) {
        written = write_long_line_into_text(ed, long_line);
    } else {
        int length = line_length_max;
        while (length > 0 && positions[length - 1] == ' ') {
            --length;
        }
        positions[length] = carriage_return;
        positions[length + 1] = line_feed;
        written = write_line_into_text(ed, static_cast<uint16_t>(length + 2));
    }
    if (!written) {
        show_message(ed, text_buffer_full);
    }
    set_remembered_indentation(ed);
    clear_line_buffer(ed);
    show_file_size(ed);
    ed.window().line_loaded = 0;
    return written;
}

bool commit_if_loaded(Editor& ed) {
    return !ed.window().line_loaded || commit_line(ed);
}

void discard_line(Editor& ed) {
    ed.window().line_loaded = 0;
    clear_line_buffer(ed);
    draw_window(ed);
}

} // namespace tarn
