// The forms a text file has on the host, and the conversions between a file's bytes and the CR LF
// text that the editor holds. A file without any carriage return (a Unix text) is taken as if each
// LF were CR LF and is written back with LF; any other file is kept as it is, CR LF included. The
// end-of-text byte 1Ah is written behind the text only when the file it was loaded from ended with
// one. A text that never came from a file has the Unix form, because the host's compilers and
// tools reject a stray 1Ah. Pure functions: nothing here touches a file or the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarn {

enum class LineEnds : uint8_t {
    Lf,   // lines end with LF on disk (a Unix text)
    CrLf, // the file's bytes are the text's bytes, CR LF and all
};

// The form belongs to a window's text, whatever name it is saved under.
struct TextFileForm {
    LineEnds line_ends = LineEnds::Lf;
    bool end_mark = false; // the file ended with 1Ah: one is written behind the text
};

// The form of a text that was never loaded from a file.
inline constexpr TextFileForm new_text_form{};

struct LoadedText {
    bool fits = false;         // false: the text would not fit the text limit ("file too big")
    uint16_t length_bytes = 0; // the bytes of the text now at the buffer's start
    TextFileForm form;         // the form to save the text in
};

// Turns the file_bytes bytes of a file just read into the start of a text segment into the
// editor's text, in place: a Unix text gets CR before each LF; any other file stays as it is.
// The converted text must not reach beyond text_limit (the highest usable offset) nor the
// buffer's end; when it would, nothing is changed and fits is false. The buffer's bytes behind the
// file are expected to be 1Ah, and stay so behind the converted text.
LoadedText text_from_file(std::span<uint8_t> buffer, uint16_t file_bytes, uint16_t text_limit);

// Writes the bytes of the file that holds the text (without its end-of-text byte) in the form:
// a Unix text has each CR LF written as LF (a CR alone stays), the other form keeps every byte;
// 1Ah follows when the form says so and the file stays under 64 KB. out needs text.size() + 1
// bytes at most; the result is the number of bytes written.
uint16_t file_from_text(std::span<const uint8_t> text, TextFileForm form, std::span<uint8_t> out);

} // namespace tarn
