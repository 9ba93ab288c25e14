// The menu selector: the user picks an item of a menu with the arrow keys and Enter, or at once
// with its hot letter; with the mouse, a click on an item chooses it, a drag over the items moves
// the highlight and chooses the item it is let go on, the wheel moves the highlight, and a click
// outside the menu cancels it as Esc does.
#pragma once

#include <cstdint>

#include "core/display_state.h"
#include "core/menu_record.h"
#include "core/widget_result.h"

namespace tarn {

struct CoreEditor;

// The highlight of the selected item, written straight into video memory: it is the same on
// every display.
inline constexpr uint8_t selected_item_attribute = attribute::reverse;

// Draws the items and lets the user choose. Accepted: selection (1 to the item count) is the
// chosen item. Cancelled (Esc, or a click outside): selection is as it was before the call, and
// the closing click, when there was one, is the editor's closing_click.
WidgetResult select_from_menu(CoreEditor& ed, const Menu& menu, uint8_t& selection);

// Draws every item and highlights the selected one.
void draw_menu(CoreEditor& ed, const Menu& menu, uint8_t selection);

} // namespace tarn
