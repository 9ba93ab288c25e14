/*
 * Maps the scan codes of extended keys to the functions that carry them out, in a table built at
 * compile time. The main loop asks find_main_key only after it has ruled out that the key types a
 * character, and calls the command it gets back with the editor. Commands come from several
 * layers, so the command template wraps each one to give them all the same signature. A new key
 * needs a row here and a higher main_key_count: a row too many does not compile, and a row too few
 * leaves a last entry of zeros with a null command. No two rows may share a scan code, or the
 * static_assert stops the build.
 */
#include "app/main_key_table.h"

#include <array>

#include "app/editor.h"
#include "core/alt_character_groups.h"
#include "core/key_table_check.h"
#include "pc/key_words.h"
#include "text/blocks.h"
#include "text/code_colours.h"
#include "text/cursor_movement.h"
#include "text/edit_commands.h"
#include "text/go_to_line.h"
#include "text/search.h"
#include "text/undo.h"
#include "text/windows.h"
#include "tools/macro_definition.h"
#include "tools/message_jumps.h"
#include "tools/pull_down_menus.h"

namespace tarn {

namespace {

// A command of any layer below the main loop, called with the editor.
template <auto Operation> void command(Editor& ed) {
    // The call converts the editor to whichever base record the operation takes, and drops a
    // result if there is one. The function itself could not stand in the table if it took a base
    // such as TextEditor&, because a pointer to it does not convert to a Command, even though an
    // Editor is a TextEditor. Each operation gets its own instance, whose address is a constant
    // the table can hold.
    Operation(ed);
}

using pc::key::scan_code;
namespace key = pc::key;

// clang-format off
constexpr std::array<KeyCommand, main_key_count> main_key_table = {{
    // scan code                              command
    {scan_code(key::right),                   command<cursor_right>},
    {scan_code(key::left),                    command<cursor_left>},
    {scan_code(key::down),                    command<cursor_down>},
    {scan_code(key::up),                      command<cursor_up>},
    {scan_code(key::home),                    command<cursor_home>},
    {scan_code(key::f2),                      command<open_main_menu>},
    {scan_code(key::f3),                      command<open_edit_menu>},
    {scan_code(key::page_up),                 command<page_up>},
    {scan_code(key::page_down),               command<page_down>},
    {scan_code(key::ctrl_page_down),          command<scroll_down_one>},
    {scan_code(key::ctrl_page_up),            command<scroll_up_one>},
    {scan_code(key::del),                     command<delete_char_command>},
    {scan_code(key::insert),                  command<toggle_insert>},
    {scan_code(key::alt_function(3)),         command<add_line>},
    {scan_code(key::ctrl_function(4)),        command<delete_line>},
    {scan_code(key::f10),                     command<mark_block>},
    {scan_code(key::alt_function(7)),         command<change_window>},
    {scan_code(key::f7),                      command<divider_up>},
    {scan_code(key::f9),                      command<divider_down>},
    {scan_code(key::ctrl_end),                command<goto_last_line>},
    {scan_code(key::ctrl_home),               command<goto_first_line>},
    {scan_code(key::end),                     command<cursor_end>},
    {scan_code(key::ctrl_right),              command<next_word>},
    {scan_code(key::ctrl_left),               command<previous_word>},
    {scan_code(key::f4),                      command<open_search_menu>},
    {scan_code(key::f1),                      command<open_help_menu>},
    {scan_code(key::alt_function(5)),         command<choose_group_1>},
    {scan_code(key::alt_function(6)),         command<choose_group_2>},
    {scan_code(key::alt_function(8)),         command<choose_group_3>},
    {scan_code(key::f6),                      command<open_run_menu>},
    {scan_code(key::f5),                      command<open_print_menu>},
    {scan_code(key::alt_function(1)),         command<cut_line>},
    {scan_code(key::alt_function(2)),         command<join_lines>},
    {scan_code(key::alt_function(4)),         command<toggle_auto_add>},
    {scan_code(key::ctrl_function(1)),        command<delete_to_end>},
    {scan_code(key::alt_function(10)),        command<mark_words>},
    {scan_code(key::f8),                      command<insert_words>},
    {scan_code(key::ctrl_function(10)),       command<define_macro>},
    // Keys beyond the PC's own: extended keys that no other table of the editor uses.
    {scan_code(key::ctrl_function(2)),        command<go_to_line>},
    {scan_code(key::ctrl_function(3)),        command<find_next_command>},
    {scan_code(key::ctrl_function(7)),        command<previous_message>},
    {scan_code(key::ctrl_function(8)),        command<next_message>},
    {scan_code(key::ctrl_function(5)),        command<toggle_code_colours>},
    {scan_code(key::alt_backspace),           command<undo_command>},
    {scan_code(key::f12),                     command<redo_command>},
}};
// clang-format on

// Every command is a template instance, never null; every scan code is filled in and comes once.
static_assert(every_key_once(main_key_table, [](const KeyCommand& entry) { return entry.scan; }),
              "each key of the editor has its own entry");

} // namespace

// Looks through the entries one by one, at most main_key_count of them, which is little work for
// one key press. As each scan code comes once, the order of the rows does not change the result:
// the code of F2 gives open_main_menu wherever its row stands.
Command find_main_key(uint8_t scan) {
    for (const KeyCommand& entry : main_key_table) {
        if (entry.scan == scan) {
            return entry.command;
        }
    }
    // The caller must test for this null before it calls: dispatch_extended does so, and a key
    // without an entry then does nothing.
    return nullptr;
}

} // namespace tarn
