// The search engine of Find and Change: one forward pass over the active window's text from its
// first line, each occurrence shown at the top of the window, and one key deciding what happens
// next. Occurrences never span lines.
#pragma once

#include <cstdint>

#include "text/search_state.h"

namespace tarn {

struct TextEditor;

// Makes a dialog's field a text to search for or to write: zero and 1Ah bytes read as blanks
// (1Ah would end the text), trailing blanks dropped, and an empty field one blank. Returns its
// length, 1 to 40.
uint8_t prepare_search_text(const SearchField& field, SearchField& prepared);

// Runs the search with the prepared texts of ed.search: Find when the change mode is 0, Change
// when it is 1. It ends at the occurrence chosen with Enter (Find), or back on the line where it
// began after Esc or the end of the text.
void run_search(TextEditor& ed);

// Shows the cursor line number's line at the top of the window, the cursor in its first column,
// and makes that the place the menu puts the cursor back to.
void reposition_at_line(TextEditor& ed);

} // namespace tarn
