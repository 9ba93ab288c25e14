/*
 * Copies cells between the canvas and the screen, which share one layout, so a byte offset serves
 * both without conversion.
 */
#include "graf/graf_canvas.h"

#include <algorithm>

#include "graf/graf_editor.h"

namespace tarn {

void redraw_canvas(GrafEditor& ed) {
    const Canvas& canvas = ed.graf.canvas;
    // Steps by 2 because a character sits at each even offset and its attribute right after it.
    for (uint16_t offset = 0; offset < canvas_bytes; offset += 2) {
        write_cell(ed, offset, canvas[offset], canvas[offset + 1]);
    }
}

void put_canvas_cell(GrafEditor& ed, uint16_t offset, uint8_t character, uint8_t attribute) {
    ed.graf.canvas[offset] = character;
    ed.graf.canvas[offset + 1] = attribute;
    write_cell(ed, offset, character, attribute);
}

void take_screen_into_canvas(GrafEditor& ed) {
    const std::vector<uint8_t>& cells = ed.pc.video.screen().cells; // the 80 x 25 screen
    std::copy_n(cells.begin(), canvas_bytes, ed.graf.canvas.begin());
}

} // namespace tarn
