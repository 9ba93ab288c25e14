// The editor's screen drawn anew, at the display's size: over whatever a tool or a program left,
// or after the display was resized.
#pragma once

namespace tarn {

struct TextEditor;

// The texts as they were: the title screen and the menu bar, both windows, the status row, the
// cursor on the main window's top line. The shell and Graf end with it.
void restore_editor_screen(TextEditor& ed);
// The screen at the display's new size, everything where it was: row 0 (the menu bar, or the
// title line before the first key), the status row, both windows with each one's cursor line
// and the active one's cursor column in view, the line being edited as it stands.
void redraw_at_display_size(TextEditor& ed, bool with_menu_bar);

} // namespace tarn
