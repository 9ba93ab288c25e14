/*
 * Converts between Unicode code points and the character values a text holds, and picks the screen
 * cell for a column of a row, wide characters included.
 */
#include "text/text_character.h"

#include <cstddef>
#include <optional>

#include "pc/character_cells.h"
#include "pc/cp437.h"

namespace tarn {

Character character_of_code_point(char32_t code_point) {
    if (code_point < 0x80) {
        return code_point;
    }
    // A glyph byte below 80h is refused: U+263A has the glyph of 01h, but stays 263Ah instead of
    // turning into a control code.
    if (const std::optional<uint8_t> byte = pc::cp437_glyph_byte(code_point);
        byte && *byte >= 0x80) {
        return *byte;
    }
    // U+00C0, for example, becomes 1100C0h, clear of byte C0h.
    return code_point < 0x100 ? beyond_unicode + code_point : code_point;
}

char32_t code_point_of(Character character) {
    if (character < 0x80) {
        return character;
    }
    if (character < 0x100) {
        return pc::cp437_unicode[character];
    }
    return character >= beyond_unicode ? character - beyond_unicode : character;
}

bool wide_character(Character character) {
    return character >= 0x1100 && character < beyond_unicode && pc::character_cells(character) == 2;
}

pc::VideoCell shown_cell(std::span<const Character> shown, size_t column) {
    const Character character = shown[column];
    if (cp437_character(character)) {
        return {static_cast<uint8_t>(character), 0};
    }
    // Column 0 has no left neighbour to look at, so a row that starts on a second column shows a
    // blank there.
    if (character == wide_filler) {
        return column > 0 && wide_character(shown[column - 1]) ? pc::video_cell(pc::right_half)
                                                               : pc::VideoCell{};
    }
    if (wide_character(character) &&
        (column + 1 >= shown.size() || shown[column + 1] != wide_filler)) {
        return {pc::invisible_stand_in, 0};
    }
    return pc::video_cell(code_point_of(character));
}

} // namespace tarn
