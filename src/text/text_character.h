// A character of a text. Every character code page 437 has is its byte (00h-FFh), as the
// editor has always held it: a key, a special character, a box of Graf and the screen's cells
// take it as it is. A character code page 437 lacks (€, β, an em dash, a CJK ideograph, ☺ as a
// character of its own rather than the symbol of 01h) is held as itself, from 100h up: its code
// point, or for one of U+0080 to U+00FF (which would meet a byte of code page 437) its code point
// above the last code point of Unicode. Only a UTF-8 text holds such characters.
#pragma once

#include <cstdint>
#include <span>

#include "pc/character_cells.h"

namespace tarn {

using Character = char32_t;

// Where the characters of U+0080 to U+00FF that code page 437 lacks are held.
inline constexpr Character beyond_unicode = 0x110000;

// What follows a character two columns wide (a CJK ideograph, most emoji) in a line's
// characters: the second column, which a file does not hold.
inline constexpr Character wide_filler = beyond_unicode + 0x100;

// Whether the character is one of code page 437, held as its byte.
constexpr bool cp437_character(Character character) {
    return character < 0x100;
}

// The character a Unicode code point is: ASCII and the control codes as themselves, a code point
// whose glyph code page 437 has at 80h or above as that byte, any other as itself.
Character character_of_code_point(char32_t code_point);
// The Unicode code point of a character (of a code page 437 byte of 80h or above, its glyph).
char32_t code_point_of(Character character);
// Whether the character takes two columns: a wide_filler follows it.
bool wide_character(Character character);

// The cell of the screen that shows the character at a column of a row's characters: a character
// two columns wide in its first cell and the next, where both are shown; a wide character
// without its second column as a stand-in, and a second column without its character as a blank.
pc::VideoCell shown_cell(std::span<const Character> shown, size_t column);

} // namespace tarn
