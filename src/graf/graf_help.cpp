/*
 * Draws a fixed table of text rows over the canvas on the screen, waits for one key and lets the
 * end of the command bring the picture back. The canvas itself is never written, so nothing has to
 * be saved first. The table index is also the screen row, which ties the order of the lines to
 * their place on the screen.
 */
#include "graf/graf_help.h"

#include <array>
#include <string_view>

#include "graf/graf_cursor.h"
#include "graf/graf_editor.h"
#include "graf/graf_symbol_box.h"
#include "pc/cp437.h"

namespace tarn {

namespace {

using pc::operator""_cp437;

// Must not be 00h, since a descriptor would then read the text as pairs of character and
// attribute.
constexpr uint8_t help_attribute = attribute::reverse;

// Rows 0 to 20; rows 21 to 24 keep the canvas.
// clang-format off
constexpr std::array<std::string_view, 21> help_lines = {
    "┌──────────────────────────────────────────────────────────────────────────────┐"_cp437,
    "│                                   «CURSOR»                                   │"_cp437,
    "│              Up, Down, Right, Left, Home, End, PgUp, PgDn keys.              │"_cp437,
    "│            F5 Left Tab, F6 Right Tab, F7 Up Tab and F8 Down Tab.             │"_cp437,
    "│                         F3 Changes cursor direction.                         │"_cp437,
    "├──────────────────────────────────────────────────────────────────────────────┤"_cp437,
    "│                                  «SYMBOLS»                                   │"_cp437,
    "│   F4 Change symbols. F9 View whole screen. Alt+U/D/L/R move symbol's box.    │"_cp437,
    "├──────────────────────────────────────────────────────────────────────────────┤"_cp437,
    "│                              «COLORS & SCREEN»                               │"_cp437,
    "│   ALT+F10 Change colors. Ctrl+F3 Change block colors. Ctrl+F5 Clear screen.  │"_cp437,
    "├──────────────────────────────────────────────────────────────────────────────┤"_cp437,
    "│                                  «BLOCKS»                                    │"_cp437,
    "│                   F10, Arrow keys and Enter Mark blocks.                     │"_cp437,
    "│    Ctrl+F1 Move Block.  Ctrl+F2 Copy Block.  Ctrl+F3 Change Block Color.     │"_cp437,
    "│       Ctrl+F4 Erase Block.  Alt+F1, Tab, Enter Draw box around block.        │"_cp437,
    "├──────────────────────────────────────────────────────────────────────────────┤"_cp437,
    "│                                   «CENTER»                                   │"_cp437,
    "│                Mark Block, Move Block, SpaceBar Center Block.                │"_cp437,
    "└──────────────────────────────────────────────────────────────────────────────┘"_cp437,
    " PRESS ANY KEY TO EXIT                                                          "_cp437,
};
// clang-format on

constexpr bool all_lines_full() {
    for (std::string_view line : help_lines) {
        if (line.size() != 80) {
            return false;
        }
    }
    return true;
}
static_assert(all_lines_full(), "every help line is one full screen row");

} // namespace

void graf_help_screen(GrafEditor& ed) {
    hide_graf_cursor(ed);
    hide_symbol_box_for_command(ed);
    for (size_t row = 0; row < help_lines.size(); ++row) {
        draw_descriptor(ed,
                        Descriptor{help_attribute, static_cast<uint8_t>(row), 0, help_lines[row]});
    }
    // The key is read and dropped, so the one that closes the help does not also run as a Graf
    // command.
    ed.pc.keyboard.read_key();
    end_graf_command(ed);
    // Hiding the cursor left its stored cell alone, so it returns to where it was before the help
    // opened.
    restore_graf_cursor(ed);
}

} // namespace tarn
