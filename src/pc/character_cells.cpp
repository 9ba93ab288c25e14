#include "pc/character_cells.h"

#include "pc/cp437.h"

namespace pc {

namespace {

#include "pc/character_kinds.inc"

static_assert(block_of_page.size() * 256 == 0x110000, "a block number for each 256 code points");

// The code page 437 byte of each code point of the 256-code-point pages that hold a glyph: a
// page number for each page of the basic multilingual plane (0: none), and for each such page
// the byte of each of its code points plus one (0: none).
struct GlyphPages {
    static constexpr int most_pages = 16;
    std::array<uint8_t, 256> page_number{};
    std::array<std::array<uint16_t, 256>, most_pages> byte_plus_one{};
    int pages = 1;

    constexpr GlyphPages() {
        for (int b = 0; b < 256; ++b) {
            const char32_t code_point = cp437_unicode[b];
            if (b == 0 || (code_point < 0x80 && b < 0x80)) {
                continue; // ASCII stands for itself; 00h shows as a blank
            }
            const auto page = static_cast<size_t>(code_point >> 8);
            if (page_number[page] == 0) {
                if (pages == most_pages) {
                    throw "more pages of glyphs than the table holds";
                }
                page_number[page] = static_cast<uint8_t>(pages++);
            }
            byte_plus_one[page_number[page]][code_point & 0xFF] = static_cast<uint16_t>(b + 1);
        }
    }
};

constexpr GlyphPages glyph_pages{};

} // namespace

CharacterKind character_kind(char32_t code_point) {
    if (code_point > 0x10FFFF) {
        return CharacterKind::Invisible;
    }
    const uint8_t block = block_of_page[code_point >> 8];
    const uint8_t packed = block_kinds[block][(code_point & 0xFF) >> 2];
    return static_cast<CharacterKind>(packed >> ((code_point & 3) * 2) & 3);
}

std::optional<uint8_t> cp437_glyph_byte(char32_t code_point) {
    if (code_point < 0x80) {
        return static_cast<uint8_t>(code_point);
    }
    if (code_point > 0xFFFF) {
        return std::nullopt;
    }
    const uint8_t page = glyph_pages.page_number[code_point >> 8];
    const uint16_t plus_one = page == 0 ? 0 : glyph_pages.byte_plus_one[page][code_point & 0xFF];
    if (plus_one == 0) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(plus_one - 1);
}

void append_utf8(char32_t code_point, std::string& out) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | code_point >> 6);
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | code_point >> 12);
        out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code_point >> 18);
        out += static_cast<char>(0x80 | (code_point >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

} // namespace pc
