// The tests of a freshly read text: that it is plain text (every CR followed by a LF, but for the
// text's last byte), and whether its tab characters are expanded.
#pragma once

#include <cstdint>

#include "text/file_characters.h"

namespace tarn {

struct TextEditor;

// The plain-text test: 0, or 112 "NOT AN ASCII FILE".
uint8_t check_text(const FileScan& scan);
// Whether the tabs of a text of length bytes (expanded_length once expanded) are expanded. The
// message row, 2 for the main window and 24 for the secondary, says so while it works. A text in
// its segment needs a DOS work block as large as itself and room for the expanded text; without
// them the message says so, waits for a key, and the text keeps its tabs.
bool expand_tabs(TextEditor& ed, uint8_t message_row, uint64_t length, uint64_t expanded_length);

} // namespace tarn
