// Copying the block to another place (Ctrl+F2) and moving it cell by cell (Ctrl+F1). Places are
// cell indexes in row-major order, so a copy or a block carried past column 79 or column 0
// continues on the neighbouring row; only the first and the last cell of the screen bound them.
#include "graf/graf_block_keys.h"
#include "graf/graf_blocks.h"
#include "graf/graf_canvas.h"
#include "graf/graf_editor.h"
#include "graf/graf_symbol_box.h"

namespace tarn {

namespace {

// The copy's place on the screen: its top-left cell P and its bottom-right cell L.
struct CopyPlace {
    int first = 0;
    int last = 0;
};

// The canvas cells of the block drawn on the screen with their top-left cell at the place.
void draw_copy(GrafEditor& ed, int source, const CopyPlace& place) {
    const MarkedBlock& block = ed.graf.block;
    for (int i = 0; i < block_height(block); ++i) {
        for (int j = 0; j < block_width(block); ++j) {
            const int from = (source + i * canvas_columns + j) * 2;
            const int to = (place.first + i * canvas_columns + j) * 2;
            write_cell(ed, static_cast<uint16_t>(to), ed.graf.canvas[from],
                       ed.graf.canvas[from + 1]);
        }
    }
}

// A movement forward (right or down) by the step, taken while the copy's last cell stays on the
// screen; the copy is drawn again at its new place.
void copy_forward(GrafEditor& ed, int source, CopyPlace& place, int step) {
    if (place.last + step >= canvas_cells) {
        return;
    }
    redraw_canvas(ed);
    place.first += step;
    place.last += step;
    draw_copy(ed, source, place);
}

// A movement backward (left or up) by the step, taken while the copy's first cell stays on the
// screen; the copy is drawn, at its old place when it cannot move.
void copy_backward(GrafEditor& ed, int source, CopyPlace& place, int step) {
    redraw_canvas(ed);
    if (place.first >= step) {
        place.first -= step;
        place.last -= step;
    }
    draw_copy(ed, source, place);
}

// The block in move mode: its top-left cell T and its bottom-right cell L at its present place.
struct MovingBlock {
    int first = 0;
    int last = 0;
    int width = 0;
    int height = 0;
};

void copy_cell(GrafEditor& ed, int from, int to) {
    ed.graf.canvas[static_cast<size_t>(to) * 2] = ed.graf.canvas[static_cast<size_t>(from) * 2];
    ed.graf.canvas[static_cast<size_t>(to) * 2 + 1] =
        ed.graf.canvas[static_cast<size_t>(from) * 2 + 1];
}

void blank_at(GrafEditor& ed, int index) {
    ed.graf.canvas[static_cast<size_t>(index) * 2] = blank_character;
    ed.graf.canvas[static_cast<size_t>(index) * 2 + 1] = ed.graf.colour;
}

// One cell right or left: every row shifts within itself, and the column left behind becomes
// blanks in the current colour. A block as wide as the screen has no room to shift within its
// rows (its cells would run into the neighbouring row), so it stays where it is.
void shift_sideways(GrafEditor& ed, MovingBlock& moving, int step) {
    if (moving.width == canvas_columns) {
        return;
    }
    if (step > 0 ? moving.last + 1 >= canvas_cells : moving.first < 1) {
        return;
    }
    for (int i = 0; i < moving.height; ++i) {
        const int row_first = moving.first + i * canvas_columns;
        if (step > 0) {
            for (int j = moving.width - 1; j >= 0; --j) {
                copy_cell(ed, row_first + j, row_first + j + 1);
            }
            blank_at(ed, row_first);
        } else {
            for (int j = 0; j < moving.width; ++j) {
                copy_cell(ed, row_first + j, row_first + j - 1);
            }
            blank_at(ed, row_first + moving.width - 1);
        }
    }
    moving.first += step;
    moving.last += step;
    redraw_canvas(ed);
}

// One row up or down: the rows shift, the nearer one first, and the row left behind becomes
// blanks in the current colour.
void shift_vertically(GrafEditor& ed, MovingBlock& moving, int step) {
    const int row_step = step * canvas_columns;
    if (step > 0 ? moving.last + row_step >= canvas_cells : moving.first < canvas_columns) {
        return;
    }
    for (int n = 0; n < moving.height; ++n) {
        const int i = step > 0 ? moving.height - 1 - n : n;
        const int row_first = moving.first + i * canvas_columns;
        for (int j = 0; j < moving.width; ++j) {
            copy_cell(ed, row_first + j, row_first + j + row_step);
        }
    }
    const int left_behind =
        step > 0 ? moving.first : moving.first + (moving.height - 1) * canvas_columns;
    for (int j = 0; j < moving.width; ++j) {
        blank_at(ed, left_behind + j);
    }
    moving.first += row_step;
    moving.last += row_step;
    redraw_canvas(ed);
}

// Space: steps right or left, each visible, until the block's left column is the centre's. The
// steps count from the block's present column, so that a block already moved is centred too.
void centre_block(GrafEditor& ed, MovingBlock& moving) {
    const int target = (canvas_columns - moving.width) / 2;
    const int column = moving.first % canvas_columns;
    const int step = target > column ? 1 : -1;
    for (int n = 0; n < (target > column ? target - column : column - target); ++n) {
        shift_sideways(ed, moving, step);
    }
}

} // namespace

void copy_graf_block(GrafEditor& ed) {
    hide_symbol_box_for_command(ed);
    const MarkedBlock& block = ed.graf.block;
    draw_block_outline(ed);
    const int source = cell_index(block.top, block.left);
    CopyPlace place{source, cell_index(block.bottom, block.right)};
    ed.pc.keyboard.wait_for_input(-1);
    redraw_canvas(ed);
    for (;;) {
        switch (read_block_key(ed, copy_key_table)) {
        case BlockKey::Right:
            copy_forward(ed, source, place, 1);
            continue;
        case BlockKey::Down:
            copy_forward(ed, source, place, canvas_columns);
            continue;
        case BlockKey::End:
            copy_forward(ed, source, place, canvas_columns - 1);
            continue;
        case BlockKey::PgDn:
            copy_forward(ed, source, place, canvas_columns + 1);
            continue;
        case BlockKey::Left:
            copy_backward(ed, source, place, 1);
            continue;
        case BlockKey::Up:
            copy_backward(ed, source, place, canvas_columns);
            continue;
        case BlockKey::Home:
            copy_backward(ed, source, place, canvas_columns + 1);
            continue;
        case BlockKey::PgUp:
            copy_backward(ed, source, place, canvas_columns - 1);
            continue;
        case BlockKey::Enter:
            take_screen_into_canvas(ed);
            break;
        case BlockKey::Escape:
        case BlockKey::Space:
            break;
        }
        break;
    }
    end_graf_command(ed);
}

void move_graf_block(GrafEditor& ed) {
    hide_symbol_box_for_command(ed);
    const MarkedBlock& block = ed.graf.block;
    draw_block_outline(ed);
    MovingBlock moving{cell_index(block.top, block.left), cell_index(block.bottom, block.right),
                       block_width(block), block_height(block)};
    for (;;) {
        switch (read_block_key(ed, move_key_table)) {
        case BlockKey::Right:
            shift_sideways(ed, moving, 1);
            continue;
        case BlockKey::Left:
            shift_sideways(ed, moving, -1);
            continue;
        case BlockKey::Up:
            shift_vertically(ed, moving, -1);
            continue;
        case BlockKey::Down:
            shift_vertically(ed, moving, 1);
            continue;
        case BlockKey::Home:
            shift_sideways(ed, moving, -1);
            shift_vertically(ed, moving, -1);
            continue;
        case BlockKey::End:
            shift_sideways(ed, moving, -1);
            shift_vertically(ed, moving, 1);
            continue;
        case BlockKey::PgUp:
            shift_sideways(ed, moving, 1);
            shift_vertically(ed, moving, -1);
            continue;
        case BlockKey::PgDn:
            shift_sideways(ed, moving, 1);
            shift_vertically(ed, moving, 1);
            continue;
        case BlockKey::Space:
            centre_block(ed, moving);
            break;
        case BlockKey::Enter:
        case BlockKey::Escape:
            break;
        }
        break;
    }
    end_graf_command(ed);
}

} // namespace tarn
