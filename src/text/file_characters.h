// The characters of a text file on the host: whether a file's bytes are UTF-8 that code page 437
// can show character for character, the code page 437 byte each of its characters is read as,
// and the bytes each code page 437 character is written as in each form. Pure functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarn {

enum class FileCharacters : uint8_t {
    Cp437,       // the file's bytes are the text's bytes, one for one
    Utf8,        // bytes 80h and up stand for their UTF-8 characters; control codes for themselves
    Utf8Symbols, // as Utf8, and the control codes that are no part of a line's shape (all but
                 // 00h, TAB, LF, FF, CR and 1Ah) stand for their symbols too: ☺ • ↑ § ⌂ ...
};

// What one pass over a file's text found out about its characters.
struct CharacterScan {
    bool utf8 = true;           // every byte belongs to well-formed UTF-8 of a code page 437 glyph
    bool multi_byte = false;    // at least one character of two or three bytes
    bool raw_symbols = false;   // a control code that Utf8Symbols would write as its symbol
    bool symbol_glyphs = false; // a UTF-8 symbol of such a control code (☺ • ↑ ...)
    size_t characters = 0;      // characters counted while utf8 held
};

CharacterScan scan_characters(std::span<const uint8_t> bytes);

// The code page 437 form of UTF-8 that scan_characters found to be utf8: one byte a character.
// out has room for the characters; the result is the number written. A LF is written as CR LF
// when lf_to_crlf is set (out has room for those CRs too).
size_t decode_utf8(std::span<const uint8_t> bytes, bool lf_to_crlf, uint8_t* out);

// The bytes a code page 437 character is written as.
struct EncodedCharacter {
    std::array<uint8_t, 3> bytes{};
    uint8_t length = 1;
};
const std::array<EncodedCharacter, 256>& character_encoding(FileCharacters characters);

} // namespace tarn
