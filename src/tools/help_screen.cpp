#include "tools/help_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/mouse_input.h"
#include "pc/cp437.h"
#include "tools/tools_editor.h"

namespace tarn {

using pc::operator""_cp437;

// Rows 0 to 22 leave the bottom two rows of the 25-row screen uncovered. The frame repeats the
// same four corners and has to follow when they change.
const Popup help_screen_popup{attribute::normal, 0, 0, 22, 79, SaveAreaId::Common, ColourSet::None};
const Frame help_screen_frame{attribute::bright, FrameStyle::Single, 0, 0, 22, 79, ColourSet::None};

// clang-format off

// The keys of the editor, rows 0 to 21 from column 4; row 0 lies on the frame's top line. Rows 18
// to 21 show what each key of the Alt+key row types in the three special-character groups, with
// the key that chooses the group at the end.
const Descriptor help_screen_text{attribute::bright, 0, 4,
    "─────PROGRAM HELP──────────────────────◄ Press any key ►\n"
    "┌───────── CURSOR\n"
    "        Next word ▬ CTRL+RIGHT     ┌─────────────── EDIT\n"
    "    Previous word ▬ CTRL+LEFT                   Cut line ▬ ALT+F1\n"
    "Beginning of line ▬ HOME                      Join lines ▬ ALT+F2\n"
    "      End of line ▬ END                         Add line ▬ ALT+F3\n"
    "                                    Auto add line toggle ▬ ALT+F4\n"
    " ┌───────── MACROS                 Delete to end of line ▬ CTRL+F1\n"
    "           Define ▬ CTRL+F10                 Delete line ▬ CTRL+F4\n"
    "                                              Mark block ▬ F10\n"
    "┌─────────── PAGE                             Mark Words ▬ ALT+F10\n"
    "          Page up ▬ PgUp                    Insert Words ▬ F8\n"
    "        Page down ▬ PgDn\n"
    "      Up one line ▬ CTRL+PgUp\n"
    "    Down one line ▬ CTRL+PgDn      ┌─ SPECIAL CHARACTERS\n"
    "       First line ▬ CTRL+HOME                   To write ▬ ALT+key ─────┐\n"
    "        Last line ▬ CTRL+END                Change group ▬ ALT+F?       │\n"
    "                                                                        │\n"
    "1 2 3 4 5 6 7 8 9 Q W E R T Y U I O P A S D F G H J K L Z X C V B N M ◄─┘\n"
    "â ê î ô û £ ₧ ƒ ¥ á é í ó ú ÿ ç Ç ñ Ñ à è ì ò ù Ä É Ö Ü ä ë ï ö ü ¡ ¿ F5\n"
    "╔ ╗ ╚ ╝ ═ ║ ░ ▒ ▓ ╦ ╠ ╣ ╩ ╬ █ ▄ ▌ ▐ ▀ ┌ ┐ └ ┘ ─ │ ° ∙ · ┬ ├ ┤ ┴ ┼ « » F6\n"
    "α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩ ≡     ± ≥ ≤ ⌠ ⌡ ÷ ≈ √ ⁿ ² ⌂           F8"_cp437,
    ColourSet::None};

// The about text inside the frame, the place of the key summary; rows 5, 7, 10, 13, 15 and 16 stay
// empty.
const Descriptor about_text{attribute::bright, 2, 1,
    "                                   TARN 1.0\n"
    "                           the programmer's editor\n"
    "                         for the 80 x 25 text screen\n"
    "\n"
    "  A main and a secondary file in a split screen, blocks of lines and words,\n"
    "\n"
    "    find and change, background printing, compiling and running programs,\n"
    "     keyboard macros, special characters, Graf pictures and a calculator.\n"
    "\n"
    "                           Written by the TARN team\n"
    "               Questions and reports go to the TARN issue list\n"
    "\n"
    "     Settings: TARN.SYS; macros: TARN.MCR; here, else in ~/.config/tarn.\n"
    "\n"
    "\n"
    "     PAINTOUT and PAINTIN turn Graf pictures into BASIC images and back.\n"
    "\n"
    "         F1 Help   F2 Main   F3 Edit   F4 Search   F5 Print   F6 Run",
    ColourSet::None};

// The keys beyond the PC's own, one row each under the title of their page (on the frame's top
// line), each key after its text as on the first page.
const Descriptor added_keys_title{attribute::bright, 0, 4,
    "─────MORE KEYS─────────────────────────◄ Press any key ►"_cp437, ColourSet::None};
constexpr std::array<AddedKey, 8> added_key_table = {{
    {"Undo: the last change taken back", "ALT+BACKSPACE"},
    {"Redo: the change undone last made again", "F12"},
    {"Go to line (N, or N:C with the column)", "CTRL+F2"},
    {"Find next: the last search text again", "CTRL+F3"},
    {"Colours for code off, and on again", "CTRL+F5"},
    {"Previous message of Compile, Debug, Run", "CTRL+F7"},
    {"Next message of Compile, Debug, Run", "CTRL+F8"},
    {"At an occurrence of Change: change all", "A"},
}};

// clang-format on

const std::span<const AddedKey> added_keys = added_key_table;

namespace {

constexpr uint8_t added_first_row = 2;
constexpr uint8_t added_last_row = 21;
constexpr uint8_t added_column = 4;
constexpr size_t added_text_width = 42; // the texts end here, right-aligned, before " ▬ "
constexpr char key_mark = '\x16';       // ▬
static_assert(added_key_table.size() <= added_last_row - added_first_row + 1u,
              "the added keys fit their page");

void draw_added_keys(ToolsEditor& ed) {
    draw_descriptor(ed, added_keys_title);
    uint8_t row = added_first_row;
    for (const AddedKey& key : added_keys) {
        std::string line(added_text_width - std::min(key.what.size(), added_text_width), ' ');
        line += key.what;
        line += ' ';
        line += key_mark;
        line += ' ';
        line += key.keys;
        draw_descriptor(ed, Descriptor{attribute::bright, row, added_column, line});
        ++row;
    }
}

// The inside of the frame cleared for the next page.
void clear_page(ToolsEditor& ed) {
    ed.pc.video.scroll_up(0, help_screen_popup.attribute, 1, 1, 21, 78);
}

} // namespace

void show_help_screen(ToolsEditor& ed) {
    toggle_popup(ed, help_screen_popup);
    draw_frame(ed, help_screen_frame);
    draw_descriptor(ed, help_screen_text);
    static_cast<void>(read_key_or_click(ed));
    clear_page(ed);
    draw_descriptor(ed, about_text);
    static_cast<void>(read_key_or_click(ed));
    clear_page(ed);
    draw_frame(ed, help_screen_frame);
    draw_added_keys(ed);
    static_cast<void>(read_key_or_click(ed));
    toggle_popup(ed, help_screen_popup);
}

} // namespace tarn
