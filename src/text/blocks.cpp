#include "text/blocks.h"

#include "core/editor.h"

namespace tarn {

// The block and word commands are still to come; until then they do nothing.
void mark_block(Editor&) {}
void copy_block(Editor&) {}
void delete_block(Editor&) {}
void insert_block(Editor&) {}
void mark_words(Editor&) {}
void insert_words(Editor&) {}

} // namespace tarn
