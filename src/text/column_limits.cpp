#include "text/column_limits.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "text/line_buffer.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_segment.h"
#include "text/text_window.h"

namespace tarn {

namespace {

// A column further right than the window's first 70 (of 80) is shown on this screen column by a
// jump; a wider window keeps as large a share of its columns before it.
uint16_t jump_screen_column(const WindowState& window) {
    return static_cast<uint16_t>(window.columns * 7 / 8);
}

} // namespace

uint16_t cursor_line_length(const TextEditor& ed) {
    if (ed.window().line_loaded) {
        return ed.line_buffer.length;
    }
    const uint16_t start = ed.cursor.line_start;
    return static_cast<uint16_t>(line_characters_end(ed, start) - start);
}

uint16_t last_cursor_column(uint32_t line_length) {
    return line_length > line_length_max ? static_cast<uint16_t>(line_length)
                                         : uint16_t{line_length_max - 1};
}

uint16_t last_cursor_column(const TextEditor& ed) {
    return last_cursor_column(cursor_line_length(ed));
}

uint16_t horizontal_offset_limit(const WindowState& window, uint16_t last_column) {
    return static_cast<uint16_t>(std::max(0, last_column - last_screen_column(window)));
}

uint16_t horizontal_offset_showing(const WindowState& window, uint16_t column,
                                   uint16_t last_column) {
    const uint16_t screen_column = jump_screen_column(window);
    if (column < screen_column) {
        return 0;
    }
    return std::min(static_cast<uint16_t>(column - screen_column),
                    horizontal_offset_limit(window, last_column));
}

bool cursor_can_move_right(const TextEditor& ed) {
    const uint16_t column = ed.cursor.column;
    if (column < line_length_max - 1) {
        return true;
    }
    if (ed.window().line_loaded) {
        return column < last_cursor_column(ed.line_buffer.length);
    }
    // Right of column 254 the cursor stands within its line (every column before it holds a
    // character of the line) and moves on while a character stands under it: only that byte is
    // looked at. From column 254 it moves on into a line of more than 254 characters only, which
    // is looked at from its start.
    const std::span<const uint8_t> text = text_bytes(ed);
    const size_t character =
        size_t{ed.cursor.line_start} + std::max<uint16_t>(column, line_length_max);
    const size_t from = column >= line_length_max ? character : ed.cursor.line_start;
    if (character + 1 >= text.size()) {
        return false; // the segment's last byte is always the end-of-text byte
    }
    const size_t count = character + 1 - from;
    if (std::memchr(text.data() + from, line_feed, count) != nullptr ||
        std::memchr(text.data() + from, end_of_text, count) != nullptr) {
        return false;
    }
    // A CR that a line feed follows ends the line.
    return text[character] != carriage_return || text[character + 1] != line_feed;
}

void fit_cursor_to_line(TextEditor& ed) {
    // Every line lets the cursor reach column 254: only a cursor further right can be beyond.
    if (ed.cursor.column < line_length_max) {
        return;
    }
    const uint16_t last = last_cursor_column(ed);
    if (ed.cursor.column <= last) {
        return;
    }
    WindowState& window = ed.window();
    const uint16_t offset =
        std::min(window.horizontal_offset, horizontal_offset_limit(window, last));
    const auto screen_column = static_cast<uint16_t>(last - offset);
    ed.cursor.column = last;
    const bool hidden = cursor_hidden(ed);
    if (hidden) {
        store_saved_cursor(ed, ed.saved_cursor.row, screen_column);
    } else {
        ed.pc.video.set_cursor(ed.pc.video.cursor_row(), screen_column);
    }
    if (offset != window.horizontal_offset) {
        window.horizontal_offset = offset;
        draw_window(ed);
        draw_cursor_line(ed);
    }
    if (!hidden) {
        show_column(ed);
    }
}

} // namespace tarn
