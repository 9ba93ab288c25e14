// The saved cursor position: where the editing cursor goes back to when a menu or tool closes.
// Hiding the cursor stores it here; commands run from a menu that move the editing cursor store
// the new place here, because the menu puts the cursor back from it when the command returns.
#pragma once

#include <cstdint>

namespace tarn {

struct TextEditor;

struct SavedCursor {
    uint8_t row = 2;
    uint16_t column = 0;
};

void store_saved_cursor(TextEditor& ed, uint8_t row, uint16_t column);
// Whether the cursor is out of sight, on the row below the last.
bool cursor_hidden(const TextEditor& ed);
// Stores the cursor's place and moves the cursor out of sight.
void hide_cursor(TextEditor& ed);
// Moves the cursor to the saved place and redraws the column and line fields of the status row.
void restore_cursor(TextEditor& ed);

} // namespace tarn
