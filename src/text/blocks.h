// Blocks of lines and words of a line: marked, copied, moved and inserted through the edit
// buffer and the words buffer, which both windows share.
#pragma once

namespace tarn {

struct Editor;

void mark_block(Editor& ed);   // F10
void copy_block(Editor& ed);   // the Edit menu's Copy Block
void delete_block(Editor& ed); // the Edit menu's Del/Move Block
void insert_block(Editor& ed); // the Edit menu's Insert Block
void mark_words(Editor& ed);   // Alt+F10
void insert_words(Editor& ed); // F8

} // namespace tarn
