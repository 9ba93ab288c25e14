// A pull-down menu: the records that open its window, its menu record, its popup, the commands of
// its items, and whether it starts again at its first item. Opening one hides the cursor, lets the
// user choose, closes the window and only then runs the chosen command.
#pragma once

#include <cstdint>
#include <span>

#include "core/menu_record.h"
#include "core/screen_writer.h"
#include "core/widget_result.h"

namespace tarn {

struct ToolsEditor;

// What a menu does once its command has returned.
enum class AfterCommand : uint8_t {
    Close,     // the menu stays closed
    OpenAgain, // the menu opens again (a dialog of the Run menu returns this)
};

using MenuCommand = AfterCommand (*)(ToolsEditor&);

// A command that takes no part in how its menu goes on: the menu closes after it.
// The command may be one of any layer below the menus.
template <auto Command> AfterCommand then_close(ToolsEditor& ed) {
    Command(ed);
    return AfterCommand::Close;
}

enum class SelectionRule : uint8_t {
    Kept,           // the last choice is selected again
    FirstOnOpening, // item 1 is selected each time the menu opens
    FirstAfterUse,  // item 1 is selected again after every use, chosen or cancelled
};

struct PullDownMenu {
    ActionList opening; // opens the popup and draws the frame and the title
    const Popup* popup = nullptr;
    Menu menu;
    std::span<const MenuCommand> commands; // one per item, in item order
    SelectionRule rule = SelectionRule::Kept;
};

// Opens the menu, runs the chosen item's command after the menu has closed, and puts the cursor
// back from the saved cursor position, unless the command has ended the program. Cancelled when
// the menu was closed without a choice (Esc, or the editor's closing_click).
WidgetResult open_pull_down_menu(ToolsEditor& ed, const PullDownMenu& menu, uint8_t& selection);

} // namespace tarn
