#include "graf/graf.h"

#include "core/key_table_check.h"
#include "graf/graf_editor.h"

#include "graf/graf_blocks.h"
#include "graf/graf_colours.h"
#include "graf/graf_cursor.h"
#include "graf/graf_help.h"
#include "graf/graf_menu.h"
#include "graf/graf_symbol_box.h"
#include "graf/graf_symbols.h"

namespace tarn {

// Searched from the start; the first entry whose key word matches wins.
// clang-format off
constexpr std::array<GrafKey, graf_key_count> graf_keys = {{
    // key     command
    {0x1600, symbol_box_up},             // Alt+U
    {0x0F09, graf_right_tab},            // Tab
    {0x2000, symbol_box_down},           // Alt+D
    {0x1300, symbol_box_right},          // Alt+R
    {0x2600, symbol_box_left},           // Alt+L
    {0x4D00, graf_right},                // Right
    {0x4B00, graf_left},                 // Left
    {0x4800, graf_up},                   // Up
    {0x5000, graf_down},                 // Down
    {0x4700, graf_left_up},              // Home
    {0x4F00, graf_left_down},            // End
    {0x5100, graf_right_down},           // PgDn
    {0x4900, graf_right_up},             // PgUp
    {0x3D00, change_direction},          // F3
    {0x3E00, next_symbol_set},           // F4
    {0x4300, view_whole_screen},         // F9
    {0x3F00, graf_left_tab},             // F5
    {0x4000, graf_right_tab},            // F6
    {0x4100, graf_up_tab},               // F7
    {0x4200, graf_down_tab},             // F8
    {0x6200, clear_canvas},              // Ctrl+F5
    {0x4400, mark_graf_block},           // F10
    {0x5F00, copy_graf_block},           // Ctrl+F2
    {0x5E00, move_graf_block},           // Ctrl+F1
    {0x6100, erase_graf_block},          // Ctrl+F4
    {0x5300, blank_cell},                // Del
    {0x0E08, step_back_and_blank},       // Backspace
    {0x6800, frame_graf_block},          // Alt+F1
    {0x3C00, graf_menu},                 // F2
    {0x7100, colour_chooser},            // Alt+F10
    {0x3B00, graf_help_screen},          // F1
    {0x6000, change_graf_block_colours}, // Ctrl+F3
}};
// clang-format on

// A key word of 0 would end the key-code table early.
static_assert(every_key_once(graf_keys, [](const GrafKey& entry) { return entry.key; }),
              "each of the 32 keys of Graf has its own entry");

const std::array<KeyCodeEntry, graf_key_count> graf_key_codes = [] {
    std::array<KeyCodeEntry, graf_key_count> codes{};
    for (size_t i = 0; i < graf_key_count; ++i) {
        codes[i] = KeyCodeEntry{graf_keys[i].key, static_cast<uint16_t>(i)};
    }
    return codes;
}();

uint16_t read_mode_key(GrafEditor& ed, std::span<const KeyCodeEntry> table) {
    for (;;) {
        const TableKey key = read_key_through_table(ed, table);
        if (key.value) {
            return *key.value;
        }
    }
}

} // namespace tarn
