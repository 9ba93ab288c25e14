/*
 * Turns the raw bytes of a terminal paste into DOS text, and turns the first line of such text
 * into key words. One pass over the bytes builds the code page 437 text and a UTF-8 copy side by
 * side, with the same line ends in both. The copy is handed over just when the text alone would
 * lose or change a character. Key making relies on the normalised line ends, so it takes a paste
 * built here.
 */
#include "pc/paste.h"

#include "pc/character_cells.h"
#include "pc/cp437.h"
#include "pc/key_words.h"
#include "pc/utf8.h"

namespace pc {

namespace {

constexpr char carriage_return = '\r';
constexpr char line_feed = '\n';
// The space bar's word: scan code 39h, character 20h.
constexpr uint16_t blank_key = 0x3920;

} // namespace

Paste paste_from_terminal(std::string_view bytes, bool utf8) {
    Paste paste;
    // A lone LF or CR grows to two bytes; the extra sixteenth gives room for that.
    paste.text.reserve(bytes.size() + bytes.size() / 16);
    std::string whole; // the paste as UTF-8
    bool beyond = false;
    bool after_cr = false; // an LF right after a CR belongs to the same line end
    size_t at = 0;
    while (at < bytes.size()) {
        const auto byte = static_cast<uint8_t>(bytes[at]);
        if (byte == carriage_return || byte == line_feed) {
            // CR LF writes its line end at the CR and skips the LF, while LF CR counts as two line
            // ends.
            if (byte == carriage_return || !after_cr) {
                paste.text += "\r\n";
                whole += "\r\n";
            }
            after_cr = byte == carriage_return;
            ++at;
            continue;
        }
        after_cr = false;
        if (byte < 0x80) {
            if (byte != 0) {
                paste.text += static_cast<char>(byte);
                whole += static_cast<char>(byte);
            }
            ++at;
            continue;
        }
        char32_t code_point = byte; // Latin-1
        if (utf8) {
            const Utf8Character character = decode_utf8(bytes.substr(at));
            // Moves on before the status is checked, so that a broken sequence is passed over and
            // not decoded again.
            at += character.length;
            if (character.status != Utf8Character::Status::Complete) {
                paste.left_out = true;
                continue;
            }
            code_point = character.code_point;
        } else {
            ++at;
        }
        const std::optional<uint8_t> glyph = cp437_from_unicode(code_point);
        // Kept, such a byte would read as a line end in the text; the character is missing from
        // the UTF-8 copy too.
        if (glyph && (*glyph == carriage_return || *glyph == line_feed)) {
            paste.left_out = true;
            continue;
        }
        if (glyph) {
            paste.text += static_cast<char>(*glyph);
        }
        // A look-alike, or the symbol of a control code, is a character of its own in UTF-8.
        beyond |= !glyph || *glyph < 0x80 || cp437_glyph_byte(code_point) != glyph;
        append_utf8(code_point, whole);
    }
    if (beyond) {
        paste.utf8 = std::move(whole);
    }
    return paste;
}

std::vector<uint16_t> first_line_keys(const Paste& paste) {
    std::vector<uint16_t> keys;
    for (const char c : paste.text) {
        const auto character = static_cast<uint8_t>(c);
        // Every line end in the text starts with CR, so no LF is reached. "ab", a tab, "c", CR LF,
        // "d" gives four keys: a, b, blank, c.
        if (character == carriage_return) {
            break;
        }
        if (character == '\t') {
            keys.push_back(blank_key);
        } else if (character >= 0x20 && character < 0x7F) {
            keys.push_back(key::for_character(character));
        } else if (character >= 0x7F) {
            // Widening leaves the high byte 0: 82h becomes 0082h.
            keys.push_back(character);
        }
    }
    return keys;
}

} // namespace pc
