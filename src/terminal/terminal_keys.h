// The keys a terminal reports, as the key decoder names them once it has read their bytes, and the
// BIOS key word each gives with Shift, Ctrl and Alt (US layout, the words as the enhanced BIOS
// stores them: grey keys with E0h, the enhanced-only Alt combinations with the fill-in F0h).
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

// Keys that are not characters. The keypad keys are named by the digit they carry; their
// cursor function (Num Lock off) is the plain word.
enum class TerminalKey : uint8_t {
    None, // a character key: KeyEvent::character holds it
    Up,
    Down,
    Right,
    Left,
    Home,
    End,
    Insert,
    Delete,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Enter,
    Tab,
    Backspace,
    Escape,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadDecimal,
    KeypadDivide,
    KeypadMultiply,
    KeypadSubtract,
    KeypadAdd,
    KeypadEnter,
    Count
};

// Modifier bits as the decoder keeps them (the xterm and kitty parameter minus one, masked).
inline constexpr uint8_t modifier_shift = 0x01;
inline constexpr uint8_t modifier_alt = 0x02;
inline constexpr uint8_t modifier_ctrl = 0x04;

// One key press as the terminal reported it.
struct KeyEvent {
    TerminalKey key = TerminalKey::None;
    char32_t character = 0;    // the character of a character key (the unshifted one from kitty)
    uint8_t modifiers = 0;     // modifier_shift | modifier_alt | modifier_ctrl
    bool keypad_digit = false; // a keypad key that types its digit (Num Lock on)
    // The terminal has applied Num Lock and Shift to the keypad key already (kitty's KP_7 or
    // KP_HOME): keypad_digit is the key's function, which Shift does not reverse again.
    bool keypad_resolved = false;
};

// The BIOS word of the key, or nothing where the BIOS stores nothing for that combination
// (Ctrl+1, Alt with a keypad digit...), or where the character is not in code page 437.
// erase_byte is the byte the terminal sends for Backspace (7Fh or 08h).
std::optional<uint16_t> bios_word(const KeyEvent& event, uint8_t erase_byte = 0x7F);

// The key that is no character and the modifiers that give the BIOS word: the first found among
// the keys in the order plain, Shift, Ctrl, Alt; nothing for a word that no such key gives.
std::optional<KeyEvent> key_of_word(uint16_t word);

// The word of one byte read outside any escape sequence: printable ASCII by its key, the control
// bytes as Ctrl+letter, Tab, Enter, Backspace (the erase byte), Esc.
uint16_t byte_word(uint8_t byte, uint8_t erase_byte = 0x7F);

// The word of ESC followed by the ASCII byte: Alt with the key that sends the byte.
std::optional<uint16_t> alt_byte_word(uint8_t byte, uint8_t erase_byte = 0x7F);

} // namespace pc
