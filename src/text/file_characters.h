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

// What one pass over the bytes of a file (behind its byte-order mark) found out: where the text
// ends, its line ends and tabs, and whether it is UTF-8 of code page 437 glyphs.
struct FileScan {
    size_t text_bytes = 0;         // the bytes before the first 1Ah, the DOS end mark
    size_t line_feeds = 0;         // in those bytes
    bool carriage_returns = false; // any
    bool tabs = false;             // any
    bool utf8 = true;              // every byte belongs to well-formed UTF-8 of a glyph
    bool multi_byte = false;       // at least one character of two or three bytes
    bool raw_symbols = false;      // a control code that Utf8Symbols would write as its symbol
    bool symbol_glyphs = false;    // a UTF-8 symbol of such a control code (☺ • ↑ ...)
    size_t characters = 0;         // of the text, when it is utf8
};

FileScan scan_file(std::span<const uint8_t> bytes);

// Writes the characters of the bytes (a text that scan_file scanned) into out, one byte a
// character: each UTF-8 character as its code page 437 byte when utf8, each byte as itself
// otherwise, and a LF as CR LF when lf_to_crlf. out has room for them; the result is the number
// of bytes written.
size_t write_text(std::span<const uint8_t> bytes, bool utf8, bool lf_to_crlf, uint8_t* out);

// The bytes a code page 437 character is written as.
struct EncodedCharacter {
    std::array<uint8_t, 3> bytes{};
    uint8_t length = 1;
};
const std::array<EncodedCharacter, 256>& character_encoding(FileCharacters characters);

} // namespace tarn
