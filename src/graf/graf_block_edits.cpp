// The block's cells changed in place: erasing (Ctrl+F4), recolouring (Ctrl+F3) and the frame on
// its border (Alt+F1).
#include "graf/graf_blocks.h"
#include "graf/graf_canvas.h"
#include "graf/graf_colours.h"
#include "graf/graf_editor.h"
#include "graf/graf_symbol_box.h"

namespace tarn {

namespace {

constexpr uint8_t tab_code = 0x09;
constexpr uint8_t enter_code = 0x0D;
constexpr uint8_t escape_code = 0x1B;
constexpr int frame_style_count = 5;

// Every cell of the block takes the attribute; the characters stay.
void apply_block_colour(GrafEditor& ed, uint8_t attribute) {
    // The attribute is the second byte of a cell's pair, hence offset + 1. The screen shows the
    // change only after the redraw below.
    for_each_block_offset(ed.graf.block,
                          [&](uint16_t offset) { ed.graf.canvas[offset + 1] = attribute; });
    redraw_canvas(ed);
}

} // namespace

// Waits for a single key after drawing the outline: Enter blanks the cells in the current colour,
// any other key leaves the canvas as it was. Both ways go through end_graf_command.
void erase_graf_block(GrafEditor& ed) {
    hide_symbol_box_for_command(ed);
    if (block_confirmed(ed)) {
        for_each_block_offset(ed.graf.block, [&](uint16_t offset) {
            ed.graf.canvas[offset] = blank_character;
            ed.graf.canvas[offset + 1] = ed.graf.colour;
        });
    }
    end_graf_command(ed);
}

void change_graf_block_colours(GrafEditor& ed) {
    hide_symbol_box_for_command(ed);
    draw_block_outline(ed);
    const MarkedBlock& block = ed.graf.block;
    // The top-left cell's attribute is the starting point for the whole block, even when the other
    // cells have different colours.
    uint8_t working = ed.graf.canvas[cell_offset(block.top, block.left) + 1];
    const uint8_t starting = working;
    ColourHalf half = ColourHalf::Foreground;
    bool done = false;
    while (!done) {
        const ColourKey key = read_colour_key(ed);
        switch (key) {
        case ColourKey::Up:
        case ColourKey::Down: {
            const uint8_t stepped =
                key == ColourKey::Up ? colour_up(working, half) : colour_down(working, half);
            // A step that changes nothing is not applied, so a block of mixed colours is not made
            // uniform by it.
            if (stepped != working) {
                working = stepped;
                apply_block_colour(ed, working);
            }
            break;
        }
        case ColourKey::Space:
            // The exclusive or flips the bit, so a second Space brings the earlier attribute back.
            working ^= blink_bit;
            apply_block_colour(ed, working);
            break;
        case ColourKey::Tab:
            half = other_half(half);
            break;
        case ColourKey::Enter:
            done = true;
            break;
        case ColourKey::Escape:
            apply_block_colour(ed, starting);
            done = true;
            break;
        }
    }
    end_graf_command(ed);
}

// The frame is drawn on the screen only, each style over the border cells of the one before. The
// canvas gets it when Enter takes the screen over; Esc leaves the canvas without it.
void frame_graf_block(GrafEditor& ed) {
    const MarkedBlock& block = ed.graf.block;
    // This return comes before the symbol box is hidden, so there is nothing for end_graf_command
    // to finish.
    if (block.top == block.bottom || block.left == block.right) {
        return; // a frame needs two rows and two columns
    }
    hide_symbol_box_for_command(ed);
    int style = 0;
    bool drawn = true;
    for (;;) {
        if (drawn) {
            draw_frame(ed, Frame{ed.graf.colour, static_cast<FrameStyle>(style), block.top,
                                 block.left, block.bottom, block.right, ColourSet::None});
        }
        // Only the ASCII byte counts here: key word 1C0Dh gives 0Dh, Enter. Keys other than Tab,
        // Enter and Esc just wait for the next one.
        const auto code = static_cast<uint8_t>(ed.pc.keyboard.read_key() & 0xFF);
        drawn = code == tab_code;
        if (code == tab_code) {
            // Wraps after the last style: (4 + 1) % 5 = 0, the double frame again.
            style = (style + 1) % frame_style_count;
        } else if (code == enter_code) {
            take_screen_into_canvas(ed);
            break;
        } else if (code == escape_code) {
            break;
        }
    }
    end_graf_command(ed);
}

} // namespace tarn
