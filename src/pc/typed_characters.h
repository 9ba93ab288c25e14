// Characters typed on the terminal that code page 437 lacks (€, 🙂, ж): the keyboard gives
// each a key word of its own, scan code from first_character_scan up and character 00h, like an
// extended key that no key of a PC keyboard gives, and keeps which character each such word stands
// for. A program that knows these words takes the character; any other reader meets an extended key
// it has no use for. Words are given to characters as they come and kept for the session, the
// oldest given again once every one is taken, so a keyboard macro replays its characters as long
// as the session has not typed more than this many others since.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace pc {

inline constexpr uint8_t first_character_scan = 0xA7;
inline constexpr int typed_character_words = 0x100 - first_character_scan;

class TypedCharacters {
  public:
    // The key word of the character, given to it now when it has none.
    uint16_t key_word_of(char32_t character);
    // The character of a key word's scan code; nothing for a scan code no character has.
    std::optional<char32_t> character_of(uint8_t scan) const;

  private:
    std::array<char32_t, typed_character_words> m_characters{}; // 0: no character yet
    int m_next = 0; // the word given next to a character that has none
};

} // namespace pc
