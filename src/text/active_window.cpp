// Making a window the active one from a command: the line buffer is committed before the switch,
// because it belongs to the window that is left.
#include "text/line_buffer.h"
#include "text/text_editor.h"
#include "text/windows.h"

namespace tarn {

void make_window_active(TextEditor& ed, Window window) {
    if (ed.windows.active_window == window) {
        return;
    }
    static_cast<void>(commit_if_loaded(ed)); // a failed commit does not keep the window
    ed.windows.active_window = window;
    switch_window(ed);
}

} // namespace tarn
