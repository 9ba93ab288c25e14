// Graf's blocks: the marked block and the commands that work on it. F10 marks it with the arrow
// keys; then it can be copied (Ctrl+F2), moved and centred (Ctrl+F1), erased (Ctrl+F4),
// recoloured (Ctrl+F3) or framed (Alt+F1). Each command hides the symbol box for its time and
// ends with the canvas drawn again; outlines and moving copies are drawn on the screen only.
#pragma once

#include <cstdint>

#include "graf/graf_canvas.h"
#include "graf/graf_state.h"

namespace tarn {

struct GrafEditor;

constexpr uint8_t block_width(const MarkedBlock& block) {
    return static_cast<uint8_t>(block.right - block.left + 1);
}
constexpr uint8_t block_height(const MarkedBlock& block) {
    return static_cast<uint8_t>(block.bottom - block.top + 1);
}
// The index (row * 80 + column) of a cell in the canvas and on the screen.
constexpr uint16_t cell_index(uint8_t row, uint8_t column) {
    return static_cast<uint16_t>(row * canvas_columns + column);
}

// Calls the action with the byte offset of every cell of the block, row by row.
template <typename Action> void for_each_block_offset(const MarkedBlock& block, Action action) {
    for (int row = block.top; row <= block.bottom; ++row) {
        for (int column = block.left; column <= block.right; ++column) {
            action(cell_offset(static_cast<uint8_t>(row), static_cast<uint8_t>(column)));
        }
    }
}

// The marked block on the screen in 70h: a line of ─ for a block of one row, a column of │ for
// one of one column, otherwise a single-line frame on its border.
void draw_block_outline(GrafEditor& ed);

// Draws the outline and reads one key: true when it is Enter, which confirms a command on the
// block.
bool block_confirmed(GrafEditor& ed);

void mark_graf_block(GrafEditor& ed);           // F10
void copy_graf_block(GrafEditor& ed);           // Ctrl+F2
void move_graf_block(GrafEditor& ed);           // Ctrl+F1, Space centres
void erase_graf_block(GrafEditor& ed);          // Ctrl+F4
void change_graf_block_colours(GrafEditor& ed); // Ctrl+F3
void frame_graf_block(GrafEditor& ed);          // Alt+F1

} // namespace tarn
