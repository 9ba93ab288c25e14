// Words: a piece of one line, marked with Alt+F10 on its first and its last character and
// inserted into any line, of either window, with F8.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/line_codec.h"

namespace tarn {

struct TextEditor;

// Blanks and commas separate the words of a line, for Ctrl+Left and Ctrl+Right too.
constexpr bool is_word_separator(Character character) {
    return character == ' ' || character == ',';
}

void mark_words(TextEditor& ed);   // Alt+F10
void insert_words(TextEditor& ed); // F8
// Marks the cursor line's columns from first to last (first at most last) as the words, as
// Alt+F10 on the first and then on the last does; the sign of their end shows at the cursor.
void mark_columns(TextEditor& ed, size_t first, size_t last);
// Marks the word the cursor stands on, from the separator before it to the one after it, and
// moves the cursor to its last character; nothing happens on a separator.
void mark_word_at_cursor(TextEditor& ed);

} // namespace tarn
