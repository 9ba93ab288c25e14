// The columns of a line as a program counted them in the text's file: a compiler names a column
// of the file's line, where a tab is one byte (or reaches the next multiple of 8 on its screen)
// and a UTF-8 character may be several bytes, while the text shows the line with its tabs
// expanded at the tab size and one column a character.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarn {

struct TextEditor;

// How a program counted the columns of a line.
enum class ColumnCount : uint8_t {
    Bytes,  // each byte of the line one column, a tab too
    Screen, // as the line stands on a terminal: a tab up to the next multiple of 8, each
            // character one column
};

// The column in the active text (from 0) that a program's column (from 1) of a line of the file
// names. A column beyond the line's end lies as far beyond it in the text.
size_t text_column_of(const TextEditor& ed, uint64_t line_number, uint64_t column,
                      ColumnCount count);

} // namespace tarn
