// A secondary window set up by hand, as loading a secondary file leaves it: the secondary text
// segment obtained, the screen split at the divider row with the main window above it, and the
// secondary window active and holding the text.
#pragma once

#include <string>
#include <string_view>

#include "scenario.h"

namespace tarn::testing {

void open_secondary_window(Scenario& s, std::string_view text);

// Lines "NAME first" to "NAME last", each ended by CR LF: texts whose every line is told apart.
std::string numbered_lines(const char* name, int first, int last);

} // namespace tarn::testing
