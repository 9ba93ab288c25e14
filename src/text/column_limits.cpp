#include "text/column_limits.h"

#include <algorithm>

#include "text/line_buffer.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_lines.h"
#include "text/text_window.h"

namespace tarn {

namespace {

// A column further right than the window's first 70 (of 80) is shown on this screen column by a
// jump; a wider window keeps as large a share of its columns before it.
size_t jump_screen_column(const WindowState& window) {
    return size_t{window.columns} * 7 / 8;
}

} // namespace

size_t cursor_line_length(const TextEditor& ed) {
    if (ed.window().line_loaded) {
        return ed.line_buffer.length();
    }
    return line_length(ed, ed.window().cursor_line_number);
}

size_t last_cursor_column(size_t line_length) {
    return line_length > line_length_max ? line_length : size_t{line_length_max - 1};
}

size_t last_cursor_column(const TextEditor& ed) {
    return last_cursor_column(cursor_line_length(ed));
}

size_t horizontal_offset_limit(const WindowState& window, size_t last_column) {
    const size_t last = last_screen_column(window);
    return last_column > last ? last_column - last : 0;
}

size_t horizontal_offset_showing(const WindowState& window, size_t column, size_t last_column) {
    const size_t screen_column = jump_screen_column(window);
    if (column < screen_column) {
        return 0;
    }
    return std::min(column - screen_column, horizontal_offset_limit(window, last_column));
}

bool cursor_can_move_right(const TextEditor& ed) {
    // Every line lets the cursor reach column 254: only further right is its length looked at.
    return ed.cursor.column < line_length_max - 1 || ed.cursor.column < last_cursor_column(ed);
}

void fit_cursor_to_line(TextEditor& ed) {
    // Every line lets the cursor reach column 254: only a cursor further right can be beyond.
    if (ed.cursor.column < line_length_max) {
        return;
    }
    const size_t last = last_cursor_column(ed);
    if (ed.cursor.column <= last) {
        return;
    }
    WindowState& window = ed.window();
    const size_t offset = std::min(window.horizontal_offset, horizontal_offset_limit(window, last));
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
