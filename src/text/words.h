// Words: a piece of one line, marked with Alt+F10 on its first and its last character and
// inserted into any line, of either window, with F8.
#pragma once

namespace tarn {

struct Editor;

void mark_words(Editor& ed);   // Alt+F10
void insert_words(Editor& ed); // F8

} // namespace tarn
