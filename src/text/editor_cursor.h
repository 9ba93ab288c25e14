// The editor cursor: the cursor line in the active text and the column in it. The screen cursor
// (the hardware cursor of the PC) is part of it; commands read its row and column back.
#pragma once

#include <cstdint>

namespace tarn {

struct EditorCursor {
    uint16_t line_start = 0; // offset of the cursor line's start in the active text segment
    uint16_t column = 0;     // also the position in the line buffer
};

} // namespace tarn
