/*
 * Checks how a typed character is accepted, converted or refused by a field's key class, that the
 * special-character tables agree on their keys, and how a key is looked up in a code table.
 * Scripted keys and a beep counter stand in for the keyboard and speaker.
 */
#include "core/keyboard_input.h"

#include <gtest/gtest.h>

#include "core/alt_character_groups.h"
#include "scenario.h"

namespace tarn {
namespace {

using testing::Scenario;

TEST(ClassifyCharacter, KeyClassesOfTheFields) {
    struct Case {
        uint8_t key_class;
        uint8_t character;
        int expected; // -1: refused with a beep
    };
    const Case cases[] = {
        {class_digits, '7', '7'},    {class_digits, 'a', -1},       {class_digits, '-', -1},
        {class_any_upper, 'a', 'A'}, {class_any_upper, 0x82, 0x82}, {class_any_upper, '-', '-'},
        {class_letters, 'a', 'a'},   {class_letters, '1', -1},      {class_any_keep_case, 'q', 'q'},
    };
    for (const Case& c : cases) {
        // A new scenario for each row starts the beep count at 0, so one refusal gives exactly 1.
        Scenario s;
        const std::optional<uint8_t> result = classify_character(s.ed, c.character, c.key_class);
        if (c.expected < 0) {
            EXPECT_FALSE(result) << int(c.character);
            EXPECT_EQ(s.host.beeps(), 1);
        } else {
            EXPECT_EQ(result, c.expected) << int(c.character);
            EXPECT_EQ(s.host.beeps(), 0);
        }
    }
}

TEST(SpecialCharacters, EveryGroupHasTheSameThirtyFiveKeys) {
    for (const SpecialCharacterTable& table : special_character_tables) {
        for (int i = 0; i < special_keys_per_group; ++i) {
            EXPECT_EQ(table[i].scan, special_character_tables[0][i].scan);
        }
    }
    // Addresses are compared, so the call must return the table itself, not a copy; number 7 leads
    // to index 2.
    EXPECT_EQ(&special_character_table(7), &special_character_tables[2]);
}

TEST(ReadKeyThroughTable, FirstMatchOrNotFound) {
    Scenario s;
    // 3B00h stands here twice, and F1 must give the first value, 2. The z matches nothing, yet its
    // key code still comes back.
    const KeyCodeEntry table[] = {{0x011B, 1}, {0x3B00, 2}, {0x3B00, 3}};
    s.press(pc::key::f1).type("z");
    const TableKey f1 = read_key_through_table(s.ed, table);
    EXPECT_EQ(f1.value, 2);
    const TableKey z = read_key_through_table(s.ed, table);
    EXPECT_EQ(z.key, 0x2C7A);
    EXPECT_FALSE(z.value);
}

} // namespace
} // namespace tarn
