/*
 * Puts an editor scenario into the two-window state step by step, and generates numbered text to
 * fill windows with.
 */
#include "two_windows.h"

#include <algorithm>
#include <stdexcept>

#include "text/text_memory.h"
#include "text/windows.h"

namespace tarn::testing {

void open_secondary_window(Scenario& s, std::string_view text) {
    Editor& ed = s.ed;
    if (ed.window(Window::Secondary).memory == TextMemory::None &&
        !obtain_text_memory(ed, Window::Secondary)) {
        throw std::runtime_error("no memory for the secondary text segment");
    }
    draw_divider(ed);
    // Skipped when the secondary window is already active, so a repeated call neither splits nor
    // switches again.
    if (ed.windows.active_window != Window::Secondary) {
        split_windows(ed);
        ed.windows.active_window = Window::Secondary;
        switch_window(ed);
    }
    ed.windows.secondary_open = true;
    s.load_text(text);
    ed.window().change_flags = holds_text;
}

// Numbers are not padded: "L", 9, 10 gives "L 9\r\nL 10\r\n". When first exceeds last the result
// is empty.
std::string numbered_lines(const char* name, int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) {
        text += std::string(name) + " " + std::to_string(i) + "\r\n";
    }
    return text;
}

} // namespace tarn::testing
