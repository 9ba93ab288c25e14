// The edits of the cursor line while the line buffer holds it: the characters typed and deleted
// become one step of the text's history when the line is written back, and undo takes the step
// back to where its first change was made. A command that changes the line in the buffer (Delete
// to end of line, Insert Words) is a step of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "text/text_history.h"

namespace tarn {

struct LineEdit {
    TextView before;     // the view at the step's first change
    bool begun = false;  // the line has changed since it was loaded or last written
    bool closed = false; // the step has ended: the next change begins another
    // The line as the text had it when it was loaded, once a step of it has been written into the
    // text: what the Edit menu's Undo gives back.
    std::optional<std::vector<uint8_t>> loaded;
};

} // namespace tarn
