#include "graf/graf_mouse.h"

#include <algorithm>

#include "core/mouse_input.h"
#include "graf/graf_blocks.h"
#include "graf/graf_canvas.h"
#include "graf/graf_cursor.h"
#include "graf/graf_editor.h"
#include "graf/graf_symbol_box.h"

namespace tarn {

namespace {

uint8_t canvas_row(const pc::MouseEvent& event) {
    return static_cast<uint8_t>(std::min<int>(event.row, canvas_rows - 1));
}
uint8_t canvas_column(const pc::MouseEvent& event) {
    return static_cast<uint8_t>(std::min<int>(event.column, canvas_columns - 1));
}

// The block between the cell pressed and the cursor's, whichever corner each is.
MarkedBlock block_to_cursor(const GrafEditor& ed) {
    const CanvasPress& press = ed.graf.press;
    return MarkedBlock{
        std::min(press.row, ed.graf.cursor_row), std::min(press.column, ed.graf.cursor_column),
        std::max(press.row, ed.graf.cursor_row), std::max(press.column, ed.graf.cursor_column)};
}

} // namespace

void graf_mouse_event(GrafEditor& ed, const pc::MouseEvent& event) {
    CanvasPress& press = ed.graf.press;
    switch (event.kind) {
    case pc::MouseEventKind::Press:
        // The symbol box covers the canvas under it: a click there does nothing.
        if (event.button != pc::mouse_left_button || event.row >= canvas_rows ||
            event.column >= canvas_columns ||
            (ed.graf.box_shown != 0 && lies_in(event, ed.graf.symbol_box))) {
            return;
        }
        place_graf_cursor(ed, canvas_row(event), canvas_column(event));
        press = CanvasPress{true, false, ed.graf.cursor_row, ed.graf.cursor_column};
        return;
    case pc::MouseEventKind::Drag:
        if (!press.held) {
            return;
        }
        // The outline is drawn on the canvas alone: the symbol box stays away while it shows.
        place_graf_cursor(ed, canvas_row(event), canvas_column(event));
        press.dragged |= ed.graf.cursor_row != press.row || ed.graf.cursor_column != press.column;
        if (press.dragged) {
            ed.graf.block = block_to_cursor(ed);
            redraw_canvas(ed);
            draw_block_outline(ed);
        }
        return;
    case pc::MouseEventKind::Release:
        if (press.held && press.dragged) {
            ed.graf.block = block_to_cursor(ed);
            end_graf_command(ed);
            restore_graf_cursor(ed);
        }
        press = CanvasPress{};
        return;
    case pc::MouseEventKind::WheelUp:
    case pc::MouseEventKind::WheelDown:
        return;
    }
}

} // namespace tarn
