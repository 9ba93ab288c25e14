// The top-row note: a line of text on row 0 in the menu bar's place, which tells what a command
// did (the message a jump went to, a search that went on from the first line, how many
// occurrences were replaced). It stays until the next key or paste, which puts the menu bar back
// and then acts as usual.
#pragma once

#include <string_view>

namespace tarn {

struct CoreEditor;

struct TopRowNote {
    bool shown = false; // row 0 holds a note instead of the menu bar
};

// Shows the text (code page 437) on row 0, across the screen's width; a text longer than the row
// is cut, with » in its last cell.
void show_top_row_note(CoreEditor& ed, std::string_view text);
// Puts the menu bar back when a note is shown.
void clear_top_row_note(CoreEditor& ed);

} // namespace tarn
