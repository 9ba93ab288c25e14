// Blocks of lines: marked with F10 on their first and last line, then copied, cut and inserted
// through the edit buffer, which both windows share. The words of a line are in words.h.
#pragma once

#include "text/words.h"

namespace tarn {

struct TextEditor;

void mark_block(TextEditor& ed);   // F10
void copy_block(TextEditor& ed);   // the Edit menu's Copy Block
void delete_block(TextEditor& ed); // the Edit menu's Del/Move Block
void insert_block(TextEditor& ed); // the Edit menu's Insert Block

// Copy Block: true when the marked lines are in the edit buffer. A mark serves one command: it
// is gone afterwards, whatever the result.
bool copy_marked_block(TextEditor& ed);

} // namespace tarn
