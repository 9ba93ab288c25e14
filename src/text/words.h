// Words: a piece of one line, marked with Alt+F10 on its first and its last character and
// inserted into any line, of either window, with F8.
#pragma once

namespace tarn {

struct TextEditor;

void mark_words(TextEditor& ed);   // Alt+F10
void insert_words(TextEditor& ed); // F8

} // namespace tarn
