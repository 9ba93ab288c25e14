/*
 * Decodes one character: the lead byte gives the length and top bits, each continuation byte adds
 * six bits, and the result is then checked for range.
 */
#include "pc/utf8.h"

namespace pc {

Utf8Character decode_utf8(std::string_view bytes) {
    using Status = Utf8Character::Status;
    const auto lead = static_cast<uint8_t>(bytes[0]);
    if (lead < 0x80) {
        return Utf8Character{Status::Complete, lead, 1};
    }
    size_t length = 0;
    char32_t code_point = 0;
    // C0 and C1 could only begin overlong forms, so refusing them here spares the later check a
    // two-byte case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code_point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code_point = lead & 0x07;
    } else {
        return Utf8Character{Status::Invalid, 0, 1};
    }
    for (size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) {
            return Utf8Character{Status::Incomplete, 0, i};
        }
        const auto c = static_cast<uint8_t>(bytes[i]);
        // For E2 41 this gives length 1, so 41 is decoded next.
        if ((c & 0xC0) != 0x80) {
            return Utf8Character{Status::Invalid, 0, i};
        }
        // E2 82 AC builds up as 2h, 82h, 20ACh.
        code_point = code_point << 6 | (c & 0x3F);
    }
    const bool overlong =
        (length == 3 && code_point < 0x800) || (length == 4 && code_point < 0x10000);
    if (overlong || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point < 0xE000)) {
        return Utf8Character{Status::Invalid, 0, length};
    }
    return Utf8Character{Status::Complete, code_point, length};
}

} // namespace pc
