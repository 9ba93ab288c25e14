// The cursor commands: by character, line, page, word and tab, and to the first and last line.
// Each keeps the editor cursor's invariants and scrolls the window when the cursor leaves it.
#pragma once

namespace tarn {

struct TextEditor;

void cursor_right(TextEditor& ed);
void cursor_left(TextEditor& ed);
void cursor_down(TextEditor& ed);
void cursor_up(TextEditor& ed);
void cursor_home(TextEditor& ed);
void cursor_end(TextEditor& ed);
void page_down(TextEditor& ed);
void page_up(TextEditor& ed);
void scroll_down_one(TextEditor& ed);
void scroll_up_one(TextEditor& ed);
void goto_first_line(TextEditor& ed);
void goto_last_line(TextEditor& ed);
void next_word(TextEditor& ed);
void previous_word(TextEditor& ed);
void tab_right(TextEditor& ed);

// The cursor to the window's top row, column 0, on its top line, with the window drawn from its
// left edge and the line and column fields shown: the view after a page, a jump, a switch of
// windows, a load and a redraw of the whole screen.
void cursor_to_top_of_window(TextEditor& ed);

} // namespace tarn
