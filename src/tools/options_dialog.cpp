/*
 * Edits two settings in place and brings the tab size into range before anything is written. The
 * form works on the tab size as a character, ed.tab_digit, and take_tab_size_from_digit turns it
 * into the number in the config.
 */
#include "tools/options_dialog.h"

#include <array>

#include "core/config_image.h"
#include "core/input_form.h"
#include "core/keyboard_input.h"
#include "core/screen_writer.h"
#include "tools/settings_fields.h"
#include "tools/tools_editor.h"

namespace tarn {

namespace {

// clang-format off
const Popup options_popup{attribute::bright, 1, 1, 6, 26, SaveAreaId::Common, ColourSet::None};
const Frame options_frame{attribute::bright, FrameStyle::Menu, 1, 1, 6, 26, ColourSet::None};
const Descriptor options_title{attribute::bright, 1, 4, "Options:"};
const Descriptor options_save_hint{attribute::bright, 6, 4, press_f10_to_save};
const Descriptor extension_label{attribute::normal, 3, 3, "Default Extension:"};
const Descriptor tab_size_label{attribute::normal, 5, 12, "Tab Size:"};
const std::array<Action, 6> options_opening = {
    &options_popup, &options_frame, &options_title, &options_save_hint,
    &extension_label, &tab_size_label};
// clang-format on

constexpr uint8_t smallest_tab_size = 2;

} // namespace

void take_tab_size_from_digit(ToolsEditor& ed) {
    const bool digit = ed.tab_digit >= '0' && ed.tab_digit <= '9';
    // Digits 2 to 9 pass unchanged, so '8' gives 8, while '1' or a blank becomes '2'. Digit and
    // number agree afterwards.
    if (!digit || ed.tab_digit - '0' < smallest_tab_size) {
        ed.tab_digit = '0' + smallest_tab_size;
    }
    ed.config.tab_size = static_cast<uint8_t>(ed.tab_digit - '0');
}

void options_dialog(ToolsEditor& ed) {
    run_action_list(ed, options_opening);
    // The fields refer to the live settings, not to copies, which is why Esc cannot bring the old
    // values back.
    const std::array<FormField, 2> fields = {{
        {3, 22, class_any_keep_case, field_text(ed.config.default_extension)},
        {5, 22, class_digits, field_text(ed.tab_digit)},
    }};
    const WidgetResult result = edit_form(ed, InputForm{0x44, fields}); // F10 accepts
    // Runs after Esc too, because the digit may have changed, and before the save, so that the
    // file gets the corrected size.
    take_tab_size_from_digit(ed);
    if (result == WidgetResult::Accepted) {
        save_settings(ed);
    }
    toggle_popup(ed, options_popup);
}

} // namespace tarn
