/*
 * Hands out key words to characters from a fixed ring of slots, and turns a scan code back into
 * the character its slot holds now.
 */
#include "pc/typed_characters.h"

#include <algorithm>

namespace pc {

uint16_t TypedCharacters::key_word_of(char32_t character) {
    const auto* found = std::find(m_characters.begin(), m_characters.end(), character);
    auto index = static_cast<int>(found - m_characters.begin());
    if (found == m_characters.end()) {
        index = m_next;
        m_characters[static_cast<size_t>(index)] = character;
        m_next = (m_next + 1) % typed_character_words;
    }
    // Slot 0 gives A700h and the last one, slot 88, FF00h, so the scan code stays within its byte.
    return static_cast<uint16_t>((first_character_scan + index) << 8);
}

std::optional<char32_t> TypedCharacters::character_of(uint8_t scan) const {
    if (scan < first_character_scan) {
        return std::nullopt;
    }
    const char32_t character = m_characters[scan - first_character_scan];
    if (character == 0) {
        return std::nullopt;
    }
    return character;
}

} // namespace pc
