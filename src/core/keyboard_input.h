// The shared keyboard services: the second byte of an extended key through the special-character
// group, the key class test of input fields, the beep, and keys looked up in key-code tables.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tarn {

struct CoreEditor;

// An extended key read after its byte 0: a special character of the current group, or a command
// key with its scan code.
struct ExtendedKey {
    bool special = false;
    uint8_t value = 0; // the character, or the scan code
};

ExtendedKey read_extended_key(CoreEditor& ed);

// Key class flags of an input field.
inline constexpr uint8_t class_letters_digits_only = 0x01;
inline constexpr uint8_t class_refuse_letters = 0x02;
inline constexpr uint8_t class_refuse_digits = 0x04;
inline constexpr uint8_t class_keep_case = 0x08;
inline constexpr uint8_t class_any_upper = 0xF6;
inline constexpr uint8_t class_any_keep_case = 0xFE;
inline constexpr uint8_t class_digits = 0xFB;
inline constexpr uint8_t class_letters = 0xFD;

// The character as the field takes it (letters perhaps in upper case), or nothing after a beep.
std::optional<uint8_t> classify_character(CoreEditor& ed, uint8_t character, uint8_t key_class);

// The warning sound, through DOS direct console output of the bell.
void beep(CoreEditor& ed);

// An entry of a key-code table: a full BIOS key word and its value.
struct KeyCodeEntry {
    uint16_t key;
    uint16_t value;
};

struct TableKey {
    uint16_t key = 0;
    std::optional<uint16_t> value; // the first matching entry's value
};

// Waits for a key through the BIOS and looks it up.
TableKey read_key_through_table(CoreEditor& ed, std::span<const KeyCodeEntry> table);

} // namespace tarn
