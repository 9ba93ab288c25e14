#include "text/text_window.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "core/screen_writer.h"
#include "text/code_colours.h"
#include "text/text_editor.h"
#include "text/text_segment.h"

namespace tarn {

namespace {

using RowAttributes = std::array<uint8_t, most_window_columns>;

// Writes the row's cells, as many as the window has columns: the characters of the line from the
// horizontal offset on, blanks behind its end. Cells that show them already are left as they are,
// looked at four at a time, so that a row redrawn for one typed key costs the cells that key
// changed.
void write_row(TextEditor& ed, uint8_t row, std::span<const uint8_t> line,
               const RowAttributes& attributes) {
    // A cell as video memory holds it: its character, then its attribute.
    static_assert(std::endian::native == std::endian::little);
    constexpr size_t cells_compared = 4;
    const size_t columns = ed.window().columns;
    const size_t first = ed.window().horizontal_offset;
    const size_t characters = characters_in_row(line.size(), first, columns);
    std::array<uint16_t, most_window_columns> cells;
    for (size_t column = 0; column < characters; ++column) {
        cells[column] = static_cast<uint16_t>(line[first + column] | attributes[column] << 8);
    }
    for (size_t column = characters; column < columns; ++column) {
        cells[column] = static_cast<uint16_t>(' ' | attributes[column] << 8);
    }
    const uint32_t row_offset = ed.pc.video.cell_offset(row, 0);
    const uint8_t* shown = std::as_const(ed.pc.video).cells().data() + row_offset;
    for (size_t at = 0; at < columns; at += cells_compared) {
        const size_t end = std::min(at + cells_compared, columns);
        if (end == at + cells_compared &&
            std::memcmp(shown + at * 2, &cells[at], cells_compared * 2) == 0) {
            continue;
        }
        for (size_t column = at; column < end; ++column) {
            uint16_t cell = 0;
            std::memcpy(&cell, shown + column * 2, 2);
            if (cell != cells[column]) {
                write_cell(ed, row_offset + static_cast<uint32_t>(column) * 2,
                           static_cast<uint8_t>(cells[column]),
                           static_cast<uint8_t>(cells[column] >> 8));
            }
        }
    }
}

// The rows from first_row to the window's bottom row, from the line that starts at pos on.
void draw_rows(TextEditor& ed, uint16_t pos, int first_row, ColourWalk& colours) {
    for (int row = first_row; row <= ed.window().bottom_row; ++row) {
        // From the end of its characters the next line is found at once, however long the line.
        const uint16_t characters_end = draw_text_row(ed, pos, static_cast<uint8_t>(row), &colours);
        pos = next_line_start(ed, characters_end); // the end line and the rows below it are blank
    }
}

} // namespace

uint16_t draw_text_row(TextEditor& ed, uint16_t pos, uint8_t row, ColourWalk* colours) {
    const uint16_t characters_end = line_characters_end(ed, pos);
    const std::span<const uint8_t> line = text_bytes(ed).subspan(pos, characters_end - pos);
    RowAttributes attributes;
    const std::span<uint8_t> row_attributes = std::span(attributes).first(ed.window().columns);
    if (colours != nullptr && colours->on) {
        colour_row(ed, *colours, line, pos, next_line_start(ed, characters_end), row_attributes);
    } else {
        std::fill(row_attributes.begin(), row_attributes.end(),
                  ed.display.attribute(text_attribute));
    }
    write_row(ed, row, line, attributes);
    return characters_end;
}

void draw_window(TextEditor& ed) {
    const WindowState& window = ed.window();
    ColourWalk colours = colour_walk(ed, window.top_line_number, window.top_line_offset);
    ed.window().colours.below_cursor_known = false;
    draw_rows(ed, window.top_line_offset, window.top_row, colours);
}

void draw_cursor_line(TextEditor& ed) {
    WindowState& window = ed.window();
    if (!window.line_loaded) {
        return;
    }
    const LineBuffer& buffer = ed.line_buffer;
    const uint8_t row = ed.pc.video.cursor_row();
    const uint32_t line_number = window.cursor_line_number;
    ColourWalk colours = colour_walk(ed, line_number, ed.cursor.line_start);
    RowAttributes attributes;
    const std::span<uint8_t> row_attributes = std::span(attributes).first(window.columns);
    if (!colours.on) {
        std::fill(row_attributes.begin(), row_attributes.end(),
                  ed.display.attribute(text_attribute));
        write_row(ed, row, std::span(buffer.positions.data(), buffer.length), attributes);
        return;
    }
    // The buffer's line is not the text's: its state is not kept.
    colours.records_states = false;
    const std::span<const uint8_t> line(buffer.positions.data(), buffer.length);
    colour_row(ed, colours, line, ed.cursor.line_start, ed.cursor.line_start, row_attributes);
    write_row(ed, row, line, attributes);

    WindowColours& kept = window.colours;
    const bool known = kept.below_cursor_known && kept.below_cursor_line == line_number;
    if (row >= window.bottom_row || (known && kept.below_cursor_state == colours.state)) {
        return;
    }
    const uint16_t next = next_line_start(ed, ed.cursor.line_start);
    if (next >= window.end_offset) {
        return; // no line of the text shows below it
    }
    const LexState shown_below =
        known ? kept.below_cursor_state : colour_walk(ed, line_number + 1, next).state;
    if (colours.state != shown_below) {
        draw_rows(ed, next, row + 1, colours);
    }
    kept.below_cursor_known = true;
    kept.below_cursor_line = line_number;
    kept.below_cursor_state = colours.state;
}

} // namespace tarn
