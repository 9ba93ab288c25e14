// The text window: a band of screen rows showing the active text from its top line, scrolled
// right by the horizontal offset, each row in the colours of its line's tokens where the window
// shows colours for code.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "pc/video_memory.h"

namespace tarn {

// The most columns a row of the text window has: the largest screen's.
inline constexpr size_t most_window_columns = pc::largest_screen.columns;

// How many characters of a line of this length a row of so many columns shows from its column
// `first` on.
constexpr size_t characters_in_row(size_t line_length, size_t first, size_t columns) {
    return line_length > first ? std::min(line_length - first, columns) : 0;
}

struct TextEditor;
struct ColourWalk;

// Redraws every row of the active window from the text.
void draw_window(TextEditor& ed);
// Draws the line of this number on a screen row (the end line and the numbers below it blank), in
// the colours the walk gives it (the text attribute without one).
void draw_text_row(TextEditor& ed, uint64_t line_number, uint8_t row,
                   ColourWalk* colours = nullptr);
// Redraws the cursor's row from the line buffer while the cursor line is in it. Where the line
// as the buffer holds it ends in another state of the lexer than the rows below were drawn
// with (a comment opened or closed), those rows are drawn again.
void draw_cursor_line(TextEditor& ed);

} // namespace tarn
