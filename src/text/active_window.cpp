// Making a window the active one from a command: the line buffer is committed before the switch,
// because it belongs to the window that is left.
#include "text/line_buffer.h"
#include "text/text_editor.h"
#include "text/windows.h"

namespace tarn {

bool make_window_active(TextEditor& ed, Window window) {
    if (ed.windows.active_window == window) {
        return true;
    }
    // A failed commit does not keep the window, unless the line stays in the buffer: the line
    // belongs to this window, and it is written in the edited line's place when it is saved.
    if (!commit_before_leaving(ed)) {
        return false;
    }
    ed.windows.active_window = window;
    switch_window(ed);
    return true;
}

} // namespace tarn
