// The main and the secondary window: switching between them, moving the divider line, and the
// single window of a session without a secondary file.
#pragma once

#include <cstdint>

#include "text/window_state.h"

namespace tarn {

struct TextEditor;

// Makes the window named by the active window field current; the caller has set that field to
// the other window and committed the line buffer. The cursor goes to the top line, column 1, the
// window and its status fields are redrawn, and the block mark is cancelled.
void switch_window(TextEditor& ed);
void change_window(TextEditor& ed); // Alt+F7
// Makes the window the active one; the line buffer belongs to the window left, so it is committed
// first. Nothing happens when the window is active already. False when the window left keeps its
// cursor line in the line buffer (the memory had no room for it): it stays active.
bool make_window_active(TextEditor& ed, Window window);
// F7 and F9 move the divider by one row while each window keeps a row; the cursor ends on the
// top line of the window that was active.
void divider_up(TextEditor& ed);
void divider_down(TextEditor& ed);
// The layout restored when the secondary file is closed, called with the main window active: one
// window on rows 2 to the last, the divider back at the row of a first split (13 on 25 rows).
void single_window_layout(TextEditor& ed);
// The first split, with the divider at its first row: the main window ends above it (the
// secondary window has its rows in its record).
void split_windows(TextEditor& ed);
// Draws the divider line at its current row.
void draw_divider(TextEditor& ed);
// The window that is not active shows its text from lines further down (lines > 0) or up: its
// top line moves by as many lines as the text has there, and it is drawn again. The cursor, the
// line buffer and the active window stay as they are.
void scroll_inactive_window(TextEditor& ed, int lines);

// The windows' rows and columns for the screen's size: one window below the status row, or two
// that share the rows as the divider shared them before, each keeping at least one. Each window
// keeps its cursor line in view (its top line moves down as far as it must); the active one keeps
// its cursor column too, and the screen cursor goes to the cursor's place. Nothing is drawn.
void lay_out_windows(TextEditor& ed);
// Redraws the window that is not active, from its own record, leaving the active one as it is.
void draw_other_window(TextEditor& ed);

} // namespace tarn
