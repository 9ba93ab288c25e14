#include "graf/graf_menu.h"

#include <array>

#include "core/menu_selector.h"
#include "graf/graf_block_text.h"
#include "graf/graf_cursor.h"
#include "graf/graf_editor.h"
#include "graf/graf_file.h"

namespace tarn {

namespace {

// "Graf Menu" at column 5, rows 0-11, columns 0-19, items 12 wide at column 4; it shares its save
// area with the colour chooser and opens over the symbol box.
// clang-format off
constexpr Popup graf_menu_popup{attribute::normal, 0, 0, 11, 19, SaveAreaId::GrafMenus, ColourSet::None};
constexpr Frame graf_menu_frame{attribute::bright, FrameStyle::Menu, 0, 0, 11, 19, ColourSet::None};
constexpr Descriptor graf_menu_title{attribute::bright, 0, 5, "Graf Menu", ColourSet::None};
constexpr auto graf_menu_texts = make_menu_texts<12, 5>({{
    {"Ascii Block"}, {"Data Block"}, {"Insert Block"}, {"Load"}, {"Save"},
}});
constexpr auto graf_menu_items = lay_out_items(graf_menu_texts, 2, 4);
constexpr Menu graf_menu_record{graf_menu_items, hot_letters_of(graf_menu_texts), ColourSet::None};
constexpr std::array<void (*)(GrafEditor&), 5> graf_menu_commands = {
    ascii_block, data_block, insert_block_into_canvas, load_graf_file, save_graf_file,
};
constexpr std::array<Action, 3> graf_menu_opening = {&graf_menu_popup, &graf_menu_frame,
                                                     &graf_menu_title};
// clang-format on

} // namespace

void graf_menu(GrafEditor& ed) {
    hide_graf_cursor(ed);
    run_action_list(ed, graf_menu_opening);
    const WidgetResult result = select_from_menu(ed, graf_menu_record, ed.graf.menu_selection);
    toggle_popup(ed, graf_menu_popup);
    if (result == WidgetResult::Accepted) {
        graf_menu_commands[ed.graf.menu_selection - 1](ed);
    }
    restore_graf_cursor(ed);
}

} // namespace tarn
