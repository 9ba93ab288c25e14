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

inline constexpr uint8_t tab_byte = 0x09;
inline constexpr uint8_t line_feed = 0x0A;
inline constexpr uint8_t carriage_return = 0x0D;
inline constexpr uint8_t end_of_text = 0x1A; // the DOS end mark, which ends a text

// What one pass over bytes of a file (whole lines of it, behind its byte-order mark) found out:
// where the text ends, its line ends and tabs, and whether it is UTF-8 of code page 437 glyphs.
struct FileScan {
    size_t text_bytes = 0;             // the bytes before the first 1Ah, the DOS end mark
    size_t line_feeds = 0;             // in those bytes
    bool carriage_returns = false;     // any
    bool lone_carriage_return = false; // a CR that neither a LF nor the end of the text follows
    bool tabs = false;                 // any
    bool leading_tab = false;          // a line that begins with a tab
    bool high_bytes = false;           // a byte of 80h or more
    bool utf8 = true;                  // every byte belongs to well-formed UTF-8 of a glyph
    bool multi_byte = false;           // at least one character of two or three bytes
    bool raw_symbols = false;          // a control code that Utf8Symbols would write as its symbol
    bool symbol_glyphs = false;        // a UTF-8 symbol of such a control code (☺ • ↑ ...)
    size_t characters = 0;             // of the text, when it is utf8

    // What the scan of the bytes that follow these adds.
    void add(const FileScan& next);
};

FileScan scan_file(std::span<const uint8_t> bytes);

// The code page 437 character of the UTF-8 character at bytes (left bytes are there, at least
// one), and its length; length 0 when it is no well-formed UTF-8 of a glyph of two or three
// bytes (an ASCII byte among them).
struct DecodedCharacter {
    uint8_t byte = 0;
    uint8_t length = 0;
};
DecodedCharacter decode_glyph(const uint8_t* bytes, size_t left);

// Eight bytes at once: true when each is a printable ASCII character (20h to 7Eh).
bool plain_word(const uint8_t* bytes);

// The bytes a code page 437 character is written as.
struct EncodedCharacter {
    std::array<uint8_t, 3> bytes{};
    uint8_t length = 1;
};
const std::array<EncodedCharacter, 256>& character_encoding(FileCharacters characters);

} // namespace tarn
