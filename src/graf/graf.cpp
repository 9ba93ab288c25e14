#include "graf/graf.h"

#include "core/video_mode.h"
#include "graf/graf_canvas.h"
#include "graf/graf_cursor.h"
#include "graf/graf_editor.h"
#include "graf/graf_mouse.h"
#include "graf/graf_symbol_box.h"
#include "graf/graf_symbols.h"
#include "text/editor_screen.h"
#include "text/line_buffer.h"
#include "text/windows.h"

namespace tarn {

namespace {

constexpr uint8_t escape_code = 0x1B;

// Graf draws over the whole screen, so the editor's texts are made current first and the main
// window is the one that the screen shows again afterwards.
// False when a cursor line stays in the line buffer, because the memory has no room for it:
// Graf does not start then.
bool make_main_window_current(GrafEditor& ed) {
    return commit_before_leaving(ed) && make_window_active(ed, Window::Main) &&
           !ed.window().line_loaded;
}

// A typed key: in the letters set the character as it comes (control codes too); in the other
// sets a blank stays a blank and a letter types its symbol, anything else beeps.
void type_key(GrafEditor& ed, uint8_t character) {
    if (ed.graf.symbol_set != letters_set && character != ' ') {
        const std::optional<uint8_t> letter = classify_character(ed, character, class_letters);
        if (!letter) {
            return;
        }
        character = symbol_for_letter(ed.graf.symbol_set, *letter);
    }
    store_and_step(ed, character);
}

void leave_graf(GrafEditor& ed) {
    SaveArea& area = ed.screen_writer.save_areas[static_cast<int>(ed.graf.symbol_box.save_area)];
    if (area.holder == &ed.graf.symbol_box) {
        area.holder = nullptr; // nothing is restored: the editor's screen is drawn anew
    }
    ed.status.last_shown_time = StatusRow::time_not_shown;
    ed.status.shown_lock_flags = StatusRow::lock_flags_not_shown;
    restore_editor_screen(ed);
}

} // namespace

void start_graf(GrafEditor& ed) {
    if (!make_main_window_current(ed)) {
        return;
    }
    // The picture is an 80 x 25 screen: on a larger display the rest stays blank.
    use_standard_screen(ed);
    ed.graf.box_shown = 1;
    redraw_canvas(ed);
    show_symbol_box(ed);
    place_graf_cursor(ed, 0, 0);
    for (;;) {
        if (const std::optional<pc::MouseEvent> event = ed.pc.keyboard.wait_for_key_or_mouse()) {
            graf_mouse_event(ed, *event);
            continue;
        }
        const TableKey key = read_key_through_table(ed, graf_key_codes);
        if (key.value) {
            graf_keys[*key.value].command(ed);
            continue;
        }
        const auto character = static_cast<uint8_t>(key.key & 0xFF);
        if (character == 0) {
            continue;
        }
        if (character == escape_code) {
            break;
        }
        type_key(ed, character);
    }
    leave_graf(ed);
}

} // namespace tarn
