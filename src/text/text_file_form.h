// The forms a text file has on the host, and the conversions between a file's bytes and the CR LF
// code page 437 text that the editor holds. Line ends: a file without any carriage return (a Unix
// text) is taken as if each LF were CR LF and is written back with LF; any other file keeps its
// line ends. Characters: UTF-8 whose every character code page 437 can show is read as those
// bytes and written as UTF-8 again (a byte-order mark kept); a file of ASCII alone is such a text
// too, so what is typed into it is written as UTF-8; any other file keeps its bytes. The end mark
// 1Ah, and whatever follows it, is written back behind the text only when the file had it. A file
// that held tabs keeps its lines as they were, so that a save writes the lines the user did not
// change with their own bytes, and a changed line of a file that indents with tabs gets tabs for
// its leading blanks. A text that never came from a file is a Unix UTF-8 text without end mark,
// because the host's compilers and tools reject a stray 1Ah. Pure functions: nothing here
// touches a file or the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "text/file_characters.h"
#include "text/original_lines.h"

namespace tarn {

enum class LineEnds : uint8_t {
    Lf,   // lines end with LF on disk (a Unix text)
    CrLf, // the file's line ends are the text's, CR LF and all
};

// The form belongs to a window's text, whatever name it is saved under.
struct TextFileForm {
    LineEnds line_ends = LineEnds::Lf;
    FileCharacters characters = FileCharacters::Utf8Symbols;
    bool byte_order_mark = false; // the file starts with one, which the text does not show
    std::vector<uint8_t> tail;    // the file's bytes from its first 1Ah on: a DOS end mark
    std::shared_ptr<const OriginalLines> original_lines; // a file that held tabs: its lines
};

// The bytes of a file in host memory, not cleared when they are made: file_from_text gives a
// file's bytes in them.
struct FileBytes {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;

    static FileBytes of_size(size_t size) {
        return FileBytes{std::make_unique_for_overwrite<uint8_t[]>(size), size};
    }
    std::span<uint8_t> bytes() const { return {data.get(), size}; }
};

// The form of a text that was never loaded from a file.
inline const TextFileForm new_text_form{};

// The most bytes a file may have whose text can fit below the text limit (three bytes of UTF-8
// for each character, and a byte-order mark).
size_t largest_text_file(uint16_t text_limit);

struct LoadedText {
    bool fits = false;         // false: the text would not fit the text limit ("file too big")
    uint16_t length_bytes = 0; // the bytes of the text now at the segment's start
    TextFileForm form;         // the form to save the text in
};

// Writes the editor's text of the file's bytes into the start of the segment (filled with 1Ah,
// which stays behind the text). The text, and what follows the file's end mark, must not reach
// beyond text_limit (the highest usable offset) nor the segment's end; when they would, the
// segment stays as it was and fits is false.
LoadedText text_from_file(std::span<const uint8_t> file, std::span<uint8_t> segment,
                          uint16_t text_limit);

// After the tabs of a loaded text were expanded (the text holds none of the file's tabs any
// more): keeps the file's lines in the form, so that the lines the user leaves alone keep them.
void keep_lines_with_tabs(TextFileForm& form, std::span<const uint8_t> file,
                          std::span<const uint8_t> text, uint8_t tab_size);

// The bytes of the file that holds the text (without its end-of-text byte) in the form. Each
// line the user did not change is written with its bytes in the loaded file; the other lines
// are converted: a Unix text has each CR LF written as LF (a CR alone stays), a UTF-8 text has
// its characters of 80h and up (and the symbols of the control codes where the form says so)
// written as UTF-8, and a file that indents with tabs gets tabs for a line's leading blanks.
// What followed the end mark follows while the text and it stay under 64 KB.
FileBytes file_from_text(std::span<const uint8_t> text, const TextFileForm& form);

} // namespace tarn
