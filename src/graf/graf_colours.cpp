/*
 * Steps colour attributes, runs the colour chooser and clears the canvas. The chooser works on a
 * local candidate that passes through the stepping functions, redraws the sample after each key,
 * and reaches the editor's state only on Enter. Clearing then uses that stored colour for every
 * cell.
 */
#include "graf/graf_colours.h"

#include <string_view>

#include "core/screen_writer.h"
#include "graf/graf_blocks.h"
#include "graf/graf_canvas.h"
#include "graf/graf_cursor.h"
#include "graf/graf_editor.h"
#include "graf/graf_symbol_box.h"

namespace tarn {

namespace {

constexpr uint8_t chooser_attribute = attribute::bright;

// clang-format off
constexpr Popup chooser_popup{chooser_attribute, 6, 22, 16, 57, SaveAreaId::GrafMenus,
                              ColourSet::None};
constexpr Frame chooser_frame{chooser_attribute, FrameStyle::Single, 6, 22, 16, 57,
                              ColourSet::None};
constexpr Descriptor chooser_text{chooser_attribute, 7, 24,
    "Selecting foreground color:\n"
    "\n"
    "\n"
    "\n"
    "  Arrow keys => Change colors\n"
    "Tab => Toggle between foreground\n"
    "      background color\n"
    "Enter => Exit with chosen color\n"
    "  Spacebar => Toggle blinking"};
// Both headings have the same length and place, so each one fully covers the other when Tab
// switches halves.
constexpr Descriptor foreground_heading{chooser_attribute, 7, 24, "  Selecting foreground color:"};
constexpr Descriptor background_heading{chooser_attribute, 7, 24, "  Selecting background color:"};
constexpr std::string_view sample_text = "       COLOR             ";
constexpr uint8_t sample_row = 9;
constexpr uint8_t sample_column = 27;
constexpr uint8_t value_column = 41;
// clang-format on

constexpr std::array<Action, 3> chooser_opening = {&chooser_popup, &chooser_frame, &chooser_text};

// Cells written one by one: the candidate may be 00h (Space on 80h), which a descriptor would
// take for a text of (character, attribute) pairs.
void write_text_cells(GrafEditor& ed, uint8_t column, std::string_view text, uint8_t attribute) {
    for (size_t i = 0; i < text.size(); ++i) {
        write_cell(ed, cell_offset(sample_row, static_cast<uint8_t>(column + i)),
                   static_cast<uint8_t>(text[i]), attribute);
    }
}

// The sample in the candidate colour, and the candidate's value in hexadecimal over it.
void draw_sample(GrafEditor& ed, uint8_t candidate) {
    std::array<char, 8> value{};
    const size_t length = write_hexadecimal(candidate, value);
    write_text_cells(ed, sample_column, sample_text, candidate);
    write_text_cells(ed, value_column, std::string_view(value.data(), length), candidate);
}

} // namespace

// The foreground is the low four bits, 0 to 15, and the background bits 4 to 6, 0 to 7. Stopping
// at the top keeps a carry out of the neighbouring bits: 1Fh plus 1 would become 20h, and 70h plus
// 10h would set the blink bit.
uint8_t colour_up(uint8_t attribute, ColourHalf half) {
    if (half == ColourHalf::Foreground) {
        return (attribute & 0x0F) == 0x0F ? attribute : static_cast<uint8_t>(attribute + 0x01);
    }
    return (attribute & 0x70) == 0x70 ? attribute : static_cast<uint8_t>(attribute + 0x10);
}

uint8_t colour_down(uint8_t attribute, ColourHalf half) {
    // Guards the foreground step, which would otherwise turn 01h into 00h.
    if (attribute == 0x01) {
        return attribute;
    }
    if (half == ColourHalf::Foreground) {
        return (attribute & 0x0F) == 0 ? attribute : static_cast<uint8_t>(attribute - 0x01);
    }
    // The first test keeps 10h from becoming 00h; the second stops a borrow from the blink bit, as
    // 87h minus 10h would give 77h. With blinking on, 90h may still step to 80h.
    if (attribute <= 0x10 || (attribute & 0x70) == 0) {
        return attribute;
    }
    return static_cast<uint8_t>(attribute - 0x10);
}

void colour_chooser(GrafEditor& ed) {
    hide_graf_cursor(ed);
    uint8_t candidate = ed.graf.colour;
    ColourHalf half = ColourHalf::Foreground;
    run_action_list(ed, chooser_opening);
    draw_sample(ed, candidate);
    bool done = false;
    while (!done) {
        switch (read_colour_key(ed)) {
        case ColourKey::Up:
            candidate = colour_up(candidate, half);
            break;
        case ColourKey::Down:
            candidate = colour_down(candidate, half);
            break;
        case ColourKey::Space:
            // Flips only the blink bit, so a second press restores the candidate: 17h becomes 97h
            // and then 17h again.
            candidate ^= blink_bit;
            break;
        case ColourKey::Tab:
            half = other_half(half);
            draw_descriptor(ed, half == ColourHalf::Background ? background_heading
                                                               : foreground_heading);
            break;
        case ColourKey::Enter:
            ed.graf.colour = candidate;
            done = true;
            break;
        case ColourKey::Escape:
            done = true;
            break;
        }
        draw_sample(ed, candidate);
    }
    // The same popup record that opened the chooser closes it, so both uses must name the same
    // rectangle and save area.
    toggle_popup(ed, chooser_popup);
    restore_graf_cursor(ed);
}

void clear_canvas(GrafEditor& ed) {
    hide_symbol_box_for_command(ed);
    // The block is replaced before the question is asked, so the whole canvas stays marked even
    // when the clearing is not confirmed.
    ed.graf.block = MarkedBlock{0, 0, canvas_rows - 1, canvas_columns - 1};
    if (block_confirmed(ed)) {
        // Only the canvas is written here; the screen catches up when the command ends with the
        // picture drawn again.
        for (uint16_t offset = 0; offset < canvas_bytes; offset += 2) {
            ed.graf.canvas[offset] = blank_character;
            ed.graf.canvas[offset + 1] = ed.graf.colour;
        }
        ed.graf.cursor_row = 0;
        ed.graf.cursor_column = 0;
        ed.pc.video.set_cursor(0, 0);
    }
    end_graf_command(ed);
}

} // namespace tarn
