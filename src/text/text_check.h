// The tests of a freshly read text: that it is plain text (every line within 255 characters and
// ended by CR LF, but for the last), and the expansion of its tab characters.
#pragma once

#include <cstdint>

namespace tarn {

struct TextEditor;

// The plain-text test, then the tabs expanded: 0, or 112 with the segment emptied. The message
// row for the tab expansion is 2 for the main window, 24 for the secondary.
uint8_t check_text(TextEditor& ed, uint8_t message_row);
// Replaces the tabs of the active text by blanks; gives up, keeping them, without memory.
void expand_tabs(TextEditor& ed, uint8_t message_row);

} // namespace tarn
