// The main and the secondary window: switching between them, moving the divider line, and the
// single window of a session without a secondary file.
#pragma once

namespace tarn {

struct Editor;

// Makes the window named by the active window field current; the caller has set that field to
// the other window and committed the line buffer.
void switch_window(Editor& ed);
void change_window(Editor& ed); // Alt+F7
void divider_up(Editor& ed);    // F7
void divider_down(Editor& ed);  // F9
// The layout restored when the secondary file is closed.
void single_window_layout(Editor& ed);
// Draws the divider line at its current row.
void draw_divider(Editor& ed);

} // namespace tarn
