// Blocks of lines: marked with F10 on their first and last line, then copied, cut and inserted
// through the edit buffer, which both windows share. The words of a line are in words.h.
#pragma once

#include <cstdint>

#include "text/words.h"

namespace tarn {

struct TextEditor;

void mark_block(TextEditor& ed); // F10
// Marks the lines from the one at first_start (line number first_number) to the one at last_start
// as a block, as F10 on the first and then on the last does, the window's view as it stands
// being the view a cut block brings back; the sign of the last line shows at the cursor. The first
// line is not below the last one.
void mark_lines(TextEditor& ed, uint64_t first_number, uint64_t last_number);
void copy_block(TextEditor& ed);   // the Edit menu's Copy Block
void delete_block(TextEditor& ed); // the Edit menu's Del/Move Block
void insert_block(TextEditor& ed); // the Edit menu's Insert Block

// Copy Block: true when the marked lines are in the edit buffer. A mark serves one command: it
// is gone afterwards, whatever the result.
bool copy_marked_block(TextEditor& ed);

} // namespace tarn
