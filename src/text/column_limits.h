// How far right the cursor reaches in its line: column 254 (counted from 1) on a line of up to
// 254 characters, the column just after the last character on a longer one; the window scrolls
// right until that column stands in its last screen column.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/window_state.h"

namespace tarn {

struct TextEditor;

// The window's last screen column (79 in a window of 80 columns).
constexpr uint16_t last_screen_column(const WindowState& window) {
    return static_cast<uint16_t>(window.columns - 1);
}

// The characters of the cursor line: in the line buffer while it holds the line, else in the
// text.
size_t cursor_line_length(const TextEditor& ed);
// The last column, counted from 0, that the cursor reaches in a line of this many characters.
size_t last_cursor_column(size_t line_length);
// The same for the cursor line.
size_t last_cursor_column(const TextEditor& ed);
// The horizontal offset that shows a line's last cursor column in the window's last screen
// column; 0 when the window is as wide as that.
size_t horizontal_offset_limit(const WindowState& window, size_t last_column);
// The horizontal offset with which a jump shows a column of a line whose last cursor column is
// last: 0 for a column among the window's first 70 (of 80; as far in a wider window), else the
// offset that puts the column on screen column 70, or as far right as the line lets the window
// scroll.
size_t horizontal_offset_showing(const WindowState& window, size_t column, size_t last_column);
// Whether the cursor may move one column right in its line.
bool cursor_can_move_right(const TextEditor& ed);
// When the cursor stands beyond the last column of its line (it came from a longer line, or the
// line became shorter), it moves back to that column, and the window scrolls left as far as it
// must; a cursor hidden by a menu moves where the menu will put it back.
void fit_cursor_to_line(TextEditor& ed);

} // namespace tarn
