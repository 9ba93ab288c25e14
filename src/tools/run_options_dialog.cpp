/*
 * Lays out six labelled text fields in a box and edits them through one input form. The fields are
 * views of the bytes in ed.config, so nothing is copied back here and accepting the form only has
 * to save the image. The box is closed on either outcome, and the result sends the loop of
 * open_pull_down_menu round again.
 */
#include "tools/run_options_dialog.h"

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
const Popup run_options_popup{attribute::normal, 1, 1, 15, 44, SaveAreaId::Common, ColourSet::None};
const Frame run_options_frame{attribute::bright, FrameStyle::Menu, 1, 1, 15, 44, ColourSet::None};
const Descriptor run_options_title{attribute::bright, 1, 5, "Run Options:"};
const Descriptor run_options_save_hint{attribute::bright, 15, 5, press_f10_to_save};
const Descriptor compiler_path_label{attribute::normal, 3, 3, "Compiler Drive/Path/Name:"};
const Descriptor compiler_line_label{attribute::normal, 5, 3, "Compiler Command Line:"};
const Descriptor debugger_path_label{attribute::normal, 7, 3, "Debug Drive/Path/Name:"};
const Descriptor debugger_line_label{attribute::normal, 9, 3, "Debug Command Line:"};
const Descriptor run_path_label{attribute::normal, 11, 3, "Run Program Drive/Path/Name:"};
const Descriptor run_line_label{attribute::normal, 13, 3, "Run Program Command Line:"};
// The popup comes first, since the frame and the texts are drawn inside the rectangle it opens.
const std::array<Action, 10> run_options_opening = {
    &run_options_popup, &run_options_frame, &run_options_title, &run_options_save_hint,
    &compiler_path_label, &compiler_line_label, &debugger_path_label, &debugger_line_label,
    &run_path_label, &run_line_label};
// clang-format on

// Each field sits on the row below its label.
FormField field_below(const Descriptor& label, std::array<uint8_t, 40>& text) {
    // The label in row 13 gives a field in row 14, just above the frame's bottom line in row 15;
    // 40 characters from column 3 end at column 42, inside the right edge at 44.
    return FormField{static_cast<uint8_t>(label.row + 1), 3, class_any_keep_case, field_text(text)};
}

} // namespace

AfterCommand run_options_dialog(ToolsEditor& ed) {
    run_action_list(ed, run_options_opening);
    ConfigImage& image = ed.config;
    const std::array<FormField, 6> fields = {{
        field_below(compiler_path_label, image.compiler.path),
        field_below(compiler_line_label, image.compiler.command_line),
        field_below(debugger_path_label, image.debugger.path),
        field_below(debugger_line_label, image.debugger.command_line),
        field_below(run_path_label, image.run.path),
        field_below(run_line_label, image.run.command_line),
    }};
    if (edit_form(ed, InputForm{0x44, fields}) == WidgetResult::Accepted) { // F10 accepts
        save_settings(ed);
    }
    toggle_popup(ed, run_options_popup);
    // The Run menu keeps its selection, so it comes back with Options still selected.
    return AfterCommand::OpenAgain;
}

} // namespace tarn
