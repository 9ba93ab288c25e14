#include "core/error_box.h"

#include <array>

#include "core/core_editor.h"
#include "core/message_table.h"
#include "core/mouse_input.h"

namespace tarn {

const Popup error_box_popup{attribute::bright, 10, 27, 14, 51, SaveAreaId::ErrorBox,
                            ColourSet::None};
const Frame error_box_frame{attribute::bright, FrameStyle::Double, 10, 27, 14, 51, ColourSet::None};

namespace {
const std::array<Action, 2> error_box_opening = {&error_box_popup, &error_box_frame};
} // namespace

void show_message(CoreEditor& ed, uint8_t code) {
    run_action_list(ed, error_box_opening);
    draw_descriptor(ed, Descriptor{attribute::bright, 11, 30, message_text(code), ColourSet::None});
    // A paste closes the box as a key does, but stays whole for what reads next (the text, as a
    // rule) instead of losing its first character to the box.
    for (;;) {
        const std::optional<pc::MouseEvent> event = ed.pc.keyboard.wait_for_key_or_mouse();
        if (!event) {
            if (!ed.pc.keyboard.paste_waiting()) {
                ed.pc.keyboard.read_key();
            }
            break;
        }
        if (pc::is_click(*event)) {
            break;
        }
    }
    toggle_popup(ed, error_box_popup);
}

} // namespace tarn
