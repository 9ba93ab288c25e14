/*
 * Turns raw key input into what the widgets use, reading and beeping through the DOS console but
 * reading table keys through the BIOS. A caller that has read a byte 0 calls read_extended_key for
 * the second byte, then passes a special character through classify_character like a plain one.
 */
#include "core/keyboard_input.h"

#include "core/alt_character_groups.h"
#include "core/core_editor.h"

namespace tarn {

ExtendedKey read_extended_key(CoreEditor& ed) {
    const uint8_t scan = ed.pc.console.direct_input();
    for (const SpecialCharacter& entry : special_character_table(ed.special_group)) {
        if (entry.scan == scan) {
            return {true, entry.character};
        }
    }
    return {false, scan};
}

std::optional<uint8_t> classify_character(CoreEditor& ed, uint8_t character, uint8_t key_class) {
    const bool letter =
        (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
    // The refuse flags count only when this bit is set. class_digits (0xFB) has 0x01 and 0x02 set
    // and 0x04 clear, so '7' passes and 'A' beeps.
    if (key_class & class_letters_digits_only) {
        if (character >= '0' && character <= '9') {
            if (key_class & class_refuse_digits) {
                beep(ed);
                return std::nullopt;
            }
            return character;
        }
        if (!letter || (key_class & class_refuse_letters)) {
            beep(ed);
            return std::nullopt;
        }
    }
    if (!(key_class & class_keep_case) && character >= 'a' && character <= 'z') {
        return static_cast<uint8_t>(character - 'a' + 'A');
    }
    return character;
}

void beep(CoreEditor& ed) {
    ed.pc.console.direct_output(pc::bell_character);
}

TableKey read_key_through_table(CoreEditor& ed, std::span<const KeyCodeEntry> table) {
    TableKey result;
    result.key = ed.pc.keyboard.read_key();
    for (const KeyCodeEntry& entry : table) {
        if (entry.key == result.key) {
            result.value = entry.value;
            break;
        }
    }
    return result;
}

} // namespace tarn
