#include "text/mark_signs.h"

#include <algorithm>

#include "core/screen_writer.h"
#include "text/text_editor.h"
#include "text/text_window.h"

namespace tarn {

namespace {
constexpr uint8_t sign_attribute = attribute::bright;
} // namespace

void wait_until_key_available(TextEditor& ed) {
    while (!ed.pc.keyboard.input_waiting_enhanced()) {
        ed.pc.keyboard.wait_for_input(-1);
    }
}

void show_mark_sign(TextEditor& ed, std::string_view text) {
    const uint8_t row = ed.pc.video.cursor_row();
    const uint16_t column = ed.pc.video.cursor_column();
    // A sign that ran on into the next row could land on the divider line or below the screen,
    // where the window's redraw would not take it away.
    const size_t columns = ed.window().columns;
    const std::string_view shown = text.substr(0, std::min(text.size(), columns - column));
    draw_descriptor(ed, Descriptor{sign_attribute, row, column, shown});
    wait_until_key_available(ed);
    draw_window(ed);
}

void show_words_sign(TextEditor& ed, char sign) {
    ed.pc.video.write_char_attr(static_cast<uint8_t>(sign), sign_attribute);
    wait_until_key_available(ed);
    draw_cursor_line(ed);
}

} // namespace tarn
