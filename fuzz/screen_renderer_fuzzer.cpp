// Any video memory, cursor, mode and terminal: an update from one screen to another must leave
// the terminal showing what a full redraw of the second would, and nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pc/screen_renderer.h"
#include "pc/size_request.h"
#include "terminal_model.h"

namespace {

constexpr size_t screen_bytes = pc::video_bytes + 5;

pc::Screen screen_from(const uint8_t* data) {
    pc::Screen screen;
    std::memcpy(screen.cells.data(), data, pc::video_bytes);
    screen.cursor.row = data[pc::video_bytes] % 30;
    screen.cursor.column = data[pc::video_bytes + 1] % 85;
    screen.cursor.start_line = data[pc::video_bytes + 2] % 16;
    screen.cursor.end_line = data[pc::video_bytes + 3] % 16;
    screen.mode = (data[pc::video_bytes + 4] & 1) ? pc::monochrome_text_mode : pc::colour_text_mode;
    return screen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    pc::TerminalCapabilities capabilities;
    capabilities.colours = static_cast<pc::ColourDepth>(data[0] % 3);
    capabilities.bright_by_bold = (data[0] & 4) != 0;
    // The first screen is the input's start, the second the first with the rest laid over it.
    std::vector<uint8_t> bytes(screen_bytes, 0);
    std::memcpy(bytes.data(), data + 2, std::min(size - 2, screen_bytes));
    const pc::Screen first = screen_from(bytes.data());
    for (size_t i = 2 + screen_bytes, at = data[1]; i < size; ++i, at += 7 + data[i - 1]) {
        bytes[at % screen_bytes] = data[i];
    }
    const pc::Screen second = screen_from(bytes.data());

    pc::TerminalState state;
    pc::test::TerminalModel updated;
    updated.apply(pc::render_screen(nullptr, first, capabilities, state));
    updated.apply(pc::render_screen(&first, second, capabilities, state));
    pc::TerminalState fresh_state;
    pc::test::TerminalModel fresh;
    fresh.apply(pc::render_screen(nullptr, second, capabilities, fresh_state));
    if (!updated.shows_the_same_as(fresh) || updated.cursor_visible() != fresh.cursor_visible()) {
        std::abort();
    }

    pc::TerminalCapabilities small = capabilities;
    small.rows = data[1] % 30;
    small.columns = data[0] % 100;
    pc::render_too_small(small, state);
    return 0;
}
