// What the interactive widgets (the menu selector, the list chooser, the input form and the line
// prompt) report: the user chose or accepted, or cancelled with Esc.
#pragma once

#include <cstdint>

namespace tarn {

enum class WidgetResult : uint8_t {
    Accepted,  // an item chosen, a value chosen, a form or a line accepted
    Cancelled, // Esc
};

} // namespace tarn
