#include "two_windows.h"

#include <algorithm>
#include <stdexcept>

#include "text/text_segment.h"
#include "text/windows.h"

namespace tarn::testing {

void open_secondary_window(Scenario& s, std::string_view text) {
    Editor& ed = s.ed;
    WindowState& secondary = ed.window(Window::Secondary);
    if (secondary.text_limit == 0) {
        const std::optional<TextSegment> segment = obtain_text_segment(ed);
        if (!segment) {
            throw std::runtime_error("no memory for the secondary text segment");
        }
        secondary.text_segment = segment->segment;
        secondary.text_limit = segment->text_limit;
    }
    const std::span<uint8_t> bytes = ed.pc.memory.block(secondary.text_segment);
    std::fill(bytes.begin(), bytes.end(), end_of_text);
    draw_divider(ed);
    if (ed.windows.active_window != Window::Secondary) {
        split_windows(ed);
        ed.windows.active_window = Window::Secondary;
        switch_window(ed);
    }
    ed.windows.secondary_open = true;
    s.load_text(text);
    ed.window().change_flags = holds_text;
}

std::string numbered_lines(const char* name, int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) {
        text += std::string(name) + " " + std::to_string(i) + "\r\n";
    }
    return text;
}

} // namespace tarn::testing
