// Graf's cursor: the four single steps every movement is made of, the movement commands of the
// key table, the cursor direction, and typing a character at the cursor. The cursor never wraps
// to another row or column; a step at the edge does nothing.
#pragma once

#include <cstdint>

#include "graf/graf_state.h"

namespace tarn {

struct Editor;

// Puts the cursor on a cell (screen cursor and canvas position) and updates the cursor fields.
void place_graf_cursor(Editor& ed, uint8_t row, uint8_t column);
// One single step; nothing at the edge.
void graf_step(Editor& ed, CursorDirection direction);
// The cursor leaves the screen (row 25) while a popup or a mode owns it / comes back to its cell
// and the cursor fields are updated.
void hide_graf_cursor(Editor& ed);
void restore_graf_cursor(Editor& ed);
// Stores the character in the current colour under the cursor and steps in the cursor direction.
void store_and_step(Editor& ed, uint8_t character);

// The commands of Graf's key table.
void graf_right(Editor& ed);
void graf_left(Editor& ed);
void graf_up(Editor& ed);
void graf_down(Editor& ed);
void graf_left_up(Editor& ed);    // Home
void graf_left_down(Editor& ed);  // End
void graf_right_down(Editor& ed); // PgDn
void graf_right_up(Editor& ed);   // PgUp
void graf_right_tab(Editor& ed);  // Tab, F6: ten steps right
void graf_left_tab(Editor& ed);   // F5: ten steps left
void graf_up_tab(Editor& ed);     // F7: five steps up
void graf_down_tab(Editor& ed);   // F8: five steps down
void change_direction(Editor& ed);
void blank_cell(Editor& ed);          // Del
void step_back_and_blank(Editor& ed); // Backspace

} // namespace tarn
