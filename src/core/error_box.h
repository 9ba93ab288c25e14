// The error box: a message of the message table in a framed box in the middle of the screen,
// closed by any key or a click. It has a save area of its own, so it can open over any menu or
// dialog.
#pragma once

#include <cstdint>

#include "core/screen_writer.h"

namespace tarn {

extern const Popup error_box_popup;
extern const Frame error_box_frame;

// Shows the message of the code and waits for a key or a click, which is consumed, or a paste,
// which is left for what reads next; the screen under the box comes back. The cursor is neither
// moved nor hidden.
void show_message(CoreEditor& ed, uint8_t code);

} // namespace tarn
