/*
 * Draws one of two questions in the same box and reads the console directly until a letter settles
 * it. Both opening lists start with the same popup record, so one toggle at the end closes
 * whichever was opened.
 */
#include "tools/save_question.h"

#include <array>

#include "core/key_bytes.h"
#include "core/screen_writer.h"
#include "tools/tools_editor.h"

namespace tarn {

namespace {

const Popup save_question_popup{0x70, 10, 27, 13, 51, SaveAreaId::SaveQuestion, ColourSet::None};
const Frame save_question_frame{0x70, FrameStyle::Double, 10, 27, 13, 51, ColourSet::None};
const Descriptor save_main_text{0x70, 11, 33, "SAVE MAIN FILE\n    (Y/N)?"};
const Descriptor save_secondary_text{0x70, 11, 33, "SAVE SECONDARY\n FILE (Y/N)?"};

const std::array<Action, 3> save_main_opening = {&save_question_popup, &save_question_frame,
                                                 &save_main_text};
const std::array<Action, 3> save_secondary_opening = {&save_question_popup, &save_question_frame,
                                                      &save_secondary_text};

} // namespace

bool ask_save_question(ToolsEditor& ed, SaveQuestionKind kind) {
    run_action_list(ed, kind == SaveQuestionKind::Main ? ActionList(save_main_opening)
                                                       : ActionList(save_secondary_opening));
    bool yes = false;
    for (;;) {
        const uint8_t byte = ed.pc.console.direct_input();
        if (byte == key_byte::extended) {
            // Left unread, it could be taken for a typed letter: Shift+F6 has scan code 59h, the
            // code of Y, and would answer yes.
            ed.pc.console.direct_input(); // the scan code of an extended key is skipped with it
            continue;
        }
        if (byte == 'Y' || byte == 'y') {
            yes = true;
            break;
        }
        if (byte == 'N' || byte == 'n') {
            break;
        }
    }
    // Reached only by a Y or an N, as the loop has no other way out.
    toggle_popup(ed, save_question_popup);
    return yes;
}

} // namespace tarn
