// BIOS key words (scan code in the high byte, character in the low byte) of the keys the editor
// uses, and the US-layout key word of every ASCII character. Grey cursor keys are given as the
// BIOS stores them (low byte E0h); the keyboard reads turn them into the words the programs see.
#pragma once

#include <array>
#include <cstdint>

namespace pc::key {

// clang-format off
inline constexpr uint16_t f1 = 0x3B00, f2 = 0x3C00, f3 = 0x3D00, f4 = 0x3E00, f5 = 0x3F00,
                          f6 = 0x4000, f7 = 0x4100, f8 = 0x4200, f9 = 0x4300, f10 = 0x4400;
inline constexpr uint16_t shift_f1 = 0x5400, ctrl_f1 = 0x5E00, alt_f1 = 0x6800;
inline constexpr uint16_t up = 0x48E0, down = 0x50E0, left = 0x4BE0, right = 0x4DE0,
                          home = 0x47E0, end = 0x4FE0, page_up = 0x49E0, page_down = 0x51E0,
                          insert = 0x52E0, del = 0x53E0;
inline constexpr uint16_t ctrl_left = 0x73E0, ctrl_right = 0x74E0, ctrl_end = 0x75E0,
                          ctrl_page_down = 0x76E0, ctrl_home = 0x77E0, ctrl_page_up = 0x84E0;
inline constexpr uint16_t enter = 0x1C0D, ctrl_enter = 0x1C0A, escape = 0x011B, tab = 0x0F09,
                          shift_tab = 0x0F00, backspace = 0x0E08;
// Enhanced keys that the standard read drops: Alt+Backspace as the BIOS stores it, and F12.
inline constexpr uint16_t alt_backspace = 0x0EF0, f12 = 0x8600;
// clang-format on

// Function key n (1 to 10), plain or with Shift, Ctrl or Alt.
constexpr uint16_t function(int n) {
    return static_cast<uint16_t>((0x3A + n) << 8);
}
constexpr uint16_t shift_function(int n) {
    return static_cast<uint16_t>((0x53 + n) << 8);
}
constexpr uint16_t ctrl_function(int n) {
    return static_cast<uint16_t>((0x5D + n) << 8);
}
constexpr uint16_t alt_function(int n) {
    return static_cast<uint16_t>((0x67 + n) << 8);
}

// The scan code of a key word, its high byte.
constexpr uint8_t scan_code(uint16_t key_word) {
    return static_cast<uint8_t>(key_word >> 8);
}

// Scan codes of the letter keys A to Z and of the digit keys 1 to 9, 0.
inline constexpr std::array<uint8_t, 26> letter_scan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Alt with a letter (a to z, either case) or a digit (0 to 9); 0 for any other character.
constexpr uint16_t alt(char c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<uint16_t>(letter_scan[c - 'a'] << 8);
    }
    if (c >= 'A' && c <= 'Z') {
        return static_cast<uint16_t>(letter_scan[c - 'A'] << 8);
    }
    if (c >= '1' && c <= '9') {
        return static_cast<uint16_t>((0x78 + (c - '1')) << 8);
    }
    if (c == '0') {
        return 0x8100;
    }
    return 0;
}

// The key word a US keyboard gives for a character: ASCII through its key (control characters
// as Ctrl+letter, Tab, Enter, Esc and Backspace as those keys), bytes 80h and up as an Alt-numpad
// character (scan code 0).
uint16_t for_character(uint8_t character);

} // namespace pc::key
