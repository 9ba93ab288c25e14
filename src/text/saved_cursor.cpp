/*
 * Keeps a single cursor place in the editor, so each store replaces the one before.
 */
#include "text/saved_cursor.h"

#include "text/status_row.h"
#include "text/text_editor.h"

namespace tarn {

void store_saved_cursor(TextEditor& ed, uint8_t row, uint16_t column) {
    ed.saved_cursor = SavedCursor{row, column};
}

bool cursor_hidden(const TextEditor& ed) {
    return ed.pc.video.cursor_row() == ed.pc.video.hidden_row();
}

void hide_cursor(TextEditor& ed) {
    // Storing comes first: after set_cursor the hidden row would be stored, and restore_cursor
    // would leave the cursor out of sight.
    store_saved_cursor(ed, ed.pc.video.cursor_row(), ed.pc.video.cursor_column());
    ed.pc.video.set_cursor(ed.pc.video.hidden_row(), 0);
}

void restore_cursor(TextEditor& ed) {
    ed.pc.video.set_cursor(ed.saved_cursor.row, ed.saved_cursor.column);
    show_column(ed);
    show_line_number(ed);
}

} // namespace tarn
