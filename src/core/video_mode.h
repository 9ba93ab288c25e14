// The video mode of the adapter: mode 7 on a monochrome display, mode 3 on a colour one.
#pragma once

#include <cstdint>

namespace tarn {

struct CoreEditor;

// Whether a mode that INT 10h reports is one of the monochrome adapter.
constexpr bool monochrome_mode(uint8_t mode) {
    return mode == 0x07 || mode == 0x0F;
}

// Sets the video mode again for the adapter, which clears the screen, and selects page 0.
void set_video_mode(CoreEditor& ed);

} // namespace tarn
