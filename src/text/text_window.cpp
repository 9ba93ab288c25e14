#include "text/text_window.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "core/screen_writer.h"
#include "text/code_colours.h"
#include "text/text_editor.h"
#include "text/text_lines.h"

namespace tarn {

namespace {

using RowAttributes = std::array<uint8_t, most_window_columns>;
using RowCharacters = std::array<Character, most_window_columns>;

// The same for a row that shows a character code page 437 lacks, or on a screen with a Unicode
// plane: each cell is compared with its plane too, and written with it.
void write_row_with_unicode(TextEditor& ed, uint32_t row_offset, std::span<const Character> shown,
                            std::array<uint16_t, most_window_columns>& cells,
                            std::span<const char32_t> plane) {
    const size_t columns = ed.window().columns;
    std::array<char32_t, most_window_columns> unicode{}; // the cells' Unicode plane
    for (size_t column = 0; column < shown.size(); ++column) {
        if (!cp437_character(shown[column])) {
            const pc::VideoCell cell = shown_cell(shown, column);
            cells[column] = static_cast<uint16_t>(cell.byte | (cells[column] & 0xFF00));
            unicode[column] = cell.unicode;
        }
    }
    const uint8_t* on_screen = std::as_const(ed.pc.video).cells().data() + row_offset;
    const char32_t* plane_row = plane.empty() ? nullptr : plane.data() + row_offset / 2;
    for (size_t column = 0; column < columns; ++column) {
        uint16_t cell = 0;
        std::memcpy(&cell, on_screen + column * 2, 2);
        const char32_t shown_unicode = plane_row == nullptr ? 0 : plane_row[column];
        if (cell != cells[column] || shown_unicode != unicode[column]) {
            write_cell(ed, row_offset + static_cast<uint32_t>(column) * 2,
                       pc::VideoCell{static_cast<uint8_t>(cells[column]), unicode[column]},
                       static_cast<uint8_t>(cells[column] >> 8));
        }
    }
}

// Writes the row's cells, as many as the window has columns: the characters shown (the line's
// from the horizontal offset on), blanks behind them. Cells that show them already are left as
// they are, looked at four at a time, so that a row redrawn for one typed key costs the cells that
// key changed.
void write_row(TextEditor& ed, uint8_t row, std::span<const Character> shown,
               const RowAttributes& attributes) {
    // A cell as video memory holds it: its character, then its attribute.
    static_assert(std::endian::native == std::endian::little);
    constexpr size_t cells_compared = 4;
    const size_t columns = ed.window().columns;
    std::array<uint16_t, most_window_columns> cells;
    bool foreign = false; // a character code page 437 lacks is shown
    for (size_t column = 0; column < shown.size(); ++column) {
        const Character character = shown[column];
        foreign |= !cp437_character(character);
        cells[column] = static_cast<uint16_t>((character & 0xFF) | attributes[column] << 8);
    }
    for (size_t column = shown.size(); column < columns; ++column) {
        cells[column] = static_cast<uint16_t>(' ' | attributes[column] << 8);
    }
    const uint32_t row_offset = ed.pc.video.cell_offset(row, 0);
    const uint8_t* on_screen = std::as_const(ed.pc.video).cells().data() + row_offset;
    const std::span<const char32_t> plane = ed.pc.video.unicode_cells();
    const std::span<const char32_t> plane_row =
        plane.empty() ? plane : plane.subspan(row_offset / 2, columns);
    const bool plane_clear =
        std::all_of(plane_row.begin(), plane_row.end(), [](char32_t c) { return c == 0; });
    if (foreign || !plane_clear) {
        write_row_with_unicode(ed, row_offset, shown, cells, plane);
        return;
    }
    for (size_t at = 0; at < columns; at += cells_compared) {
        const size_t end = std::min(at + cells_compared, columns);
        if (end == at + cells_compared &&
            std::memcmp(on_screen + at * 2, &cells[at], cells_compared * 2) == 0) {
            continue;
        }
        for (size_t column = at; column < end; ++column) {
            uint16_t cell = 0;
            std::memcpy(&cell, on_screen + column * 2, 2);
            if (cell != cells[column]) {
                write_cell(ed, row_offset + static_cast<uint32_t>(column) * 2,
                           static_cast<uint8_t>(cells[column]),
                           static_cast<uint8_t>(cells[column] >> 8));
            }
        }
    }
}

// The characters of the line that a row shows, from the horizontal offset on.
std::span<const Character> shown_part(const TextEditor& ed, std::span<const Character> line) {
    const size_t first = ed.window().horizontal_offset;
    return line.subspan(std::min(first, line.size()),
                        characters_in_row(line.size(), first, ed.window().columns));
}

// The attributes of one row of the window.
std::span<uint8_t> row_attributes(const TextEditor& ed, RowAttributes& attributes) {
    return std::span(attributes).first(ed.window().columns);
}

// The rows from first_row to the window's bottom row, from the line of this number on.
void draw_rows(TextEditor& ed, uint64_t line_number, int first_row, ColourWalk& colours) {
    for (int row = first_row; row <= ed.window().bottom_row; ++row, ++line_number) {
        draw_text_row(ed, line_number, static_cast<uint8_t>(row), &colours);
    }
}

} // namespace

void draw_text_row(TextEditor& ed, uint64_t line_number, uint8_t row, ColourWalk* colours) {
    RowAttributes attributes;
    if (colours != nullptr && colours->on) {
        // The tokens of a row follow from the whole line.
        std::vector<Character> line;
        append_line(ed, line_number, line);
        colour_row(ed, *colours, line, row_attributes(ed, attributes));
        write_row(ed, row, shown_part(ed, line), attributes);
        return;
    }
    const std::span<uint8_t> attributes_shown = row_attributes(ed, attributes);
    std::fill(attributes_shown.begin(), attributes_shown.end(),
              ed.display.attribute(text_attribute));
    RowCharacters characters;
    const size_t shown = read_line(ed, line_number, ed.window().horizontal_offset,
                                   std::span<Character>(characters).first(ed.window().columns));
    write_row(ed, row, std::span<const Character>(characters).first(shown), attributes);
}

void draw_window(TextEditor& ed) {
    const WindowState& window = ed.window();
    ColourWalk colours = colour_walk(ed, window.top_line_number);
    ed.window().colours.below_cursor_known = false;
    draw_rows(ed, window.top_line_number, window.top_row, colours);
}

void draw_cursor_line(TextEditor& ed) {
    WindowState& window = ed.window();
    if (!window.line_loaded) {
        return;
    }
    LineCharacters& buffer = ed.line_buffer.line;
    const uint8_t row = ed.pc.video.cursor_row();
    const uint64_t line_number = window.cursor_line_number;
    ColourWalk colours = colour_walk(ed, line_number);
    RowAttributes attributes;
    if (!colours.on) {
        const std::span<uint8_t> attributes_shown = row_attributes(ed, attributes);
        std::fill(attributes_shown.begin(), attributes_shown.end(),
                  ed.display.attribute(text_attribute));
        RowCharacters characters;
        const size_t first = window.horizontal_offset;
        const size_t shown = characters_in_row(buffer.length(), first, window.columns);
        buffer.read(first, std::span<Character>(characters).first(shown));
        write_row(ed, row, std::span<const Character>(characters).first(shown), attributes);
        return;
    }
    // The buffer's line is not the text's: its state is not kept.
    colours.records_states = false;
    const std::span<const Character> line = buffer.characters();
    colour_row(ed, colours, line, row_attributes(ed, attributes));
    write_row(ed, row, shown_part(ed, line), attributes);

    WindowColours& kept = window.colours;
    const bool known = kept.below_cursor_known && kept.below_cursor_line == line_number;
    if (row >= window.bottom_row || (known && kept.below_cursor_state == colours.state)) {
        return;
    }
    if (line_number + 1 >= end_line_number(ed)) {
        return; // no line of the text shows below it
    }
    const LexState shown_below =
        known ? kept.below_cursor_state : colour_walk(ed, line_number + 1).state;
    if (colours.state != shown_below) {
        draw_rows(ed, line_number + 1, row + 1, colours);
    }
    kept.below_cursor_known = true;
    kept.below_cursor_line = line_number;
    kept.below_cursor_state = colours.state;
}

} // namespace tarn
