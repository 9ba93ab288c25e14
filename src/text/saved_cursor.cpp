/*
 * Packs the cursor's row and column into one word and unpacks them again, so row 2, column 5 is
 * kept as 0205h.
 */
#include "text/saved_cursor.h"

#include "text/status_row.h"
#include "text/text_editor.h"

namespace tarn {

void store_saved_cursor(TextEditor& ed, uint8_t row, uint8_t column) {
    ed.saved_cursor.position = static_cast<uint16_t>(row << 8 | column);
}

void hide_cursor(TextEditor& ed) {
    // Comes before the move, or the hidden row would be stored.
    store_saved_cursor(ed, ed.pc.video.cursor_row(), ed.pc.video.cursor_column());
    ed.pc.video.set_cursor(hidden_cursor_row, 0);
}

void restore_cursor(TextEditor& ed) {
    const uint16_t position = ed.saved_cursor.position;
    ed.pc.video.set_cursor(static_cast<uint8_t>(position >> 8), static_cast<uint8_t>(position));
    show_column(ed);
    show_line_number(ed);
}

} // namespace tarn
