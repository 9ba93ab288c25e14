/*
 * Runs the assignment box and, once a slot is accepted and a key pressed, switches the keyboard
 * hook to recording. Nothing is recorded here: the function returns at once and the hook collects
 * the keys as they are stored. Cancelling the list leaves the macro table untouched.
 */
#include "tools/macro_definition.h"

#include <array>
#include <string_view>

#include "core/error_box.h"
#include "core/list_chooser.h"
#include "core/message_table.h"
#include "core/screen_writer.h"
#include "text/saved_cursor.h"
#include "tools/keyboard_macros.h"
#include "tools/tools_editor.h"

namespace tarn {

namespace {

// clang-format off
const Popup assignment_popup{attribute::bright, 9, 15, 21, 58, SaveAreaId::Common, ColourSet::None};
const Frame assignment_frame{attribute::normal, FrameStyle::DoubleTopBottom, 9, 15, 21, 58, ColourSet::None};
const Descriptor assign_text{attribute::normal, 11, 23, "    Assign Macro to"};
const Descriptor select_text{attribute::normal, 13, 23, "Use arrow keys and Enter to Select"};
const std::array<Action, 4> assignment_opening = {
    &assignment_popup, &assignment_frame, &assign_text, &select_text};

// Each choice is nine characters wide, so that SHIFT+F9 drawn over SHIFT+F10 leaves no stray digit
// behind.
constexpr std::array<std::string_view, macro_slot_count> assignment_choices = {
    "SHIFT+F1 ", "SHIFT+F2 ", "SHIFT+F3 ", "SHIFT+F4 ", "SHIFT+F5 ",
    "SHIFT+F6 ", "SHIFT+F7 ", "SHIFT+F8 ", "SHIFT+F9 ", "SHIFT+F10",
};
const ListChooser assignment_chooser{11, 43, nullptr, assignment_choices};

// The blank rows wipe the question and the hint.
const Descriptor begin_text{attribute::normal, 10, 23,
    "   Press any key to begin Macro\n"
    "                                 \n"
    "definition (up to 15 keystrokes).\n"
    "                                  \n"
    "        Press ESC to end."};
// clang-format on

} // namespace

void define_macro(ToolsEditor& ed) {
    if (!ed.options.macros_enabled) {
        show_message(ed, macros_not_active);
        return;
    }
    hide_cursor(ed);
    run_action_list(ed, assignment_opening);
    // A reference, so the choice made in the list is itself the remembered one and the box
    // proposes it next time.
    uint8_t& choice = ed.keyboard_macros.assignment_choice;
    const WidgetResult result = choose_from_list(ed, assignment_chooser, choice);
    if (result == WidgetResult::Accepted) {
        draw_descriptor(ed, begin_text);
        ed.pc.keyboard.read_key(); // begins the macro; it is not part of it
    }
    toggle_popup(ed, assignment_popup);
    restore_cursor(ed);
    // Recording starts last, since the hook takes every key stored from then on; started before
    // the wait above, it would record the key that begins the macro. Choice 10 becomes slot 9, at
    // byte 288 of the table.
    if (result == WidgetResult::Accepted) {
        ed.keyboard_macros.hook.start_recording(choice - 1);
    }
}

} // namespace tarn
