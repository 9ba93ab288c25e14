#include "pc/cp437.h"

namespace pc {

namespace {

struct Alternate {
    char32_t code_point;
    uint8_t byte;
};

// Code points that are not in the table but stand for one of its glyphs.
constexpr Alternate alternates[] = {
    {0x03B2, 0xE1}, // β for ß
    {0x03BC, 0xE6}, // μ for µ
    {0x2126, 0xEA}, // the ohm sign for Ω
    {0x03D5, 0xED}, // ϕ for φ
    {0x2205, 0xED}, // ∅ for φ
    {0x2300, 0xED}, // ⌀ for φ
    {0x2208, 0xEE}, // ∈ for ε
    {0x220A, 0xEE}, // ∊ for ε
    {0x22C5, 0xF9}, // ⋅ for ∙
    {0x25B6, 0x10}, // ▶ for ►
    {0x25C0, 0x11}, // ◀ for ◄
};

// The UTF-8 form of every glyph, built once.
struct Utf8Table {
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<uint8_t, 256> length{};

    constexpr Utf8Table() {
        for (int b = 0; b < 256; ++b) {
            char32_t cp = cp437_unicode[b];
            if (b == 0x00 || b == 0xFF) {
                cp = U' ';
            }
            auto& out = bytes[b];
            if (cp < 0x80) {
                out[0] = static_cast<char>(cp);
                length[b] = 1;
            } else if (cp < 0x800) {
                out[0] = static_cast<char>(0xC0 | (cp >> 6));
                out[1] = static_cast<char>(0x80 | (cp & 0x3F));
                length[b] = 2;
            } else {
                out[0] = static_cast<char>(0xE0 | (cp >> 12));
                out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out[2] = static_cast<char>(0x80 | (cp & 0x3F));
                length[b] = 3;
            }
        }
    }
};

constexpr Utf8Table utf8_table{};

} // namespace

std::optional<uint8_t> cp437_from_unicode(char32_t code_point) {
    if (code_point >= 0x20 && code_point < 0x7F) {
        return static_cast<uint8_t>(code_point);
    }
    for (int byte = 1; byte < 256; ++byte) {
        if (cp437_unicode[byte] == code_point && code_point >= 0x80) {
            return static_cast<uint8_t>(byte);
        }
    }
    for (const Alternate& a : alternates) {
        if (a.code_point == code_point) {
            return a.byte;
        }
    }
    return std::nullopt;
}

std::string_view cp437_utf8(uint8_t byte) {
    return {utf8_table.bytes[byte].data(), utf8_table.length[byte]};
}

} // namespace pc
