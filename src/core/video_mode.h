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
// Whether the display shows another size than the mode's.
bool display_resized(const CoreEditor& ed);
// Sets the mode again at the display's size when that is another than the mode's (which clears
// the screen and puts the cursor at the top left in the normal shape); true when it did.
bool fit_video_mode_to_display(CoreEditor& ed);
// Sets the mode again at the 80 x 25 size when it has another (the screen is cleared then).
void use_standard_screen(CoreEditor& ed);

} // namespace tarn
