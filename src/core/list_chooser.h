// The list chooser: a one-line field whose value is picked from a fixed list with the arrow keys.
// Its arrows run the other way round from the menu selector's: Up and Right advance, as a click
// on the field and the wheel turned up do.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/display_state.h"
#include "core/widget_result.h"

namespace tarn {

struct Descriptor;
struct CoreEditor;

struct ListChooser {
    uint8_t row = 0; // of the value field
    uint8_t column = 0;
    const Descriptor* label = nullptr;        // the question, drawn once at the start
    std::span<const std::string_view> values; // blank-padded to one width, so each covers the last
};

inline constexpr uint8_t chosen_value_attribute = attribute::reverse;

// Accepted: selection (1 to the value count) is the chosen value. Cancelled (Esc): selection is
// as it was before the call, and that value is shown again.
WidgetResult choose_from_list(CoreEditor& ed, const ListChooser& chooser, uint8_t& selection);

} // namespace tarn
