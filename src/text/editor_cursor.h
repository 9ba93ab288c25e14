// The editor cursor: the column of the cursor in the cursor line of the active window (the line is
// the window state's cursor line number). The screen cursor (the hardware cursor of the PC) is
// part of it; commands read its row and column back.
#pragma once

#include <cstddef>

namespace tarn {

struct EditorCursor {
    size_t column = 0; // also the position in the line buffer
};

} // namespace tarn
