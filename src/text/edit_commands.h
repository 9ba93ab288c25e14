// The editing commands of the keyboard: Enter, Backspace, Del, Ins, and the line commands.
#pragma once

namespace tarn {

struct Editor;

void enter_key(Editor& ed);
void backspace(Editor& ed);
// The Del key: the character at the cursor goes.
void delete_char_command(Editor& ed);
void toggle_insert(Editor& ed);
void add_line(Editor& ed);
void delete_line(Editor& ed);
void cut_line(Editor& ed);
void join_lines(Editor& ed);
void toggle_auto_add(Editor& ed);
void delete_to_end(Editor& ed);

} // namespace tarn
