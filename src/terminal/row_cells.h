// The cells of a screen's rows as the renderer scans them: a row's cells, and a cell or four of
// them at once as one number, so that runs of cells are compared a word at a time.
#pragma once

#include <cstdint>
#include <cstring>

#include "pc/video_memory.h"

namespace pc {

inline const uint8_t* row_cells(const Screen& screen, int row) {
    return screen.cells.data() + static_cast<size_t>(row) * static_cast<size_t>(screen.row_bytes());
}

// A cell of a row's cells: its character and attribute.
inline uint16_t cell_word(const uint8_t* cells, int column) {
    return static_cast<uint16_t>(cells[column * 2] | cells[column * 2 + 1] << 8);
}

// The four cells from the column on.
inline uint64_t four_cells(const uint8_t* cells, int column) {
    uint64_t value = 0;
    std::memcpy(&value, cells + column * 2, sizeof value);
    return value;
}

// Four cells of the one word.
inline uint64_t four_of(uint16_t cell) {
    return cell * uint64_t{0x0001'0001'0001'0001u};
}

} // namespace pc
