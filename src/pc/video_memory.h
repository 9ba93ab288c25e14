// The 80 x 25 text screen as the PC holds it: 4000 bytes of (character, attribute) cells at offset
// row * 160 + column * 2, and the hardware cursor. Both hosts present this record as it stands.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int screen_rows = 25;
inline constexpr int screen_columns = 80;
inline constexpr int row_bytes = screen_columns * 2;
inline constexpr int video_bytes = screen_rows * row_bytes;

// Byte offset of the cell at (row, column) in video memory.
constexpr uint16_t cell_offset(int row, int column) {
    return static_cast<uint16_t>(row * row_bytes + column * 2);
}

// A set of screen rows, bit r standing for row r: the rows that writes to video memory touched
// since the screen was last shown.
using RowSet = uint32_t;
inline constexpr RowSet all_rows = (RowSet{1} << screen_rows) - 1;

// The rows from first to last, both included.
constexpr RowSet rows_between(int first, int last) {
    return (all_rows >> (screen_rows - 1 - last)) & ~((RowSet{1} << first) - 1);
}

// The hardware text cursor: its place and its shape in scan lines. A row of 25 or more puts it
// below the screen, where it is not seen.
struct Cursor {
    uint8_t row = 0;        // 0 to 24 on the screen; 25 and more hides the cursor
    uint8_t column = 0;     // 0 to 79
    uint8_t start_line = 6; // first scan line of the cursor shape
    uint8_t end_line = 7;   // last scan line of the cursor shape

    bool visible() const { return row < screen_rows && column < screen_columns; }
    // A shape of four scan lines or more is shown as a block, a thinner one as an underline.
    bool block_shape() const { return end_line >= start_line + 3; }
    bool operator==(const Cursor&) const = default;
};

// Video modes the PC knows: 3 is 80 x 25 colour text (segment B800h), 7 is the monochrome
// adapter's 80 x 25 text (segment B000h).
inline constexpr uint8_t colour_text_mode = 3;
inline constexpr uint8_t monochrome_text_mode = 7;

// What a host shows: the cells, the cursor and the adapter's kind.
struct Screen {
    std::array<uint8_t, video_bytes> cells{}; // character, attribute, character, attribute...
    Cursor cursor{};
    uint8_t mode = colour_text_mode; // monochrome_text_mode selects the monochrome attribute set

    uint8_t character(int row, int column) const { return cells[cell_offset(row, column)]; }
    uint8_t attribute(int row, int column) const { return cells[cell_offset(row, column) + 1]; }
    bool monochrome() const { return mode == monochrome_text_mode; }
};

} // namespace pc
