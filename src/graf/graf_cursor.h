// Graf's cursor: the four single steps every movement is made of, the movement commands of the
// key table, the cursor direction, and typing a character at the cursor. The cursor never wraps
// to another row or column; a step at the edge does nothing.
#pragma once

#include <cstdint>

#include "graf/graf_state.h"

namespace tarn {

struct GrafEditor;

// Puts the cursor on a cell (screen cursor and canvas position) and updates the cursor fields.
void place_graf_cursor(GrafEditor& ed, uint8_t row, uint8_t column);
// One single step; nothing at the edge.
void graf_step(GrafEditor& ed, CursorDirection direction);
// The cursor leaves the screen (row 25) while a popup or a mode owns it / comes back to its cell
// and the cursor fields are updated.
void hide_graf_cursor(GrafEditor& ed);
void restore_graf_cursor(GrafEditor& ed);
// Stores the character in the current colour under the cursor and steps in the cursor direction.
void store_and_step(GrafEditor& ed, uint8_t character);

// The commands of Graf's key table.
void graf_right(GrafEditor& ed);
void graf_left(GrafEditor& ed);
void graf_up(GrafEditor& ed);
void graf_down(GrafEditor& ed);
void graf_left_up(GrafEditor& ed);    // Home
void graf_left_down(GrafEditor& ed);  // End
void graf_right_down(GrafEditor& ed); // PgDn
void graf_right_up(GrafEditor& ed);   // PgUp
void graf_right_tab(GrafEditor& ed);  // Tab, F6: ten steps right
void graf_left_tab(GrafEditor& ed);   // F5: ten steps left
void graf_up_tab(GrafEditor& ed);     // F7: five steps up
void graf_down_tab(GrafEditor& ed);   // F8: five steps down
void change_direction(GrafEditor& ed);
void blank_cell(GrafEditor& ed);          // Del
void step_back_and_blank(GrafEditor& ed); // Backspace

} // namespace tarn
