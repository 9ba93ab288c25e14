// How the bytes of a text's lines stand for its characters: a text keeps each line as its file
// had it (its own bytes, tabs and line end), and reading a line decodes it. A line's characters
// end at its line end: CR LF or a LF alone (in a Unix text a LF, with a CR before it a character
// of the line), or the CR that ends the last line of a file; a line without a LF is the text's
// last. What a line counts in the text's size is what it would take in the CR LF code page 437
// text the editor shows: its characters, tabs expanded, and 2 for a CR LF (1 for a LF alone or a
// CR alone of a file with CR LF line ends). Pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "text/file_characters.h"
#include "text/text_character.h"

namespace tarn {

enum class LineEnds : uint8_t {
    Lf,   // lines end with LF on disk (a Unix text)
    CrLf, // the file's line ends are the text's, CR LF and all
};

// How a text's lines are held, as its file holds them.
struct LineForm {
    FileCharacters characters = FileCharacters::Utf8;
    LineEnds line_ends = LineEnds::Lf;
    // A tab fills up to the next multiple of this many columns; 0: a tab is a character.
    uint8_t tab_columns = 0;
    // A line written afresh gets tabs for its leading blanks (the file indents with tabs).
    bool indents_with_tabs = false;

    bool operator==(const LineForm&) const = default;
};

// The form of a text the editor wrote itself in the code page 437 CR LF form it shows: what a
// block of Graf holds.
inline constexpr LineForm screen_text_form{FileCharacters::Cp437, LineEnds::CrLf, 0, false};

// What the bytes of some lines hold that decoding must look out for.
namespace line_flag {
inline constexpr uint8_t tab = 0x01;
inline constexpr uint8_t high = 0x02; // a byte of 80h or more
} // namespace line_flag

uint8_t line_flags_of(std::span<const uint8_t> bytes);
size_t line_feeds_in(std::span<const uint8_t> bytes);
// Whether lines with these flags hold one byte for each column: then a line's characters are its
// bytes, and decoding is a copy.
constexpr bool plain_lines(uint8_t flags, const LineForm& form) {
    return !((flags & line_flag::tab) && form.tab_columns > 0) &&
           !((flags & line_flag::high) && form.characters != FileCharacters::Cp437);
}

// A line's end: its bytes and what it counts in the text's size.
struct LineEnd {
    uint8_t bytes = 0;
    uint8_t size = 0;
};
LineEnd line_end_of(std::span<const uint8_t> line, const LineForm& form);
// The bytes of the line's characters, before its line end.
std::span<const uint8_t> characters_of(std::span<const uint8_t> line, const LineForm& form);

// Calls f(line) for each line of the bytes, its line end included (the last may have none).
template <class F> void for_each_line(std::span<const uint8_t> lines, F f) {
    while (!lines.empty()) {
        const void* found = std::memchr(lines.data(), line_feed, lines.size());
        const size_t length = found == nullptr
                                  ? lines.size()
                                  : size_t(static_cast<const uint8_t*>(found) - lines.data()) + 1;
        f(lines.first(length));
        lines = lines.subspan(length);
    }
}

// The number of characters the bytes of a line's characters hold, tabs expanded.
size_t character_count(std::span<const uint8_t> characters, const LineForm& form, bool plain);
// What whole lines count in the text's size.
uint64_t lines_size(std::span<const uint8_t> lines, const LineForm& form, bool plain);
// The characters from column first on, as many as out holds and the line has; returns how many.
size_t read_characters(std::span<const uint8_t> characters, const LineForm& form, bool plain,
                       size_t first, std::span<Character> out);
// Every character, appended to out.
void decode_characters(std::span<const uint8_t> characters, const LineForm& form, bool plain,
                       std::vector<Character>& out);
// The bytes of a line of these characters written afresh in the form, with the form's line end
// when line_end, appended to out.
void encode_line(std::span<const Character> characters, const LineForm& form, bool line_end,
                 std::vector<uint8_t>& out);
// The bytes of a changed line of these characters, appended to out (without line end): what it
// has at its start and at its end as the old line had it (whose bytes, without line end, are
// given) keeps the old bytes, tabs inside the line and the file's own encoding of each
// character included; only the characters between are written afresh.
void encode_changed_line(std::span<const uint8_t> old_bytes, std::span<const Character> characters,
                         const LineForm& form, std::vector<uint8_t>& out);
// Lines in one form written in another, appended to out: their characters (a 1Ah as a blank when
// end_marks_as_blanks) and their line ends (CR LF, and a Unix text's LF, as the other form's line
// end; a LF or CR alone as it is).
void convert_lines(std::span<const uint8_t> lines, const LineForm& from, const LineForm& to,
                   bool end_marks_as_blanks, std::vector<uint8_t>& out);
// The form's line end, appended to out.
void append_line_end(const LineForm& form, std::vector<uint8_t>& out);

} // namespace tarn
