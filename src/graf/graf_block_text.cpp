/*
 * Carries text between the canvas and the edit buffer. Two functions build a string from the
 * block's cells, a third writes bytes into the canvas, and the three commands wrap them. Each
 * command hides the symbol box first and reaches end_graf_command even when the block is not
 * confirmed or the edit buffer is empty.
 */
#include "graf/graf_block_text.h"

#include <string_view>

#include "core/error_box.h"
#include "core/message_table.h"
#include "graf/graf_blocks.h"
#include "graf/graf_canvas.h"
#include "graf/graf_editor.h"
#include "graf/graf_symbol_box.h"
#include "text/edit_buffer.h"

namespace tarn {

namespace {

constexpr int data_bytes_per_line = 16;

void append_data_byte(std::string& text, uint8_t byte) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    // 9Fh becomes 9FH, but A0h becomes 0A0H: without the zero the assembler would read a name.
    if (byte >= 0xA0) {
        text += '0'; // an assembler number begins with a digit
    }
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
    text += 'H';
}

void store_text(GrafEditor& ed, const std::string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    static_cast<void>(store_in_edit_buffer(ed, std::span<const uint8_t>(bytes, text.size())));
}

} // namespace

std::string ascii_block_text(const Canvas& canvas, const MarkedBlock& block) {
    std::string text;
    // The 2 is for each row's CR LF: a block of 21 by 5 cells reserves 23 * 5 = 115 bytes.
    text.reserve(static_cast<size_t>(block_width(block) + 2) * block_height(block));
    for (int row = block.top; row <= block.bottom; ++row) {
        for (int column = block.left; column <= block.right; ++column) {
            text += static_cast<char>(
                canvas[cell_offset(static_cast<uint8_t>(row), static_cast<uint8_t>(column))]);
        }
        text += "\r\n";
    }
    return text;
}

std::string data_block_text(const Canvas& canvas, const MarkedBlock& block) {
    std::string text = "DB ";
    int count = 0;
    const int total = block_width(block) * block_height(block) * 2;
    for_each_block_offset(block, [&](uint16_t offset) {
        for (int k = 0; k < 2; ++k) {
            append_data_byte(text, canvas[offset + k]);
            ++count;
            // Tested before the line length, so that a block of 8 cells, 16 bytes, ends in CR LF
            // and not in an empty DB line.
            if (count == total) {
                text += "\r\n";
            } else if (count % data_bytes_per_line == 0) {
                text += "\r\nDB ";
            } else {
                text += ',';
            }
        }
    });
    return text;
}

void insert_text_into_canvas(Canvas& canvas, std::span<const uint8_t> text) {
    int line_row = 0;
    int cell = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == carriage_return) {
            if (i + 1 < text.size() && text[i + 1] == line_feed) {
                ++i;
            }
            // Counts CRs, not rows filled: after a line of 100 characters from row 0, the next
            // starts at cell 80 and overwrites the 20 that ran over.
            ++line_row;
            cell = line_row * canvas_columns;
            continue;
        }
        // Checked before the write because CRs alone can move past the end: the 25th gives cell
        // 2000.
        if (cell >= canvas_cells) {
            return;
        }
        canvas[static_cast<size_t>(cell) * 2] = text[i];
        ++cell;
    }
}

void ascii_block(GrafEditor& ed) {
    hide_symbol_box_for_command(ed);
    if (block_confirmed(ed)) {
        store_text(ed, ascii_block_text(ed.graf.canvas, ed.graf.block));
    }
    end_graf_command(ed);
}

void data_block(GrafEditor& ed) {
    hide_symbol_box_for_command(ed);
    if (block_confirmed(ed)) {
        // Removes the outline from the screen; the text comes from the canvas, which never held
        // it.
        redraw_canvas(ed);
        store_text(ed, data_block_text(ed.graf.canvas, ed.graf.block));
    }
    end_graf_command(ed);
}

void insert_block_into_canvas(GrafEditor& ed) {
    hide_symbol_box_for_command(ed);
    if (ed.edit_buffer.length == 0) {
        show_message(ed, empty_edit_buffer);
    } else {
        insert_text_into_canvas(ed.graf.canvas, edit_buffer_text(ed));
    }
    end_graf_command(ed);
}

} // namespace tarn
