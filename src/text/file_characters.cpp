#include "text/file_characters.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pc/character_cells.h"
#include "pc/cp437.h"
#include "pc/utf8.h"

namespace tarn {

namespace {

constexpr uint8_t tab = tab_byte;

constexpr EncodedCharacter utf8_of(char32_t code_point) {
    EncodedCharacter out;
    if (code_point < 0x80) {
        out.bytes = {static_cast<uint8_t>(code_point), 0, 0, 0};
        out.length = 1;
    } else if (code_point < 0x800) {
        out.bytes = {static_cast<uint8_t>(0xC0 | code_point >> 6),
                     static_cast<uint8_t>(0x80 | (code_point & 0x3F)), 0, 0};
        out.length = 2;
    } else if (code_point < 0x10000) {
        out.bytes = {static_cast<uint8_t>(0xE0 | code_point >> 12),
                     static_cast<uint8_t>(0x80 | (code_point >> 6 & 0x3F)),
                     static_cast<uint8_t>(0x80 | (code_point & 0x3F)), 0};
        out.length = 3;
    } else {
        out.bytes = {static_cast<uint8_t>(0xF0 | code_point >> 18),
                     static_cast<uint8_t>(0x80 | (code_point >> 12 & 0x3F)),
                     static_cast<uint8_t>(0x80 | (code_point >> 6 & 0x3F)),
                     static_cast<uint8_t>(0x80 | (code_point & 0x3F))};
        out.length = 4;
    }
    return out;
}

constexpr std::array<EncodedCharacter, 256> encoding_table(FileCharacters characters) {
    std::array<EncodedCharacter, 256> table{};
    for (int b = 0; b < 256; ++b) {
        if (characters == FileCharacters::Utf8 && b >= 0x80) {
            table[b] = utf8_of(pc::cp437_unicode[b]);
        } else {
            table[b].bytes[0] = static_cast<uint8_t>(b);
        }
    }
    return table;
}

constexpr std::array<std::array<EncodedCharacter, 256>, 2> encodings = {
    encoding_table(FileCharacters::Cp437),
    encoding_table(FileCharacters::Utf8),
};

// What the scan of a file looks out for in a byte; most bytes have no flag.
namespace byte_flag {
constexpr uint8_t line_feed = 0x01; // the lowest bit: it counts the line feeds
constexpr uint8_t carriage_return = 0x02;
constexpr uint8_t tab = 0x04;
constexpr uint8_t end = 0x08;
constexpr uint8_t high = 0x80;
} // namespace byte_flag

struct ByteFlags {
    std::array<uint8_t, 256> flags{};
    constexpr ByteFlags() {
        for (int b = 0; b < 256; ++b) {
            flags[b] = static_cast<uint8_t>(
                (b == line_feed ? byte_flag::line_feed : 0) |
                (b == carriage_return ? byte_flag::carriage_return : 0) |
                (b == tab ? byte_flag::tab : 0) | (b == end_of_text ? byte_flag::end : 0) |
                (b >= 0x80 ? byte_flag::high : 0));
        }
    }
};
constexpr ByteFlags byte_flags{};

using Decoded = DecodedCharacter;

inline Decoded decode_at(const uint8_t* bytes, size_t left) {
    const pc::Utf8Character decoded =
        pc::decode_utf8(std::string_view(reinterpret_cast<const char*>(bytes), left));
    if (decoded.status != pc::Utf8Character::Status::Complete) {
        return {};
    }
    return {character_of_code_point(decoded.code_point), static_cast<uint8_t>(decoded.length)};
}

} // namespace

// Eight bytes at once: true when each is a printable ASCII character (20h to 7Eh), which needs
// no look of its own, neither by the scan nor by the copy.
bool plain_word(const uint8_t* bytes) {
    constexpr uint64_t ones = 0x0101010101010101u;
    constexpr uint64_t high_bits = 0x8080808080808080u;
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    const uint64_t below_blank = (word - 0x20 * ones) & ~word & high_bits;
    const uint64_t from_delete = ((word + ones) | word) & high_bits;
    return (below_blank | from_delete) == 0;
}

DecodedCharacter decode_character(const uint8_t* bytes, size_t left) {
    return decode_at(bytes, left);
}

void FileScan::add(const FileScan& next) {
    text_bytes += next.text_bytes;
    line_feeds += next.line_feeds;
    carriage_returns |= next.carriage_returns;
    lone_carriage_return |= next.lone_carriage_return;
    tabs |= next.tabs;
    leading_tab |= next.leading_tab;
    high_bytes |= next.high_bytes;
    utf8 &= next.utf8;
    multi_byte |= next.multi_byte;
    characters += next.characters;
}

namespace {

// Sixteen bytes at once: a bit for each byte that is no printable ASCII character (below 20h, 7Fh
// and up), and a bit for each line feed, the first byte in the lowest bit.
struct SixteenBytes {
    uint32_t special = 0;
    uint32_t line_feeds = 0;
};

#if defined(__SSE2__)
SixteenBytes look_at_sixteen(const uint8_t* bytes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    // Bytes of 80h and up are negative, so below 20h too.
    const __m128i low = _mm_cmplt_epi8(v, _mm_set1_epi8(0x20));
    const __m128i del = _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F));
    const __m128i feeds = _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(line_feed)));
    return {static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(low, del))),
            static_cast<uint32_t>(_mm_movemask_epi8(feeds))};
}
#else
// The high bit of each byte of a word that is no printable ASCII character, and of each line
// feed: exact for every byte, as no sum here carries into the next byte.
uint64_t special_bits(uint64_t word) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
    constexpr uint64_t high = 0x8080808080808080u;
    const uint64_t below_blank = ~((word & low7) + 0x6060606060606060u) & ~word & high;
    const uint64_t from_delete = (((word & low7) + 0x0101010101010101u) | word) & high;
    return below_blank | from_delete;
}

uint64_t line_feed_bits(uint64_t word) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
    const uint64_t x = word ^ 0x0A0A0A0A0A0A0A0Au;
    return ~(((x & low7) + low7) | x) & 0x8080808080808080u;
}

// One bit for each byte's high bit, the first byte in the lowest bit.
uint32_t gathered(uint64_t bits) {
    uint32_t mask = 0;
    for (int i = 0; bits != 0; ++i, bits >>= 8) {
        mask |= static_cast<uint32_t>((bits >> 7) & 1) << i;
    }
    return mask;
}

SixteenBytes look_at_sixteen(const uint8_t* bytes) {
    uint64_t words[2];
    std::memcpy(words, bytes, sizeof words);
    const uint64_t special = special_bits(words[0]) | special_bits(words[1]);
    if (special == 0) {
        return {};
    }
    return {gathered(special_bits(words[0])) | gathered(special_bits(words[1])) << 8,
            gathered(line_feed_bits(words[0])) | gathered(line_feed_bits(words[1])) << 8};
}
#endif

unsigned bits_set(uint32_t mask) {
    unsigned count = 0;
    for (; mask != 0; mask &= mask - 1) {
        ++count;
    }
    return count;
}

} // namespace

FileScan scan_file(std::span<const uint8_t> bytes) {
    FileScan scan;
    const uint8_t* const data = bytes.data();
    size_t size = bytes.size();
    size_t extra_bytes = 0; // of the characters of two or three bytes, beyond their first
    uint8_t seen = 0;       // the flags of every ASCII byte that has any
    size_t at = 0;
    while (at < size) {
        // Most bytes of a text are printable ASCII and line feeds, sixteen at a time.
        if (size - at >= 16) {
            const SixteenBytes look = look_at_sixteen(data + at);
            if (look.special == look.line_feeds) {
                scan.line_feeds += bits_set(look.line_feeds);
                at += 16;
                continue;
            }
        }
        // The sixteen bytes one by one (a character may reach beyond them).
        for (const size_t stop = std::min(size, at + 16); at < stop;) {
            const uint8_t byte = data[at];
            const uint8_t flags = byte_flags.flags[byte];
            if (flags == 0) {
                ++at;
                continue;
            }
            if (flags & byte_flag::high) {
                scan.high_bytes = true;
                const Decoded decoded = scan.utf8 ? decode_at(data + at, size - at) : Decoded{};
                if (decoded.length == 0) {
                    scan.utf8 = false;
                    ++at;
                    continue;
                }
                scan.multi_byte = true;
                // A character two columns wide counts both.
                extra_bytes += decoded.length - 1u - (wide_character(decoded.character) ? 1u : 0u);
                at += decoded.length;
                continue;
            }
            if (flags & byte_flag::end) {
                size = at; // the text ends here
                break;
            }
            scan.line_feeds += flags & byte_flag::line_feed;
            if (flags & byte_flag::tab) {
                scan.leading_tab |= at == 0 || data[at - 1] == line_feed;
            } else if (flags & byte_flag::carriage_return) {
                // Only the text's last byte may be a CR without a LF behind it.
                scan.lone_carriage_return |= at + 1 < bytes.size() && data[at + 1] != line_feed &&
                                             data[at + 1] != end_of_text;
            }
            seen |= flags;
            ++at;
        }
    }
    scan.carriage_returns = (seen & byte_flag::carriage_return) != 0;
    scan.tabs = (seen & byte_flag::tab) != 0;
    scan.text_bytes = size;
    scan.characters = size - extra_bytes;
    return scan;
}

const std::array<EncodedCharacter, 256>& character_encoding(FileCharacters characters) {
    return encodings[static_cast<size_t>(characters)];
}

EncodedCharacter encoded_character(Character character, FileCharacters characters) {
    if (cp437_character(character)) {
        return character_encoding(characters)[character];
    }
    const char32_t code_point = code_point_of(character);
    if (characters == FileCharacters::Utf8) {
        return utf8_of(code_point);
    }
    EncodedCharacter out;
    out.bytes[0] = pc::cp437_glyph_byte(code_point).value_or('?');
    return out;
}

} // namespace tarn
