/*
 * Takes a menu through its rounds of drawing, selecting, closing and running the command, until a
 * round ends without OpenAgain.
 */
#include "tools/pull_down_menu.h"

#include <cassert>

#include "core/menu_selector.h"
#include "text/saved_cursor.h"
#include "tools/tools_editor.h"

namespace tarn {

WidgetResult open_pull_down_menu(ToolsEditor& ed, const PullDownMenu& menu, uint8_t& selection) {
    assert(menu.commands.size() == menu.menu.items.size());
    hide_cursor(ed);
    AfterCommand after = AfterCommand::Close;
    WidgetResult result = WidgetResult::Cancelled;
    do {
        run_action_list(ed, menu.opening);
        if (menu.rule == SelectionRule::FirstOnOpening) {
            selection = 1;
        }
        result = select_from_menu(ed, menu.menu, selection);
        toggle_popup(ed, *menu.popup);
        // Clears the OpenAgain of an earlier round; otherwise cancelling the reopened menu would
        // only open it again.
        after = AfterCommand::Close;
        if (result == WidgetResult::Accepted) {
            // Selections count from 1, so selection 2 runs commands[1].
            after = menu.commands[selection - 1](ed);
            if (ed.quit_flag) {
                return result; // the program ends: nothing more is drawn
            }
        }
    } while (after == AfterCommand::OpenAgain);
    // A cancelled menu gets here too, but a command that set quit_flag leaves the selection as it
    // was.
    if (menu.rule == SelectionRule::FirstAfterUse) {
        selection = 1;
    }
    restore_cursor(ed);
    return result;
}

} // namespace tarn
