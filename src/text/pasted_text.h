// A paste into the text: the pasted lines go in at the cursor as they stand, as one change.
#pragma once

#include "pc/paste.h"

namespace tarn {

struct TextEditor;

// Inserts the paste at the cursor, in insert mode or not: its first line joins the text before
// the cursor (blanks fill up to a cursor beyond the line's end), each of its line ends starts a
// new line (no indentation and no added line), the rest of the cursor line follows its last line,
// and the cursor stands after the pasted text. Tabs are expanded at the tab size and 1Ah goes in
// as a blank. The window and the status row are drawn once. A paste that does not fit changes
// nothing and shows "TEXT BUFFER IS FULL", or "LINE TOO BIG" when a line that it makes would be
// longer than the line buffer edits.
void insert_paste(TextEditor& ed, const pc::Paste& paste);

} // namespace tarn
