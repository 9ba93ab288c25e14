// The symbol box: the framed popup that shows the cursor's row, column and direction, the keys
// that matter most, and the legend of the current symbol set under the letters that type it. F9
// hides and shows it, Alt+U/D/L/R move it. Commands that draw over the screen hide it for their
// time and show it again when they end.
#pragma once

#include "core/screen_writer.h"

namespace tarn {

struct GrafEditor;

// Opens the box at its place (the screen under it is saved) and draws all of its contents.
void show_symbol_box(GrafEditor& ed);
// The box leaves the screen for a command that draws over it (the shown flag stays 1).
void hide_symbol_box_for_command(GrafEditor& ed);
// The end of such a command: the canvas is drawn again, and the box if it is shown.
void end_graf_command(GrafEditor& ed);
// Rewrite the row, column and arrow fields / the symbol line; nothing while the box is hidden.
void update_cursor_fields(GrafEditor& ed);
void update_symbol_line(GrafEditor& ed);

// F9: hide or show the box.
void view_whole_screen(GrafEditor& ed);
// Alt+U, Alt+D, Alt+L, Alt+R: one row or column, while the box is shown and not at the edge.
void symbol_box_up(GrafEditor& ed);
void symbol_box_down(GrafEditor& ed);
void symbol_box_left(GrafEditor& ed);
void symbol_box_right(GrafEditor& ed);

} // namespace tarn
