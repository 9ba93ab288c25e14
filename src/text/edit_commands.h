// The editing commands of the keyboard: Enter, Backspace, Del, Ins, and the line commands.
#pragma once

namespace tarn {

struct TextEditor;

void enter_key(TextEditor& ed);
void backspace(TextEditor& ed);
// The Del key: the character at the cursor goes.
void delete_char_command(TextEditor& ed);
void toggle_insert(TextEditor& ed);
void add_line(TextEditor& ed);
void delete_line(TextEditor& ed);
void cut_line(TextEditor& ed);
void join_lines(TextEditor& ed);
void toggle_auto_add(TextEditor& ed);
void delete_to_end(TextEditor& ed);

} // namespace tarn
