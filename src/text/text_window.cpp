/*
 * Paints the active window's text rows cell by cell: a full redraw walks the text segment line by
 * line from the top line, while the cursor's row alone can be repainted from the line buffer.
 */
#include "text/text_window.h"

#include <algorithm>

#include "core/screen_writer.h"
#include "text/text_editor.h"
#include "text/text_segment.h"

namespace tarn {

namespace {
constexpr int window_columns = 80;
}

uint16_t draw_text_row(TextEditor& ed, uint16_t pos, uint8_t row) {
    const std::span<const uint8_t> text = text_bytes(ed);
    const uint8_t attribute = ed.display.attribute(text_attribute);
    const uint16_t characters_end = line_characters_end(ed, pos);
    // A line that ends left of the view starts at its end and so gives a blank row: pos 100,
    // offset 20 and end 110 make i 110, not 120.
    size_t i = std::min<size_t>(size_t{pos} + ed.window().horizontal_offset, characters_end);
    const uint16_t row_offset = static_cast<uint16_t>(row * 160);
    for (int column = 0; column < window_columns; ++column) {
        const uint8_t character = i < characters_end ? text[i++] : ' ';
        write_cell(ed, static_cast<uint16_t>(row_offset + column * 2), character, attribute);
    }
    return characters_end;
}

void draw_window(TextEditor& ed) {
    const WindowState& window = ed.window();
    uint16_t pos = window.top_line_offset;
    for (int row = window.top_row; row <= window.bottom_row; ++row) {
        // From the end of its characters the next line is found at once, however long the line.
        const uint16_t characters_end = draw_text_row(ed, pos, static_cast<uint8_t>(row));
        // A CR LF at 10 leads to 12; at the end-of-text byte pos stays put.
        pos = next_line_start(ed, characters_end); // the end line and the rows below it are blank
    }
}

void draw_cursor_line(TextEditor& ed) {
    if (!ed.window().line_loaded) {
        return;
    }
    const uint8_t attribute = ed.display.attribute(text_attribute);
    const uint16_t row_offset = static_cast<uint16_t>(ed.pc.video.cursor_row() * 160);
    const int first = ed.window().horizontal_offset;
    for (int column = 0; column < window_columns; ++column) {
        // Offset 20 shows positions 20 to 99, so the buffer must reach that far.
        write_cell(ed, static_cast<uint16_t>(row_offset + column * 2),
                   ed.line_buffer.positions[first + column], attribute);
    }
}

} // namespace tarn
