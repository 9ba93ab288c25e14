// The text window: a band of screen rows showing the active text from its top line, scrolled
// right by the horizontal offset.
#pragma once

#include <cstdint>

namespace tarn {

struct TextEditor;

// Redraws every row of the active window from the text.
void draw_window(TextEditor& ed);
// Draws the line that starts at pos on a screen row; returns the offset at which its characters
// end (its line end, or the end-of-text byte).
uint16_t draw_text_row(TextEditor& ed, uint16_t pos, uint8_t row);
// Redraws the cursor's row from the line buffer while the cursor line is in it.
void draw_cursor_line(TextEditor& ed);

} // namespace tarn
