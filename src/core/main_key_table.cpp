/*
 * Binds the scan codes of extended keys to editor commands held as plain function pointers. The
 * lookup only hands back the pointer; running the command with an Editor is left to the caller.
 * The array's length is fixed by main_key_count, so a new row needs that count raised, while a
 * count above the number of rows would leave entries with scan 0 and a null command.
 */
#include "core/main_key_table.h"

#include "core/alt_character_groups.h"
#include "core/editor.h"
#include "text/blocks.h"
#include "text/cursor_movement.h"
#include "text/edit_commands.h"
#include "text/windows.h"
#include "tools/macro_definition.h"
#include "tools/pull_down_menus.h"

namespace tarn {

// clang-format off
const std::array<KeyCommand, main_key_count> main_key_table = {{
    {0x4D, cursor_right},
    {0x4B, cursor_left},
    {0x50, cursor_down},
    {0x48, cursor_up},
    {0x47, cursor_home},
    {0x3C, open_main_menu},        // F2
    {0x3D, open_edit_menu},        // F3
    {0x49, page_up},
    {0x51, page_down},
    {0x76, scroll_down_one},
    {0x84, scroll_up_one},
    {0x53, delete_char_command},
    {0x52, toggle_insert},
    {0x6A, add_line},
    {0x61, delete_line},
    {0x44, mark_block},
    {0x6E, change_window},
    {0x41, divider_up},
    {0x43, divider_down},
    {0x75, goto_last_line},
    {0x77, goto_first_line},
    {0x4F, cursor_end},
    {0x74, next_word},
    {0x73, previous_word},
    {0x3E, open_search_menu},      // F4
    {0x3B, open_help_menu},        // F1
    {0x6C, choose_group_1},
    {0x6D, choose_group_2},
    {0x6F, choose_group_3},
    {0x40, open_run_menu},         // F6
    {0x3F, open_print_menu},       // F5
    {0x68, cut_line},
    {0x69, join_lines},
    {0x6B, toggle_auto_add},
    {0x5E, delete_to_end},
    {0x71, mark_words},
    {0x42, insert_words},
    {0x67, define_macro},          // Ctrl+F10
}};
// clang-format on

Command find_main_key(uint8_t scan) {
    // Scan code 0x48 stops at the fourth entry and gives cursor_up.
    for (const KeyCommand& entry : main_key_table) {
        if (entry.scan == scan) {
            return entry.command;
        }
    }
    // A caller has to test for null before it calls the result.
    return nullptr;
}

} // namespace tarn
