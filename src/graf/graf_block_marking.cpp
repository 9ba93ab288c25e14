// The block outline and marking the block with F10.
#include <algorithm>

#include "graf/graf_block_keys.h"
#include "graf/graf_blocks.h"
#include "graf/graf_canvas.h"
#include "graf/graf_cursor.h"
#include "graf/graf_editor.h"
#include "graf/graf_symbol_box.h"

namespace tarn {

namespace {

// The full key word, scan code 1Ch and ASCII code 0Dh; both must match.
constexpr uint16_t enter_key = 0x1C0D;
constexpr uint8_t outline_attribute = attribute::reverse;
constexpr uint8_t horizontal_line = 0xC4; // ─
constexpr uint8_t vertical_line = 0xB3;   // │

// One step of the corner that is being moved; the block never turns inside out.
void move_corner(MarkedBlock& block, uint8_t phase, CursorDirection direction) {
    // Phase 0 moves the top-left corner, any other phase the bottom-right one. Each case below
    // tests that corner's own limit, and at the limit the key does nothing.
    const bool top_left = phase == 0;
    switch (direction) {
    case CursorDirection::Right:
        // The sides may meet but not cross, so the smallest block is one cell, with left equal to
        // right and top equal to bottom.
        if (top_left && block.left != block.right) {
            ++block.left;
        } else if (!top_left && block.right != canvas_columns - 1) {
            ++block.right;
        }
        break;
    case CursorDirection::Left:
        if (top_left && block.left != 0) {
            --block.left;
        } else if (!top_left && block.right != block.left) {
            --block.right;
        }
        break;
    case CursorDirection::Up:
        if (top_left && block.top != 0) {
            --block.top;
        } else if (!top_left && block.bottom != block.top) {
            --block.bottom;
        }
        break;
    case CursorDirection::Down:
        if (top_left && block.top != block.bottom) {
            ++block.top;
        } else if (!top_left && block.bottom != canvas_rows - 1) {
            ++block.bottom;
        }
        break;
    }
}

// Runs the key's action; true when marking has ended.
bool marking_action(GrafEditor& ed, BlockKey key) {
    MarkedBlock& block = ed.graf.block;
    uint8_t& phase = ed.graf.marking_phase;
    // Each of the two steps is checked on its own, so a diagonal key slides along an edge: Home
    // with the corner at row 5, column 0 still moves it to row 4.
    const auto corner = [&](CursorDirection first, CursorDirection second) {
        move_corner(block, phase, first);
        move_corner(block, phase, second);
    };
    switch (key) {
    case BlockKey::Right:
        move_corner(block, phase, CursorDirection::Right);
        break;
    case BlockKey::Left:
        move_corner(block, phase, CursorDirection::Left);
        break;
    case BlockKey::Up:
        move_corner(block, phase, CursorDirection::Up);
        break;
    case BlockKey::Down:
        move_corner(block, phase, CursorDirection::Down);
        break;
    case BlockKey::Home:
        corner(CursorDirection::Left, CursorDirection::Up);
        break;
    case BlockKey::End:
        corner(CursorDirection::Left, CursorDirection::Down);
        break;
    case BlockKey::PgUp:
        corner(CursorDirection::Right, CursorDirection::Up);
        break;
    case BlockKey::PgDn:
        corner(CursorDirection::Right, CursorDirection::Down);
        break;
    case BlockKey::Enter:
        // The first Enter fixes the top-left corner and hands the keys to the bottom-right one;
        // the second ends marking.
        if (phase == 0) {
            phase = 1;
            return false;
        }
        phase = 0;
        return true;
    // The corners stay where they are, so Esc ends marking with the block as last shown. Space is
    // not in marking_key_table; its case only completes the switch.
    case BlockKey::Escape:
    case BlockKey::Space:
        phase = 0;
        return true;
    }
    return false;
}

} // namespace

// Draws into video memory only; the canvas keeps its cells, so redraw_canvas removes the outline.
// A block of one row or one column gets a plain line, since a frame needs two of each. A single
// cell takes the first branch and shows as a horizontal line.
void draw_block_outline(GrafEditor& ed) {
    const MarkedBlock& block = ed.graf.block;
    if (block.top == block.bottom) {
        for (int column = block.left; column <= block.right; ++column) {
            write_cell(ed, cell_offset(block.top, static_cast<uint8_t>(column)), horizontal_line,
                       outline_attribute);
        }
    } else if (block.left == block.right) {
        for (int row = block.top; row <= block.bottom; ++row) {
            write_cell(ed, cell_offset(static_cast<uint8_t>(row), block.left), vertical_line,
                       outline_attribute);
        }
    } else {
        draw_frame(ed, Frame{outline_attribute, FrameStyle::Single, block.top, block.left,
                             block.bottom, block.right, ColourSet::None});
    }
}

// Takes exactly one key and leaves the outline on the screen, so the caller has to redraw or end
// the command.
bool block_confirmed(GrafEditor& ed) {
    draw_block_outline(ed);
    return ed.pc.keyboard.read_key() == enter_key;
}

// Starts a new block of three by three cells at the cursor and lets the keys move its corners. The
// block in ed.graf is changed directly, so the earlier one is lost even if Esc follows at once.
void mark_graf_block(GrafEditor& ed) {
    hide_symbol_box_for_command(ed);
    MarkedBlock& block = ed.graf.block;
    // Near the bottom or right edge the block starts further in, so that all of it fits: with the
    // cursor in column 79, left becomes 77 and right 79.
    block.top = std::min<uint8_t>(ed.graf.cursor_row, canvas_rows - 3);
    block.left = std::min<uint8_t>(ed.graf.cursor_column, canvas_columns - 3);
    block.bottom = static_cast<uint8_t>(block.top + 2);
    block.right = static_cast<uint8_t>(block.left + 2);
    ed.graf.marking_phase = 0;
    bool ended = false;
    while (!ended) {
        draw_block_outline(ed);
        ended = marking_action(ed, read_block_key(ed, marking_key_table));
        // Wipes the outline at its old place before the next round draws it at the new one, and
        // after the last key too.
        redraw_canvas(ed);
    }
    end_graf_command(ed);
}

} // namespace tarn
