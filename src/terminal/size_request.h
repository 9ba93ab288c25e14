// The request to enlarge a terminal smaller than 80 x 25, drawn in place of the screen: the whole
// sentence wrapped to the window's width, or, where it does not fit, "TARN needs 80 x 25".
#pragma once

#include <string>

#include "terminal/screen_renderer.h"

namespace pc {

std::string render_too_small(const TerminalCapabilities& capabilities, TerminalState& state);

} // namespace pc
