#include "core/title_screen.h"

#include "core/editor.h"

namespace tarn {

// clang-format off
const Descriptor title_line{0x70, 0, 0,
    "  TARN 1.0  -  the programmer's editor                                          ",
    ColourSet::Normal};
const Descriptor status_row_labels{0x70, 1, 0,
    "   Time:        File Size:         Edit File:               Cursor:             ",
    ColourSet::Normal};
// clang-format on

void draw_title_screen(Editor& ed) {
    ed.pc.video.scroll_up(0, ed.display.attribute(text_attribute), 0, 0, 24, 79);
    draw_descriptor(ed, title_line);
    draw_descriptor(ed, status_row_labels);
}

} // namespace tarn
