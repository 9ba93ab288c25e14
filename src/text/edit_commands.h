// The editing commands of the keyboard: Enter, Backspace, Del, Ins, and the line commands.
#pragma once

#include "text/text_character.h"

namespace tarn {

struct TextEditor;

// Types a character that code page 437 lacks at the cursor and moves the cursor behind it (over
// both columns of a wide one). Only a UTF-8 text holds such a character: a DOS text beeps.
void type_character_beyond_cp437(TextEditor& ed, Character character);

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
