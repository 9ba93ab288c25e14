// The marked block as text for the editor, and the editor's text into the canvas, through the
// edit buffer: Ascii Block (the characters as lines), Data Block (every character and attribute
// byte as assembler DB lines) and Insert Block (the edit buffer's lines from the top left).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "graf/graf_state.h"

namespace tarn {

struct GrafEditor;

// The characters of the block's cells, row by row, each row ended by CR LF.
std::string ascii_block_text(const Canvas& canvas, const MarkedBlock& block);
// The character and attribute bytes of the block's cells, row by row, sixteen bytes to a "DB "
// line: 07h is written 07H and B3h 0B3H.
std::string data_block_text(const Canvas& canvas, const MarkedBlock& block);
// The text into the canvas from the top left: each byte but CR becomes the character of the next
// cell (attributes stay); CR (with the LF after it) starts the next line on the row below the row
// where the line started. Whatever lies beyond the last cell is left out.
void insert_text_into_canvas(Canvas& canvas, std::span<const uint8_t> text);

// The Graf menu's first three commands.
void ascii_block(GrafEditor& ed);
void data_block(GrafEditor& ed);
void insert_block_into_canvas(GrafEditor& ed);

} // namespace tarn
