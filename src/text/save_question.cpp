/*
 * Puts a yes/no question in a box and returns the answer as a bool. Both public functions pass an
 * opening list and its question text to one loop, which draws the box, takes keys and clicks until
 * one answers, then closes the box. The text passed must be the one the list draws, since clicks
 * are judged against it.
 */
#include "text/save_question.h"

#include <array>

#include "core/key_bytes.h"
#include "core/mouse_input.h"
#include "core/screen_writer.h"
#include "text/text_editor.h"

namespace tarn {

namespace {

const Popup save_question_popup{attribute::reverse, 10, 27, 13, 51, SaveAreaId::SaveQuestion,
                                ColourSet::None};
const Frame save_question_frame{attribute::reverse, FrameStyle::Double, 10, 27, 13, 51,
                                ColourSet::None};
const Descriptor save_main_text{attribute::reverse, 11, 33, "SAVE MAIN FILE\n    (Y/N)?"};
const Descriptor save_secondary_text{attribute::reverse, 11, 33, "SAVE SECONDARY\n FILE (Y/N)?"};
// The first line has 21 characters: from column 29 it ends at 49, inside the frame's edge at 51,
// where a start at 33 would run to 53.
const Descriptor changed_on_disk_text{attribute::reverse, 11, 29,
                                      "FILE CHANGED ON DISK.\n     SAVE (Y/N)?"};

const std::array<Action, 3> save_main_opening = {&save_question_popup, &save_question_frame,
                                                 &save_main_text};
const std::array<Action, 3> save_secondary_opening = {&save_question_popup, &save_question_frame,
                                                      &save_secondary_text};
const std::array<Action, 3> changed_on_disk_opening = {&save_question_popup, &save_question_frame,
                                                       &changed_on_disk_text};

// Opens the box and waits for Y or N (and Esc, as no, when it counts), typed or clicked in the
// question; closes the box again.
bool ask(TextEditor& ed, ActionList opening, const Descriptor& question, bool escape_answers_no) {
    run_action_list(ed, opening);
    bool yes = false;
    for (;;) {
        // An empty result means a key ended the wait, and direct_input below reads it. A click
        // that gives no answer only waits again.
        if (const std::optional<pc::MouseEvent> event = ed.pc.console.wait_for_key_or_mouse()) {
            if (const std::optional<bool> answer = yes_no_clicked(question, *event)) {
                yes = *answer;
                break;
            }
            continue;
        }
        const uint8_t byte = ed.pc.console.direct_input();
        // Left unread, a scan code such as 59h (Shift+F6) would come back as the letter Y and
        // answer yes.
        if (byte == key_byte::extended) {
            ed.pc.console.direct_input(); // the scan code of an extended key is skipped with it
            continue;
        }
        if (byte == 'Y' || byte == 'y') {
            yes = true;
            break;
        }
        if (byte == 'N' || byte == 'n' || (escape_answers_no && byte == key_byte::escape)) {
            break;
        }
    }
    toggle_popup(ed, save_question_popup);
    return yes;
}

} // namespace

bool ask_save_question(TextEditor& ed, SaveQuestionKind kind) {
    const bool main = kind == SaveQuestionKind::Main;
    // Esc does not count here, so the loop goes on until Y or N.
    return ask(ed, main ? ActionList(save_main_opening) : ActionList(save_secondary_opening),
               main ? save_main_text : save_secondary_text, false);
}

bool ask_changed_on_disk(TextEditor& ed) {
    return ask(ed, changed_on_disk_opening, changed_on_disk_text, true);
}

} // namespace tarn
