/*
 * Opens a framed box on rows 2 to 4 across columns 0 to 79 and runs a line prompt in it that edits
 * the caller's name directly. A cancelled prompt gets the saved copy back; any other result has
 * the name stored again from its own text before the box is closed.
 */
#include "core/file_name_prompt.h"

#include <array>

#include "core/core_editor.h"
#include "core/keyboard_input.h"
#include "core/line_prompt.h"
#include "core/screen_writer.h"

namespace tarn {

namespace {

const Popup file_name_popup{attribute::normal, 2, 0, 4, 79, SaveAreaId::Common, ColourSet::None};
const Frame file_name_frame{attribute::normal, FrameStyle::Double, 2, 0, 4, 79, ColourSet::None};
const std::array<Action, 2> file_name_opening = {&file_name_popup, &file_name_frame};

} // namespace

WidgetResult prompt_for_file_name(CoreEditor& ed, FileName& name, std::string_view title) {
    const FileName kept = name;
    run_action_list(ed, file_name_opening);
    // Row 2 is also the frame's top line, so the title has to be drawn after the frame.
    draw_descriptor(ed, Descriptor{attribute::normal, 2, 1, title});
    LinePrompt prompt{
        attribute::reverse, 3, 1, name, file_name_max, 0, class_any_keep_case, nullptr,
        &file_name_popup};
    const WidgetResult result = ask_line(ed, prompt);
    if (result == WidgetResult::Cancelled) {
        name = kept;
    } else {
        const FileName answer = name; // no rest of the old name is left behind the new one
        set_file_name(name, file_name_text(answer));
    }
    toggle_popup(ed, file_name_popup);
    return result;
}

} // namespace tarn
