// The search engine of Find and Change: one forward pass over the active window's text from its
// first line, each occurrence shown at the top of the window, and one key deciding what happens
// next; Change's A replaces the rest without asking. Find next searches again from the cursor.
// Occurrences never span lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/search_state.h"

namespace tarn {

struct TextEditor;

// Makes a dialog's field a text to search for or to write: zero and 1Ah bytes read as blanks
// (1Ah would end the text), trailing blanks dropped, and an empty field one blank. Returns its
// length, 1 to 40.
uint8_t prepare_search_text(const SearchField& field, SearchField& prepared);
// The characters of a prepared text of that length, with the characters code page 437 lacks
// beside it (a wide one followed by its second column).
std::vector<Character> prepared_characters(const SearchField& prepared,
                                           const FieldCharacters& beyond, uint8_t length);

// A place of a search: a line by its number, and a column in it, which may lie anywhere in a
// line as long as the text.
struct SearchPlace {
    uint64_t line_number = 1;
    size_t column = 0;
};

// Runs the search with the prepared texts of ed.search: Find when the change mode is 0, Change
// when it is 1. It ends at the occurrence chosen with Enter (Find), or back on the line where it
// began after Esc, the end of the text, or A in Change, which replaces that occurrence and every
// later one and tells how many on the top row.
void run_search(TextEditor& ed);

// What a run of replacements did.
struct ReplaceRun {
    uint32_t replaced = 0;
    bool complete = true; // false: a replacement did not fit ("TEXT BUFFER IS FULL" was shown)
};
// Replaces every occurrence from the place on, each by the prepared replacement text, going on
// after each replacement it wrote: the whole run is one change of the text.
ReplaceRun replace_all_from(TextEditor& ed, SearchPlace place);

// Ctrl+F3: the next occurrence of the last search text, in the last search mode, from the column
// after the cursor; when there is none up to the end of the text, the first from the first line,
// with a note on the top row. The cursor goes onto the occurrence's first character, and editing
// goes on there; with none at all "END OF TEXT" is shown.
void find_next_command(TextEditor& ed);

// Shows the cursor line number's line at the top of the window, the cursor in its first column,
// and makes that the place the menu puts the cursor back to.
void reposition_at_line(TextEditor& ed);

} // namespace tarn
