// Graf's state: the canvas and every setting of the designer. Nothing of it is reset when Graf is
// left, so the picture, the colour, the symbol set, the direction, the symbol box's place, the
// marked block, the menu's selection and the file name are there again the next time Graf starts.
#pragma once

#include <array>
#include <cstdint>

#include "core/display_state.h"
#include "core/screen_writer.h"
#include "core/startup_options.h"

namespace tarn {

inline constexpr uint8_t canvas_rows = 25;
inline constexpr uint8_t canvas_columns = 80;
inline constexpr uint16_t canvas_cells = 2000;
inline constexpr uint16_t canvas_row_bytes = 160;
inline constexpr uint16_t canvas_bytes = 4000;

// 2000 cells in row-major order, each a character (code page 437) and its attribute: the layout
// of the text screen and, byte for byte, of a Graf file.
using Canvas = std::array<uint8_t, canvas_bytes>;

inline constexpr uint8_t blank_character = 0x20;
inline constexpr uint8_t normal_attribute = attribute::normal;

constexpr Canvas blank_canvas() {
    Canvas canvas{};
    for (uint16_t i = 0; i < canvas_bytes; i += 2) {
        canvas[i] = blank_character;
        canvas[i + 1] = normal_attribute;
    }
    return canvas;
}

// The direction in which typing moves the cursor; F3 steps through them in this order.
enum class CursorDirection : uint8_t { Right = 0, Down = 1, Left = 2, Up = 3 };

// A rectangle of the canvas, corners inclusive, top <= bottom and left <= right.
struct MarkedBlock {
    uint8_t top = 10;
    uint8_t left = 29;
    uint8_t bottom = 14;
    uint8_t right = 49;
};

// The symbol box's first place: rows 20-24, columns 0-53, which its 540-byte save area fits.
inline constexpr Popup first_symbol_box{attribute::bright, 20, 0, 24, 53, SaveAreaId::GrafSymbols,
                                        ColourSet::None};

// A press of the left button on the canvas: its drag marks a block from the cell pressed to the
// pointer's.
struct CanvasPress {
    bool held = false;    // the button is down since a press on the canvas
    bool dragged = false; // the pointer left the cell pressed
    uint8_t row = 0;
    uint8_t column = 0;
};

struct GrafState {
    Canvas canvas = blank_canvas();
    uint8_t cursor_row = 0; // the cell under the cursor; the screen cursor is kept on it
    uint8_t cursor_column = 0;
    CursorDirection direction = CursorDirection::Right;
    uint8_t colour = normal_attribute; // typed characters, blanks, cleared cells and frames
    uint8_t symbol_set = 0;            // 0-3; set 3 is the letters themselves
    uint8_t box_shown = 1;             // 1: the symbol box is shown; set each time Graf starts
    // The symbol box and its frame always describe the same rectangle: moving the box moves both.
    Popup symbol_box = first_symbol_box;
    Frame symbol_box_frame{attribute::bright,     FrameStyle::Double,      first_symbol_box.top,
                           first_symbol_box.left, first_symbol_box.bottom, first_symbol_box.right,
                           ColourSet::None};
    MarkedBlock block;
    uint8_t marking_phase = 0;  // 0 while the top-left corner moves, 1 the bottom-right one
    uint8_t menu_selection = 1; // the Graf menu's item, kept from one opening to the next
    FileName file_name = blank_file_name(); // the Graf file's name, blank at start
    CanvasPress press;                      // what the mouse holds down
};

} // namespace tarn
