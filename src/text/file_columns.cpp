#include "text/file_columns.h"

#include <algorithm>
#include <span>

#include "text/file_characters.h"
#include "text/line_codec.h"
#include "text/text_editor.h"
#include "text/text_lines.h"
#include "text/text_place.h"

namespace tarn {

namespace {

constexpr uint64_t screen_tab_stop = 8;

uint8_t utf8_length(uint8_t lead) {
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

} // namespace

size_t text_column_of(const TextEditor& ed, uint64_t line_number, uint64_t column,
                      ColumnCount count) {
    // The text keeps each line as the file has it: its bytes are the file's line, tabs and all
    // (a line the user changed as its save would write it).
    const uint64_t number = std::min(line_number, last_line_number(ed));
    const LineForm& form = active_text(ed).form();
    const std::span<const uint8_t> line = number < end_line_number(ed)
                                              ? characters_of(text_line(ed, number).bytes, form)
                                              : std::span<const uint8_t>{};
    const bool utf8 = form.characters != FileCharacters::Cp437;
    const uint64_t tab_size = form.tab_columns > 0 ? form.tab_columns : 1;
    uint64_t file_column = 1; // where the character begins, as the program counts
    uint64_t text_column = 0;
    for (size_t at = 0; at < line.size();) {
        const bool tab = line[at] == tab_byte;
        const uint8_t bytes = utf8 ? utf8_length(line[at]) : uint8_t{1};
        const uint64_t width =
            count == ColumnCount::Bytes
                ? (tab ? 1 : bytes)
                : (tab ? screen_tab_stop - (file_column - 1) % screen_tab_stop : 1);
        if (column < file_column + width) {
            break; // the column falls on this character
        }
        file_column += width;
        text_column += tab && form.tab_columns > 0 ? tab_size - text_column % tab_size : 1;
        at += bytes;
    }
    if (column > file_column) {
        text_column += column - file_column;
    }
    return static_cast<size_t>(text_column);
}

} // namespace tarn
