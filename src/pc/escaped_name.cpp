/*
 * Turns a name into text for a terminal by decoding one character at a time and either copying its
 * bytes, escaping them or doubling a backslash.
 */
#include "pc/escaped_name.h"

#include "pc/utf8.h"

namespace pc {

namespace {

constexpr char32_t first_c1_control = 0x80;
constexpr char32_t last_c1_control = 0x9F;

void append_escaped(std::string& text, std::string_view bytes) {
    static constexpr std::string_view digits = "0123456789abcdef";
    for (const char c : bytes) {
        // Without the cast, a byte from 0x80 up could be negative where char is signed, and the
        // shift would give a wrong index.
        const auto byte = static_cast<uint8_t>(c);
        text += "\\x";
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
}

} // namespace

std::string escaped_name(std::string_view name) {
    std::string text;
    while (!name.empty()) {
        const Utf8Character character = decode_utf8(name);
        // An undecodable sequence gives up just its first byte, so decoding resumes at the next
        // one and the loop always advances.
        const size_t length =
            character.status == Utf8Character::Status::Complete ? character.length : 1;
        const std::string_view bytes = name.substr(0, length);
        const char32_t code = character.code_point;
        if (character.status != Utf8Character::Status::Complete || code < 0x20 || code == 0x7F ||
            (code >= first_c1_control && code <= last_c1_control)) {
            append_escaped(text, bytes);
        } else if (code == '\\') {
            text += "\\\\";
        } else {
            text += bytes;
        }
        name.remove_prefix(length);
    }
    return text;
}

} // namespace pc
