#include "text/file_columns.h"

#include <algorithm>
#include <span>
#include <vector>

#include "text/file_characters.h"
#include "text/text_editor.h"
#include "text/text_place.h"
#include "text/text_segment.h"

namespace tarn {

namespace {

constexpr uint32_t screen_tab_stop = 8;
constexpr uint8_t tab = 0x09;
constexpr uint32_t highest_column = 65535;

// A character of the file's line: how many bytes it took there, and whether it was a tab.
struct FileCharacter {
    uint8_t bytes = 1;
    bool tab = false;
};

uint8_t utf8_length(uint8_t lead) {
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The characters of the line as the file held them, when the text keeps the file's lines: the
// loaded line, as long as the text's line still has its characters.
bool from_original_line(const TextEditor& ed, std::span<const uint8_t> text_line,
                        uint16_t line_number, std::vector<FileCharacter>& out) {
    const std::shared_ptr<const OriginalLines>& original = ed.window().file_form.original_lines;
    if (!original || line_number > original->file_lines.size()) {
        return false;
    }
    const LineSpan& loaded = original->text_lines[line_number - 1];
    const std::span<const uint8_t> loaded_text(original->text.data() + loaded.start,
                                               loaded.content_end - loaded.start);
    if (!std::ranges::equal(loaded_text, text_line)) {
        return false; // the line was changed since
    }
    const LineSpan& file_line = original->file_lines[line_number - 1];
    const bool utf8 = ed.window().file_form.characters != FileCharacters::Cp437;
    for (uint32_t i = file_line.start; i < file_line.content_end;) {
        const uint8_t byte = original->file[i];
        const uint8_t length = utf8 ? utf8_length(byte) : uint8_t{1};
        out.push_back(FileCharacter{length, byte == tab});
        i += length;
    }
    return true;
}

// Otherwise the file held no tabs: the text's characters, each as the file's form writes it.
void from_text_line(const TextEditor& ed, std::span<const uint8_t> text_line,
                    std::vector<FileCharacter>& out) {
    const auto& encoding = character_encoding(ed.window().file_form.characters);
    for (const uint8_t character : text_line) {
        out.push_back(FileCharacter{encoding[character].length, false});
    }
}

} // namespace

uint16_t text_column_of(const TextEditor& ed, uint16_t line_number, uint32_t column,
                        ColumnCount count) {
    const TextLine line = find_line(ed, line_number);
    const std::span<const uint8_t> text_line =
        text_bytes(ed).subspan(line.start, line_characters_end(ed, line.start) - line.start);
    std::vector<FileCharacter> characters;
    if (line.number != line_number || !from_original_line(ed, text_line, line_number, characters)) {
        characters.clear();
        from_text_line(ed, text_line, characters);
    }
    const uint32_t tab_size = ed.window().file_form.original_lines
                                  ? ed.window().file_form.original_lines->tab_size
                                  : ed.tab_size();
    uint32_t file_column = 1; // where the character begins, as the program counts
    uint32_t text_column = 0;
    for (const FileCharacter& character : characters) {
        const uint32_t width =
            count == ColumnCount::Bytes
                ? (character.tab ? 1 : character.bytes)
                : (character.tab ? screen_tab_stop - (file_column - 1) % screen_tab_stop : 1);
        if (column < file_column + width) {
            break; // the column falls on this character
        }
        file_column += width;
        text_column += character.tab ? tab_size - text_column % tab_size : 1;
    }
    if (column > file_column) {
        text_column += column - file_column;
    }
    return static_cast<uint16_t>(std::min(text_column, highest_column));
}

} // namespace tarn
