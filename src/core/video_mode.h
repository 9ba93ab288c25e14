// The video mode of the adapter: mode 7 on a monochrome display, mode 3 on a colour one.
#pragma once

#include <cstdint>

#include "pc/video_memory.h"

namespace tarn {

struct CoreEditor;

// The monochrome adapter's graphics mode, which some PCs report at start-up.
inline constexpr uint8_t monochrome_graphics_mode = 0x0F;

// Whether a mode that INT 10h reports is one of the monochrome adapter.
constexpr bool monochrome_mode(uint8_t mode) {
    return mode == pc::monochrome_text_mode || mode == monochrome_graphics_mode;
}

// Sets the video mode again for the adapter, which clears the screen, and selects page 0.
void set_video_mode(CoreEditor& ed);

} // namespace tarn
