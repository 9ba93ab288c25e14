/*
 * Moves the cursor and writes cells at it. Moves made here go through graf_step to
 * place_graf_cursor, which sets the stored cell, the screen cursor and the cursor fields together.
 * The stored cell also decides where typing and blanking write.
 */
#include "graf/graf_cursor.h"

#include "graf/graf_canvas.h"
#include "graf/graf_editor.h"
#include "graf/graf_symbol_box.h"
#include "text/saved_cursor.h"

namespace tarn {

namespace {

constexpr uint8_t last_row = canvas_rows - 1;
constexpr uint8_t last_column = canvas_columns - 1;

// Stops at the edge without a check of its own: ten steps right from column 75 end at column 79.
void steps(GrafEditor& ed, CursorDirection direction, int count) {
    for (int i = 0; i < count; ++i) {
        graf_step(ed, direction);
    }
}

} // namespace

// Does not check its arguments: the row must be 0-24 and the column 0-79, as canvas offsets are
// later computed from them.
void place_graf_cursor(GrafEditor& ed, uint8_t row, uint8_t column) {
    ed.graf.cursor_row = row;
    ed.graf.cursor_column = column;
    ed.pc.video.set_cursor(row, column);
    update_cursor_fields(ed);
}

// Each edge is tested before the change, since an unsigned column of 0 would otherwise become 255.
void graf_step(GrafEditor& ed, CursorDirection direction) {
    uint8_t row = ed.graf.cursor_row;
    uint8_t column = ed.graf.cursor_column;
    switch (direction) {
    case CursorDirection::Right:
        if (column == last_column) {
            return;
        }
        ++column;
        break;
    case CursorDirection::Down:
        if (row == last_row) {
            return;
        }
        ++row;
        break;
    case CursorDirection::Left:
        if (column == 0) {
            return;
        }
        --column;
        break;
    case CursorDirection::Up:
        if (row == 0) {
            return;
        }
        --row;
        break;
    }
    place_graf_cursor(ed, row, column);
}

// Leaves the stored row and column alone, which is what lets restore_graf_cursor find the cell
// again.
void hide_graf_cursor(GrafEditor& ed) {
    ed.pc.video.set_cursor(ed.pc.video.hidden_row(), 0);
}

void restore_graf_cursor(GrafEditor& ed) {
    place_graf_cursor(ed, ed.graf.cursor_row, ed.graf.cursor_column);
}

void store_and_step(GrafEditor& ed, uint8_t character) {
    put_canvas_cell(ed, cell_offset(ed.graf.cursor_row, ed.graf.cursor_column), character,
                    ed.graf.colour);
    // At the edge the step does nothing, so typing on to the right at column 79 keeps replacing
    // that one cell.
    graf_step(ed, ed.graf.direction);
}

void graf_right(GrafEditor& ed) {
    graf_step(ed, CursorDirection::Right);
}
void graf_left(GrafEditor& ed) {
    graf_step(ed, CursorDirection::Left);
}
void graf_up(GrafEditor& ed) {
    graf_step(ed, CursorDirection::Up);
}
void graf_down(GrafEditor& ed) {
    graf_step(ed, CursorDirection::Down);
}
// The two steps of a diagonal are independent: at column 0 the left step does nothing and the
// cursor still moves up.
void graf_left_up(GrafEditor& ed) {
    graf_left(ed);
    graf_up(ed);
}
void graf_left_down(GrafEditor& ed) {
    graf_left(ed);
    graf_down(ed);
}
void graf_right_down(GrafEditor& ed) {
    graf_right(ed);
    graf_down(ed);
}
void graf_right_up(GrafEditor& ed) {
    graf_right(ed);
    graf_up(ed);
}
void graf_right_tab(GrafEditor& ed) {
    steps(ed, CursorDirection::Right, 10);
}
void graf_left_tab(GrafEditor& ed) {
    steps(ed, CursorDirection::Left, 10);
}
void graf_up_tab(GrafEditor& ed) {
    steps(ed, CursorDirection::Up, 5);
}
void graf_down_tab(GrafEditor& ed) {
    steps(ed, CursorDirection::Down, 5);
}

void change_direction(GrafEditor& ed) {
    // Relies on the directions being numbered 0 to 3 without a gap: Up, 3, gives 4 % 4 = 0, Right.
    ed.graf.direction =
        static_cast<CursorDirection>((static_cast<uint8_t>(ed.graf.direction) + 1) % 4);
    update_cursor_fields(ed);
}

void blank_cell(GrafEditor& ed) {
    put_canvas_cell(ed, cell_offset(ed.graf.cursor_row, ed.graf.cursor_column), blank_character,
                    ed.graf.colour);
}

// Goes left whatever the typing direction is; at column 0 it blanks the cell the cursor is already
// on.
void step_back_and_blank(GrafEditor& ed) {
    graf_left(ed);
    blank_cell(ed);
}

} // namespace tarn
