#include "text/text_window.h"

#include <algorithm>

#include "core/editor.h"
#include "core/screen_writer.h"
#include "text/text_segment.h"

namespace tarn {

namespace {
constexpr int window_columns = 80;
}

uint16_t draw_text_row(Editor& ed, uint16_t pos, uint8_t row) {
    const std::span<const uint8_t> text = text_bytes(ed);
    const uint8_t attribute = ed.display.attribute(text_attribute);
    const auto line_goes_on = [&](size_t i) {
        return i < text.size() && text[i] != carriage_return && text[i] != end_of_text;
    };
    size_t i = pos;
    for (int skipped = 0; skipped < ed.window().horizontal_offset && line_goes_on(i); ++skipped) {
        ++i;
    }
    const uint16_t row_offset = static_cast<uint16_t>(row * 160);
    for (int column = 0; column < window_columns; ++column) {
        uint8_t character = ' ';
        if (line_goes_on(i)) {
            character = text[i++];
        }
        write_cell(ed, static_cast<uint16_t>(row_offset + column * 2), character, attribute);
    }
    while (line_goes_on(i)) {
        ++i;
    }
    return static_cast<uint16_t>(i);
}

void draw_window(Editor& ed) {
    const WindowState& window = ed.window();
    uint16_t pos = window.top_line_offset;
    const std::span<const uint8_t> text = text_bytes(ed);
    for (int row = window.top_row; row <= window.bottom_row; ++row) {
        pos = draw_text_row(ed, pos, static_cast<uint8_t>(row));
        if (text[pos] != end_of_text) {
            // Over the CR LF that ended the line; never past the block's last byte, which the
            // end-of-text byte fills.
            pos = static_cast<uint16_t>(std::min<size_t>(pos + 2u, text.size() - 1));
        }
    }
}

void draw_cursor_line(Editor& ed) {
    if (!ed.window().line_loaded) {
        return;
    }
    const uint8_t attribute = ed.display.attribute(text_attribute);
    const uint16_t row_offset = static_cast<uint16_t>(ed.pc.video.cursor_row() * 160);
    const int first = ed.window().horizontal_offset;
    for (int column = 0; column < window_columns; ++column) {
        write_cell(ed, static_cast<uint16_t>(row_offset + column * 2),
                   ed.line_buffer.positions[first + column], attribute);
    }
}

} // namespace tarn
