// The canvas on the screen: Graf draws its picture over the whole screen, writes cells into the
// picture and the screen together, and takes the screen back into the picture after a copy or a
// frame has been drawn over it.
#pragma once

#include <cstdint>

#include "graf/graf_state.h"

namespace tarn {

struct GrafEditor;

// The byte offset of a cell, in the canvas and in video memory alike.
constexpr uint16_t cell_offset(uint8_t row, uint8_t column) {
    return static_cast<uint16_t>(row * canvas_row_bytes + column * 2);
}

// The whole screen shows the canvas, each cell with its own character and attribute.
void redraw_canvas(GrafEditor& ed);
// Stores a cell into the canvas and onto the screen.
void put_canvas_cell(GrafEditor& ed, uint16_t offset, uint8_t character, uint8_t attribute);
// The canvas takes the contents of the whole screen.
void take_screen_into_canvas(GrafEditor& ed);

} // namespace tarn
