#include "text/column_limits.h"

#include <algorithm>

#include "text/line_buffer.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_segment.h"
#include "text/text_window.h"

namespace tarn {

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

uint16_t horizontal_offset_limit(uint16_t last_column) {
    return static_cast<uint16_t>(last_column - last_screen_column);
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
    const uint16_t offset = std::min(window.horizontal_offset, horizontal_offset_limit(last));
    const auto screen_column = static_cast<uint8_t>(last - offset);
    ed.cursor.column = last;
    const bool hidden = ed.pc.video.cursor_row() == hidden_cursor_row;
    if (hidden) {
        store_saved_cursor(ed, static_cast<uint8_t>(ed.saved_cursor.position >> 8), screen_column);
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
