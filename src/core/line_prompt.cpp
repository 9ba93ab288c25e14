/*
 * Reads one line of text into the caller's buffer through a field on the screen. ask_line shows
 * the proposed value, and the first key decides whether that value stays or a new answer is
 * gathered. Clicks reach the loop as the bytes of Enter or Esc from next_byte, so it needs no
 * mouse cases of its own. The cursor marks the next cell to write, and place_cursor keeps it in
 * step with the number of characters held.
 */
#include "core/line_prompt.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>

#include "core/core_editor.h"
#include "core/key_bytes.h"
#include "core/keyboard_input.h"
#include "core/mouse_input.h"
#include "core/screen_writer.h"

namespace tarn {

namespace {

// The screen place of the n-th character of the answer: the line runs on from the row's last
// column to the start of the next row.
void place_cursor(CoreEditor& ed, const LinePrompt& prompt, size_t n) {
    const auto columns = static_cast<size_t>(ed.pc.video.columns());
    // Cells are numbered through the whole screen: with 80 columns, row 5, column 70 and n 12 give
    // cell 482, which is row 6, column 2.
    const size_t cell = prompt.row * columns + prompt.column + n;
    ed.pc.video.set_cursor(static_cast<uint8_t>(cell / columns),
                           static_cast<uint16_t>(cell % columns));
}

// The next key's byte, read through DOS direct console input; a click on the line gives Enter's,
// a click outside the prompt's box Esc's.
uint8_t next_byte(CoreEditor& ed, const LinePrompt& prompt) {
    for (;;) {
        const std::optional<pc::MouseEvent> event = ed.pc.console.wait_for_key_or_mouse();
        if (!event) {
            return ed.pc.console.direct_input();
        }
        if (!pc::is_click(*event)) {
            continue;
        }
        if (lies_in_run(*event, prompt.row, prompt.column, prompt.maximum_length,
                        ed.pc.video.columns())) {
            return key_byte::enter;
        }
        // Without a box there is no outside, so a click off the line is then passed over.
        if (prompt.box != nullptr && !lies_in(*event, *prompt.box)) {
            return key_byte::escape;
        }
    }
}

} // namespace

WidgetResult ask_line(CoreEditor& ed, LinePrompt& prompt) {
    assert(prompt.buffer.size() > prompt.maximum_length);
    pc::BiosVideo& video = ed.pc.video;
    const uint8_t start_row = video.cursor_row();
    const uint16_t start_column = video.cursor_column();
    const auto done = [&](WidgetResult result) {
        video.set_cursor(start_row, start_column);
        return result;
    };

    if (prompt.label) {
        draw_descriptor(ed, *prompt.label);
    }
    const std::string_view proposed(prompt.buffer.data(), prompt.buffer.size());
    draw_descriptor(ed, Descriptor{prompt.attribute, prompt.row, prompt.column,
                                   proposed.substr(0, proposed.find('\0'))});
    video.set_cursor(prompt.row, prompt.column);

    uint8_t byte = next_byte(ed, prompt);
    // The buffer and answer_length both stay as they were.
    if (byte == key_byte::enter) {
        return done(WidgetResult::Accepted);
    }
    video.write_char_attr(' ', prompt.attribute, prompt.maximum_length);

    // The answer is gathered apart from the buffer, so that Esc leaves the proposed value there.
    std::array<char, 256> typed{};
    // maximum_length is at most 255, so typed has room for the longest answer.
    size_t count = 0;
    // The first key has been read already, so it goes through the same tests before another is
    // waited for.
    for (;; byte = next_byte(ed, prompt)) {
        uint8_t character = byte;
        if (byte == 0) {
            const ExtendedKey key = read_extended_key(ed);
            if (!key.special) {
                continue;
            }
            // The value has bypassed the tests for Enter, Esc and Backspace, so it counts as a
            // character even if it equals one of them.
            character = key.value;
        } else if (byte == key_byte::enter) {
            std::copy_n(typed.begin(), count, prompt.buffer.begin());
            prompt.buffer[count] = 0;
            prompt.answer_length = static_cast<uint8_t>(count);
            return done(WidgetResult::Accepted);
        } else if (byte == key_byte::escape) {
            return done(WidgetResult::Cancelled);
        } else if (byte == key_byte::backspace) {
            if (count > 0) {
                --count;
                place_cursor(ed, prompt, count);
                video.write_char_attr(' ', prompt.attribute);
            }
            continue;
        }
        // Tested after the control keys, so that a full line can still be accepted, cancelled or
        // shortened.
        if (count >= prompt.maximum_length) {
            beep(ed);
            continue;
        }
        // What the classification returns, not the byte read, is stored and shown.
        const std::optional<uint8_t> accepted = classify_character(ed, character, prompt.key_class);
        if (!accepted) {
            continue;
        }
        typed[count] = static_cast<char>(*accepted);
        video.write_char_attr(*accepted, prompt.attribute);
        ++count;
        place_cursor(ed, prompt, count);
    }
}

} // namespace tarn
