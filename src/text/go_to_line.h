// Go to line: a prompt on the top row for a line number, or a line and a column, and the jump of
// the active window's cursor there.
#pragma once

namespace tarn {

struct TextEditor;

// Asks "Go to line:" on the top row. N or N:C moves the cursor there (a line beyond the text is
// its last line); an empty answer or Esc leaves it where it is, and anything else is answered on
// the top row with what the prompt takes.
void go_to_line(TextEditor& ed);

} // namespace tarn
