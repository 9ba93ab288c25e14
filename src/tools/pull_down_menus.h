// The six pull-down menus of F1 to F6: Help, Main, Edit, Search, Print and Run. Each is a popup in
// the top-left corner with a frame, a title on its top line and a column of items, all constant
// records drawn through the menu colours of the attribute table. A click on a title of the menu
// bar opens its menu, also while another one is open.
#pragma once

#include <array>
#include <optional>

#include "pc/mouse_driver.h"
#include "tools/menu_selections.h"
#include "tools/pull_down_menu.h"

namespace tarn {

struct ToolsEditor;

extern const std::array<PullDownMenu, pull_down_count> pull_down_menus;

const PullDownMenu& pull_down_menu(PullDown menu);

// The commands of the menu keys.
void open_help_menu(ToolsEditor& ed);   // F1
void open_main_menu(ToolsEditor& ed);   // F2
void open_edit_menu(ToolsEditor& ed);   // F3
void open_search_menu(ToolsEditor& ed); // F4
void open_print_menu(ToolsEditor& ed);  // F5
void open_run_menu(ToolsEditor& ed);    // F6

// The menu whose title of the menu bar lies under the event's cell: a title has the cells from
// the blank before its key name to the next title. Nothing off the titles.
std::optional<PullDown> menu_title_at(const pc::MouseEvent& event);
// A click on the menu bar opens the menu of the title under it; false when there is none.
bool open_menu_at(ToolsEditor& ed, const pc::MouseEvent& click);

} // namespace tarn
