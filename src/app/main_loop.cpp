#include "app/main_loop.h"

#include "app/editor.h"
#include "app/main_key_table.h"
#include "core/key_bytes.h"
#include "core/keyboard_input.h"
#include "core/title_screen.h"
#include "core/top_row_note.h"
#include "core/video_mode.h"
#include "text/cursor_movement.h"
#include "text/edit_commands.h"
#include "text/editor_screen.h"
#include "text/line_buffer.h"
#include "text/pasted_text.h"
#include "text/status_row.h"
#include "text/text_mouse.h"
#include "text/undo.h"
#include "tools/printing.h"
#include "tools/pull_down_menus.h"

namespace tarn {

namespace {

// How long the idle loop may sleep: until the clock's minute can have changed.
int milliseconds_to_next_minute(const Editor& ed) {
    const pc::LocalTime now = ed.pc.time();
    const int passed = now.seconds * 1000 + now.hundredths * 10;
    return passed < 60000 ? 60000 - passed : 1;
}

// While the printer takes bytes, the idle loop only looks for keys between them. Otherwise it
// sleeps until the clock needs it: a busy printer ends the host's wait once it can take a byte.
int idle_wait_ms(const Editor& ed, bool printed) {
    return printed ? 0 : milliseconds_to_next_minute(ed);
}

// The extended key that followed a byte 0: a special character is typed, anything else goes
// through the key table.
void dispatch_extended(Editor& ed) {
    const ExtendedKey key = read_extended_key(ed);
    if (key.special) {
        ed.window().change_flags = edited_flags;
        type_character(ed, key.value);
        return;
    }
    if (const std::optional<char32_t> typed = ed.pc.keyboard.typed_character(key.value)) {
        type_character_beyond_cp437(ed, character_of_code_point(*typed));
        return;
    }
    if (const Command command = find_main_key(key.value)) {
        command(ed);
    }
}

// A press on the menu bar opens the menu named there; everything else is the text's.
void dispatch_mouse(Editor& ed, const pc::MouseEvent& event) {
    if (pc::is_click(event) && open_menu_at(ed, event)) {
        return;
    }
    text_mouse_event(ed, event);
}

void dispatch_byte(Editor& ed, uint8_t byte) {
    if (byte == key_byte::enter) {
        enter_key(ed);
        return;
    }
    ed.window().change_flags = edited_flags;
    if (byte == key_byte::backspace) {
        backspace(ed);
    } else if (byte == key_byte::tab) {
        tab_right(ed);
    } else {
        type_character(ed, byte);
    }
}

// What one input (a key, a paste, a mouse event) changes in the text is one step, which undo
// shows where it began. False when the input ended TARN.
template <typename Input> bool in_one_step(Editor& ed, Input input) {
    open_step(ed, current_view(ed));
    input();
    if (ed.quit_flag) {
        return false;
    }
    close_steps(ed);
    return true;
}

} // namespace

void type_character(Editor& ed, uint8_t character) {
    ed.pc.video.write_char_attr(character, ed.display.attribute(text_attribute));
    put_char(ed, character);
    cursor_right(ed);
}

void main_loop(Editor& ed) {
    bool skip_idle_steps = false;
    if (!ed.main_loop.menu_bar_drawn) {
        while (!ed.pc.keyboard.input_waiting_enhanced()) {
            if (display_resized(ed)) {
                redraw_at_display_size(ed, false);
            }
            show_clock(ed);
            ed.pc.keyboard.wait_for_input(milliseconds_to_next_minute(ed));
        }
        draw_descriptor(ed, menu_bar);
        show_line_number(ed);
        show_column(ed);
        ed.main_loop.menu_bar_drawn = true;
        skip_idle_steps = true;
    }
    for (;;) {
        if (!skip_idle_steps) {
            // The screen follows the display's size between commands, where nothing but the
            // windows and the status row is on it.
            if (display_resized(ed)) {
                redraw_at_display_size(ed, true);
            }
            update_lock_indicators(ed);
            const bool printed = is_printing(ed) && print_step(ed);
            show_clock(ed);
            if (!ed.pc.keyboard.input_waiting_enhanced()) {
                ed.pc.keyboard.wait_for_input(idle_wait_ms(ed, printed));
                continue;
            }
        }
        skip_idle_steps = false;
        // A note on the top row stays until this key, which then acts as usual.
        clear_top_row_note(ed);
        // The queue is looked at first, so that a typed key costs no more than that look.
        if (ed.pc.mouse.event_waiting()) {
            if (const std::optional<pc::MouseEvent> event = ed.pc.keyboard.take_mouse_event()) {
                if (!in_one_step(ed, [&] { dispatch_mouse(ed, *event); })) {
                    return;
                }
                continue;
            }
        }
        // A key or a paste ends what a press of the mouse in the text began: the text it pressed
        // on may change under it.
        ed.text_press.kind = TextPress::Kind::None;
        // A paste goes into the text whole; everywhere else it is typed as keys.
        if (const std::optional<pc::Paste> paste = ed.pc.console.take_paste()) {
            if (!in_one_step(ed, [&] { insert_paste(ed, *paste); })) {
                return;
            }
            continue;
        }
        const uint8_t byte = ed.pc.console.direct_input();
        const bool went_on = in_one_step(ed, [&] {
            if (byte == 0) {
                dispatch_extended(ed);
            } else {
                dispatch_byte(ed, byte);
            }
        });
        if (!went_on) {
            return;
        }
    }
}

} // namespace tarn
