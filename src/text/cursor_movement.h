// The cursor commands: by character, line, page, word and tab, and to the first and last line.
// Each keeps the editor cursor's invariants and scrolls the window when the cursor leaves it.
#pragma once

namespace tarn {

struct Editor;

void cursor_right(Editor& ed);
void cursor_left(Editor& ed);
void cursor_down(Editor& ed);
void cursor_up(Editor& ed);
void cursor_home(Editor& ed);
void cursor_end(Editor& ed);
void page_down(Editor& ed);
void page_up(Editor& ed);
void scroll_down_one(Editor& ed);
void scroll_up_one(Editor& ed);
void goto_first_line(Editor& ed);
void goto_last_line(Editor& ed);
void next_word(Editor& ed);
void previous_word(Editor& ed);
void tab_right(Editor& ed);

// The cursor to the window's top row, column 0, on its top line, with the window drawn from its
// left edge and the line and column fields shown: the view after a page, a jump, a switch of
// windows, a load and a redraw of the whole screen.
void cursor_to_top_of_window(Editor& ed);

} // namespace tarn
