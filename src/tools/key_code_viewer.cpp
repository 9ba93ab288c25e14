/*
 * Reads one key and shows the two halves of its key word side by side in the standard dialog, then
 * waits for another key, which is thrown away. Each code is built as text in a CodeLine before it
 * is drawn.
 */
#include "tools/key_code_viewer.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/dialog_window.h"
#include "pc/cp437.h"
#include "tools/tools_editor.h"

namespace tarn {

using pc::operator""_cp437;

// clang-format off
const Descriptor key_codes_title{attribute::bright, 1, 3, "Key Codes Help:", ColourSet::None};
const Descriptor key_codes_request{attribute::normal, 3, 3, "Press desired key", ColourSet::None};
const Descriptor key_codes_exit_note{attribute::bright, 9, 10, "◄Press any key to EXIT►"_cp437, ColourSet::None};
// clang-format on

namespace {

// A label and a code in hexadecimal, as "Scan Code: 1E H".
struct CodeLine {
    // The longest label used here has 12 characters and at most 8 digits follow, 20 in all; a
    // longer label may need a larger array.
    std::array<char, 24> text{};
    size_t size = 0;
};

CodeLine code_line(std::string_view label, uint8_t code) {
    CodeLine line;
    for (const char c : label) {
        line.text[line.size++] = c;
    }
    std::array<char, 8> digits{};
    const size_t count = write_hexadecimal(code, digits);
    for (size_t i = 0; i < count; ++i) {
        line.text[line.size++] = digits[i];
    }
    return line;
}

void draw_code(ToolsEditor& ed, uint8_t column, std::string_view label, uint8_t code) {
    const CodeLine line = code_line(label, code);
    // The descriptor refers to the characters held in line, so it has to be drawn before this
    // function returns.
    draw_descriptor(ed, Descriptor{attribute::normal, 6, column, {line.text.data(), line.size}});
}

} // namespace

void show_key_codes(ToolsEditor& ed) {
    run_action_list(ed, standard_dialog_opening);
    draw_descriptor(ed, key_codes_title);
    draw_descriptor(ed, key_codes_request);
    // The high byte is the scan code, the low byte the ASCII code: a plain A key gives 1E61h,
    // shown as 1E and 61.
    const uint16_t key_word = ed.pc.keyboard.read_key();
    draw_code(ed, 9, "Scan Code: ", static_cast<uint8_t>(key_word >> 8));
    draw_code(ed, 30, "Ascii Code: ", static_cast<uint8_t>(key_word & 0xFF));
    draw_descriptor(ed, key_codes_exit_note);
    ed.pc.keyboard.read_key();
    toggle_popup(ed, standard_dialog_popup);
}

} // namespace tarn
