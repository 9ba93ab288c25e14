// The title screen: the title line on row 0, which stays until the first key, and the labels of
// the status row on row 1.
#pragma once

#include "core/screen_writer.h"

namespace tarn {

extern const Descriptor title_line;
extern const Descriptor status_row_labels;
// The menu bar, which takes the title line's place at the first key.
extern const Descriptor menu_bar;

// Clears the screen with the text attribute and draws the title line and the status row labels,
// which span the screen's width.
void draw_title_screen(CoreEditor& ed);

} // namespace tarn
