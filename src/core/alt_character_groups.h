// The three special-character groups: accented letters, box-drawing characters, and Greek and
// mathematical signs, typed with Alt and a digit or letter key. Alt+F5, Alt+F6 and Alt+F8 choose
// the group.
#pragma once

#include <array>
#include <cstdint>

namespace tarn {

struct CoreEditor;

struct SpecialCharacter {
    uint8_t scan; // scan code of the Alt+key
    uint8_t character;
};

inline constexpr int special_keys_per_group = 35;
using SpecialCharacterTable = std::array<SpecialCharacter, special_keys_per_group>;

extern const std::array<SpecialCharacterTable, 3> special_character_tables;

// The table of the current group (0: group 1, 1: group 2, anything larger: group 3).
const SpecialCharacterTable& special_character_table(uint8_t group);

void choose_group_1(CoreEditor& ed);
void choose_group_2(CoreEditor& ed);
void choose_group_3(CoreEditor& ed);

} // namespace tarn
