// The editor's screen drawn anew over whatever a tool or a program left, the texts as they were:
// the title screen and the menu bar, both windows, the status row, the cursor on the main
// window's top line. The shell and Graf end with it.
#pragma once

namespace tarn {

struct TextEditor;

void restore_editor_screen(TextEditor& ed);

} // namespace tarn
