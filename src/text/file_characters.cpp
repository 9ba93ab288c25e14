#include "text/file_characters.h"

#include "pc/cp437.h"

namespace tarn {

namespace {

constexpr uint8_t line_feed = 0x0A;
constexpr uint8_t carriage_return = 0x0D;

// A control code whose symbol a UTF-8 text may hold in its place. The others give a line its
// shape (TAB, LF, FF, CR), end the text (1Ah) or show as a blank (00h).
constexpr bool symbol_position(int byte) {
    return (byte > 0x00 && byte < 0x20 && byte != 0x09 && byte != 0x0A && byte != 0x0C &&
            byte != 0x0D && byte != 0x1A) ||
           byte == 0x7F;
}

// A byte that a UTF-8 text holds as a character of two or three bytes.
constexpr bool written_as_utf8(int byte, bool symbols) {
    return byte >= 0x80 || (symbols && symbol_position(byte));
}

constexpr char32_t highest_glyph() {
    char32_t highest = 0;
    for (int byte = 0; byte < 256; ++byte) {
        if (written_as_utf8(byte, true) && pc::cp437_unicode[byte] > highest) {
            highest = pc::cp437_unicode[byte];
        }
    }
    return highest;
}

// The code page 437 byte of each code point that a UTF-8 text may hold, 0 for any other.
struct GlyphBytes {
    std::array<uint8_t, highest_glyph() + 1> byte{};
    constexpr GlyphBytes() {
        for (int b = 0; b < 256; ++b) {
            if (written_as_utf8(b, true)) {
                byte[pc::cp437_unicode[b]] = static_cast<uint8_t>(b);
            }
        }
    }
};
constexpr GlyphBytes glyph_bytes{};

constexpr EncodedCharacter utf8_of(char32_t code_point) {
    EncodedCharacter out;
    if (code_point < 0x800) {
        out.bytes = {static_cast<uint8_t>(0xC0 | code_point >> 6),
                     static_cast<uint8_t>(0x80 | (code_point & 0x3F)), 0};
        out.length = 2;
    } else {
        out.bytes = {static_cast<uint8_t>(0xE0 | code_point >> 12),
                     static_cast<uint8_t>(0x80 | (code_point >> 6 & 0x3F)),
                     static_cast<uint8_t>(0x80 | (code_point & 0x3F))};
        out.length = 3;
    }
    return out;
}

constexpr std::array<EncodedCharacter, 256> encoding_table(FileCharacters characters) {
    std::array<EncodedCharacter, 256> table{};
    for (int b = 0; b < 256; ++b) {
        if (characters != FileCharacters::Cp437 &&
            written_as_utf8(b, characters == FileCharacters::Utf8Symbols)) {
            table[b] = utf8_of(pc::cp437_unicode[b]);
        } else {
            table[b].bytes[0] = static_cast<uint8_t>(b);
        }
    }
    return table;
}

constexpr std::array<std::array<EncodedCharacter, 256>, 3> encodings = {
    encoding_table(FileCharacters::Cp437),
    encoding_table(FileCharacters::Utf8),
    encoding_table(FileCharacters::Utf8Symbols),
};

// Every glyph lies in the basic multilingual plane, so no character of four bytes has one.
constexpr bool continuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The character of two or three bytes at bytes[at] (its lead byte is 80h or more): its code page
// 437 byte and its length, or length 0 when it is no well-formed UTF-8 of a glyph.
struct Decoded {
    uint8_t byte = 0;
    uint8_t length = 0;
};

Decoded decode_at(std::span<const uint8_t> bytes, size_t at) {
    const uint8_t lead = bytes[at];
    const size_t left = bytes.size() - at;
    char32_t code_point = 0;
    uint8_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && continuation(bytes[at + 1])) {
        code_point = char32_t{lead & 0x1Fu} << 6 | (bytes[at + 1] & 0x3Fu);
        length = 2;
    } else if ((lead & 0xF0) == 0xE0 && left >= 3 && continuation(bytes[at + 1]) &&
               continuation(bytes[at + 2])) {
        code_point = char32_t{lead & 0x0Fu} << 12 | char32_t{bytes[at + 1] & 0x3Fu} << 6 |
                     (bytes[at + 2] & 0x3Fu);
        length = 3;
        if (code_point < 0x800) {
            return {}; // an overlong form
        }
    } else {
        return {};
    }
    if (code_point >= glyph_bytes.byte.size() || glyph_bytes.byte[code_point] == 0) {
        return {};
    }
    return {glyph_bytes.byte[code_point], length};
}

} // namespace

CharacterScan scan_characters(std::span<const uint8_t> bytes) {
    CharacterScan scan;
    size_t at = 0;
    while (at < bytes.size()) {
        const uint8_t byte = bytes[at];
        if (byte < 0x80) {
            scan.raw_symbols |= symbol_position(byte);
            ++at;
        } else {
            const Decoded decoded = decode_at(bytes, at);
            if (decoded.length == 0) {
                scan.utf8 = false;
                return scan;
            }
            scan.multi_byte = true;
            scan.symbol_glyphs |= symbol_position(decoded.byte);
            at += decoded.length;
        }
        ++scan.characters;
    }
    return scan;
}

size_t decode_utf8(std::span<const uint8_t> bytes, bool lf_to_crlf, uint8_t* out) {
    size_t written = 0;
    size_t at = 0;
    while (at < bytes.size()) {
        uint8_t byte = bytes[at];
        if (byte < 0x80) {
            ++at;
            if (byte == line_feed && lf_to_crlf) {
                out[written++] = carriage_return;
            }
        } else {
            const Decoded decoded = decode_at(bytes, at);
            byte = decoded.byte;
            at += decoded.length == 0 ? 1 : decoded.length; // scanned before: never 0
        }
        out[written++] = byte;
    }
    return written;
}

const std::array<EncodedCharacter, 256>& character_encoding(FileCharacters characters) {
    return encodings[static_cast<size_t>(characters)];
}

} // namespace tarn
