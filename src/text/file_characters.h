// The characters of a text file on the host: whether a file's bytes are UTF-8, the character each
// UTF-8 sequence is read as, and the bytes each character is written as in each form. Pure
// functions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "text/text_character.h"

namespace tarn {

enum class FileCharacters : uint8_t {
    Cp437, // the file's bytes are the text's characters, one for one
    Utf8,  // each UTF-8 sequence is one character, every control code (a byte below 20h or 7Fh)
           // itself, and ☺ • ↑ § ⌂ ... are characters of their own
};

inline constexpr uint8_t tab_byte = 0x09;
inline constexpr uint8_t line_feed = 0x0A;
inline constexpr uint8_t carriage_return = 0x0D;
inline constexpr uint8_t end_of_text = 0x1A; // the DOS end mark, which ends a text

// What one pass over bytes of a file (whole lines of it, behind its byte-order mark) found out:
// where the text ends, its line ends and tabs, and whether it is UTF-8.
struct FileScan {
    size_t text_bytes = 0;             // the bytes before the first 1Ah, the DOS end mark
    size_t line_feeds = 0;             // in those bytes
    bool carriage_returns = false;     // any
    bool lone_carriage_return = false; // a CR that neither a LF nor the end of the text follows
    bool tabs = false;                 // any
    bool leading_tab = false;          // a line that begins with a tab
    bool high_bytes = false;           // a byte of 80h or more
    bool utf8 = true;                  // every byte belongs to well-formed UTF-8
    bool multi_byte = false;           // at least one character of two bytes or more
    size_t characters = 0;             // columns of the text, when it is utf8 (a wide one: two)

    // What the scan of the bytes that follow these adds.
    void add(const FileScan& next);
};

FileScan scan_file(std::span<const uint8_t> bytes);

// The character of the UTF-8 sequence at bytes, whose lead byte is 80h or more (left bytes are
// there), and its length; length 0 when it is no well-formed UTF-8.
struct DecodedCharacter {
    Character character = 0;
    uint8_t length = 0;
};
DecodedCharacter decode_character(const uint8_t* bytes, size_t left);

// Eight bytes at once: true when each is a printable ASCII character (20h to 7Eh).
bool plain_word(const uint8_t* bytes);

// The bytes a character is written as.
struct EncodedCharacter {
    std::array<uint8_t, 4> bytes{};
    uint8_t length = 1;
};
// Of a character of code page 437, from a table.
const std::array<EncodedCharacter, 256>& character_encoding(FileCharacters characters);
// Of any character. A character code page 437 lacks is written into a code page 437 form as the
// byte whose glyph it is, or as a question mark.
EncodedCharacter encoded_character(Character character, FileCharacters characters);

} // namespace tarn
