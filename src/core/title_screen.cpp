/*
 * Draws the opening screen from constant records: the whole screen is cleared first, then rows 0
 * and 1 are drawn over it.
 */
#include "core/title_screen.h"

#include "core/core_editor.h"

namespace tarn {

// clang-format off
const Descriptor title_line{attribute::reverse, 0, 0,
    "  TARN 1.0  -  the programmer's editor                                          ",
    ColourSet::Normal};
const Descriptor status_row_labels{attribute::reverse, 1, 0,
    "   Time:        File Size:         Edit File:               Cursor:             ",
    ColourSet::Normal};
// Covers columns 2 to 76, enough to overwrite the title's words; columns 0 and 1 keep what the row
// held.
const Descriptor menu_bar{attribute::reverse, 0, 2,
    " F1 Help      F2 Main      F3 Edit      F4 Search      F5 Print      F6 Run",
    ColourSet::Normal};
// clang-format on

void draw_title_screen(CoreEditor& ed) {
    pc::BiosVideo& video = ed.pc.video;
    // A count of 0 blanks the whole window, as in INT 10h; its corners are inclusive, hence the -
    // 1.
    video.scroll_up(0, ed.display.attribute(text_attribute), 0, 0,
                    static_cast<uint8_t>(video.rows() - 1),
                    static_cast<uint16_t>(video.columns() - 1));
    // On a wider screen the two rows go on to its right edge in their attribute.
    for (const Descriptor* line : {&title_line, &status_row_labels}) {
        draw_descriptor(ed, *line);
        fill_row_from(ed, line->row, static_cast<uint16_t>(line->column + line->text.size()),
                      line->attribute, line->colours);
    }
}

} // namespace tarn
