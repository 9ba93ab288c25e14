// The edits of the cursor line while the line buffer holds it: the line's changes become one step
// of the text's history when the line is written back, and undo takes the step back to where its
// first change was made.
#pragma once

#include "text/text_history.h"

namespace tarn {

struct LineEdit {
    TextView before;    // the view at the line's first change
    bool begun = false; // the line has changed since it was loaded
};

} // namespace tarn
