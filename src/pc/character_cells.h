// How a character of any script stands on a character-cell screen: its kind (how many columns a
// terminal gives it), the code page 437 byte whose glyph it is, and the video cell it is written
// as. Beside the code page 437 bytes of video memory the screen holds a Unicode plane (see
// Screen): a cell whose character code page 437 lacks holds it there, a character two columns
// wide takes its cell and the next one, marked right_half, and every other cell holds 0 and shows
// its code page 437 byte as it always did.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pc {

enum class CharacterKind : uint8_t {
    Narrow,    // one column
    Combining, // a mark that a terminal puts over the character before it: shown on a blank
    Wide,      // two columns (CJK, most emoji)
    Invisible, // no glyph of its own (controls, format characters, variation selectors,
               // unassigned code points): shown as a stand-in
};

// The kind of a code point, as the host's C library counts its columns.
CharacterKind character_kind(char32_t code_point);

// The number of cells a character takes: 2 for a wide one, else 1.
inline size_t character_cells(char32_t code_point) {
    return code_point >= 0x1100 && character_kind(code_point) == CharacterKind::Wide ? 2 : 1;
}

// What the Unicode plane holds in the right-hand cell of a character two cells wide.
inline constexpr char32_t right_half = 0x110000;
// The byte video memory holds in a cell whose character is in the Unicode plane.
inline constexpr uint8_t unicode_stand_in = '?';
// The glyph a character without one of its own is shown as: a middle dot.
inline constexpr uint8_t invisible_stand_in = 0xFA;

// The code page 437 byte whose glyph the code point is, exactly: an ASCII character below 80h as
// its own byte (control codes as their symbols), ☺ as 01h, é as 82h, ⌂ as 7Fh.
std::optional<uint8_t> cp437_glyph_byte(char32_t code_point);

// A cell of the screen: its code page 437 byte and its Unicode plane.
struct VideoCell {
    uint8_t byte = ' ';
    char32_t unicode = 0;
};

// The cell that shows a character (right_half for the right-hand cell of a wide one).
inline VideoCell video_cell(char32_t code_point) {
    if (code_point < 0x80) {
        return {static_cast<uint8_t>(code_point), 0};
    }
    if (code_point == right_half) {
        return {unicode_stand_in, right_half};
    }
    if (const std::optional<uint8_t> byte = cp437_glyph_byte(code_point)) {
        return {*byte, 0};
    }
    if (code_point > 0x10FFFF || character_kind(code_point) == CharacterKind::Invisible) {
        return {invisible_stand_in, 0};
    }
    return {unicode_stand_in, code_point};
}

// The UTF-8 bytes of a code point (at most U+10FFFF), appended to out.
void append_utf8(char32_t code_point, std::string& out);
// The number of bytes of its UTF-8 form.
constexpr size_t utf8_length(char32_t code_point) {
    return code_point < 0x80 ? 1 : code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
}

} // namespace pc
