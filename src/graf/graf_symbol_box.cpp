/*
 * Draws the symbol box into screen cells, moves it one cell at a time, and takes it off the screen
 * by drawing the canvas over it. Two states steer this: the shown flag, which view_whole_screen
 * flips and the command functions only read, and whether the popup is open, which a move needs as
 * well. A command calls hide_symbol_box_for_command, draws, and ends with end_graf_command, which
 * brings the box back if the flag is set. Fields are placed relative to the box's corner, so they
 * follow it after a move.
 */
#include "graf/graf_symbol_box.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "graf/graf_canvas.h"
#include "graf/graf_editor.h"
#include "graf/graf_symbols.h"

namespace tarn {

namespace {

constexpr uint8_t box_attribute = attribute::bright;
constexpr std::string_view box_text = "CURSOR: 0   0       F1 Help   F2 Menu   Esc Exit";

// The arrows of the directions right, down, left and up.
constexpr std::array<uint8_t, 4> direction_arrows = {0x1A, 0x19, 0x1B, 0x18};

// Whether the box is on the screen now: shown, and not hidden for a command.
bool box_on_screen(const GrafEditor& ed) {
    return ed.graf.box_shown != 0 && popup_open(ed, ed.graf.symbol_box);
}

void write_box_cell(GrafEditor& ed, int row_in_box, int column_in_box, uint8_t character) {
    const Popup& box = ed.graf.symbol_box;
    write_cell(ed,
               cell_offset(static_cast<uint8_t>(box.top + row_in_box),
                           static_cast<uint8_t>(box.left + column_in_box)),
               character, box_attribute);
}

// A number of 0 to 99 in a field of two cells, left-aligned.
void write_number_field(GrafEditor& ed, int column_in_box, uint8_t value) {
    std::array<char, 3> field = {' ', ' ', 0};
    write_decimal(value, field);
    // Both cells are written each time, so that going from 10 to 9 leaves no old digit beside the
    // new one.
    write_box_cell(ed, 1, column_in_box, static_cast<uint8_t>(field[0]));
    write_box_cell(ed, 1, column_in_box + 1, static_cast<uint8_t>(field[1]));
}

// The box's content goes along with a move; the save area first takes the canvas under the box,
// so that the cells it uncovers show the canvas even where a character was typed under the box.
void move_symbol_box(GrafEditor& ed, MoveDirection direction) {
    if (!box_on_screen(ed)) {
        return;
    }
    Popup& box = ed.graf.symbol_box;
    const bool at_edge = (direction == MoveDirection::Up && box.top == 0) ||
                         (direction == MoveDirection::Down && box.bottom == canvas_rows - 1) ||
                         (direction == MoveDirection::Left && box.left == 0) ||
                         (direction == MoveDirection::Right && box.right == canvas_columns - 1);
    if (at_edge) {
        return;
    }
    SaveArea& area = ed.screen_writer.save_areas[static_cast<int>(box.save_area)];
    const size_t width_bytes = static_cast<size_t>(box.right - box.left + 1) * 2;
    // Rows lie in the save area without gaps: a box 10 cells wide takes 20 bytes a row, so its
    // third row starts at byte 40. The loop reads the canvas at the old corner and therefore has
    // to run before move_popup.
    for (int row = box.top; row <= box.bottom; ++row) {
        const uint16_t first = cell_offset(static_cast<uint8_t>(row), box.left);
        std::copy_n(ed.graf.canvas.begin() + first, width_bytes,
                    area.bytes.begin() + static_cast<ptrdiff_t>((row - box.top) * width_bytes));
    }
    move_popup(ed, box, direction);
    // The frame has coordinates of its own. Without this copy the next show_symbol_box would draw
    // the frame at the old place and the texts at the new one.
    Frame& frame = ed.graf.symbol_box_frame;
    frame.top = box.top;
    frame.left = box.left;
    frame.bottom = box.bottom;
    frame.right = box.right;
}

} // namespace

void show_symbol_box(GrafEditor& ed) {
    Popup& box = ed.graf.symbol_box;
    SaveArea& area = ed.screen_writer.save_areas[static_cast<int>(box.save_area)];
    // The area can still name the box as its holder from the last showing. It is freed first
    // because toggle_popup has to open the box here, not close it.
    if (area.holder == &box) {
        area.holder = nullptr; // what it held was drawn over by the canvas
    }
    toggle_popup(ed, box);
    draw_frame(ed, ed.graf.symbol_box_frame);
    draw_descriptor(ed, Descriptor{box_attribute, static_cast<uint8_t>(box.top + 1),
                                   static_cast<uint8_t>(box.left + 2), box_text});
    draw_descriptor(ed, Descriptor{box_attribute, static_cast<uint8_t>(box.top + 2),
                                   static_cast<uint8_t>(box.left + 1), symbol_letters});
    update_cursor_fields(ed);
    update_symbol_line(ed);
}

void hide_symbol_box_for_command(GrafEditor& ed) {
    if (ed.graf.box_shown != 0) {
        redraw_canvas(ed);
    }
}

void end_graf_command(GrafEditor& ed) {
    // The canvas comes first, because opening the box saves the screen under it and then draws on
    // top.
    redraw_canvas(ed);
    if (ed.graf.box_shown != 0) {
        show_symbol_box(ed);
    }
}

void update_cursor_fields(GrafEditor& ed) {
    if (ed.graf.box_shown == 0) {
        return;
    }
    // These columns match box_text, which starts at box column 2: its two zeros, at positions 8
    // and 12, are at columns 10 and 14. The arrow's column 18 is position 16, in the blanks before
    // "F1".
    write_number_field(ed, 10, ed.graf.cursor_row);
    write_number_field(ed, 14, ed.graf.cursor_column);
    write_box_cell(ed, 1, 18, direction_arrows[static_cast<uint8_t>(ed.graf.direction)]);
}

void update_symbol_line(GrafEditor& ed) {
    if (ed.graf.box_shown == 0) {
        return;
    }
    const SymbolSet& set = symbol_sets[ed.graf.symbol_set];
    // Symbol i goes to column i + 1, directly under letter i, since the letters start at column 1
    // of the row above.
    for (size_t i = 0; i < set.size(); ++i) {
        write_box_cell(ed, 3, static_cast<int>(i) + 1, set[i]);
    }
}

void view_whole_screen(GrafEditor& ed) {
    // The flag flips before the drawing: show_symbol_box ends with two updates that do nothing
    // while it is 0.
    ed.graf.box_shown ^= 1;
    if (ed.graf.box_shown != 0) {
        show_symbol_box(ed);
    } else {
        redraw_canvas(ed);
    }
}

void symbol_box_up(GrafEditor& ed) {
    move_symbol_box(ed, MoveDirection::Up);
}
void symbol_box_down(GrafEditor& ed) {
    move_symbol_box(ed, MoveDirection::Down);
}
void symbol_box_left(GrafEditor& ed) {
    move_symbol_box(ed, MoveDirection::Left);
}
void symbol_box_right(GrafEditor& ed) {
    move_symbol_box(ed, MoveDirection::Right);
}

} // namespace tarn
