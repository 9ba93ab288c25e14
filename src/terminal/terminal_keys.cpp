#include "terminal/terminal_keys.h"

#include <array>
#include <iterator>

#include "pc/character_cells.h"
#include "pc/cp437.h"
#include "pc/key_words.h"

namespace pc {

namespace {

// The four words of a key that is not a character; 0 where the BIOS stores nothing.
struct KeyWords {
    uint16_t plain;
    uint16_t shift;
    uint16_t ctrl;
    uint16_t alt;
};

// clang-format off
constexpr std::array<KeyWords, static_cast<size_t>(TerminalKey::Count)> key_words = {{
    //  plain   shift   ctrl    alt
    {0,      0,      0,      0     }, // None (characters are worked out below)
    {0x48E0, 0x48E0, 0x8DE0, 0x9800}, // Up
    {0x50E0, 0x50E0, 0x91E0, 0xA000}, // Down
    {0x4DE0, 0x4DE0, 0x74E0, 0x9D00}, // Right
    {0x4BE0, 0x4BE0, 0x73E0, 0x9B00}, // Left
    {0x47E0, 0x47E0, 0x77E0, 0x9700}, // Home
    {0x4FE0, 0x4FE0, 0x75E0, 0x9F00}, // End
    {0x52E0, 0x52E0, 0x92E0, 0xA200}, // Insert
    {0x53E0, 0x53E0, 0x93E0, 0xA300}, // Delete
    {0x49E0, 0x49E0, 0x84E0, 0x9900}, // PageUp
    {0x51E0, 0x51E0, 0x76E0, 0xA100}, // PageDown
    {0x3B00, 0x5400, 0x5E00, 0x6800}, // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900}, // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00}, // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00}, // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00}, // F5
    {0x4000, 0x5900, 0x6300, 0x6D00}, // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00}, // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00}, // F8
    {0x4300, 0x5C00, 0x6600, 0x7000}, // F9
    {0x4400, 0x5D00, 0x6700, 0x7100}, // F10
    {0x8500, 0x8700, 0x8900, 0x8B00}, // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00}, // F12
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1CF0}, // Enter
    {0x0F09, 0x0F00, 0x9400, 0xA500}, // Tab
    {0x0E08, 0x0E08, 0x0E7F, 0x0EF0}, // Backspace
    {0x011B, 0x011B, 0x011B, 0x01F0}, // Escape
    // The keypad: plain is the cursor function, shift the digit (Shift reverses Num Lock);
    // Alt with a digit starts an Alt-numpad number and stores nothing by itself.
    {0x5200, 0x5230, 0x9200, 0     }, // Keypad0 (Ins)
    {0x4F00, 0x4F31, 0x7500, 0     }, // Keypad1 (End)
    {0x5000, 0x5032, 0x9100, 0     }, // Keypad2 (Down)
    {0x5100, 0x5133, 0x7600, 0     }, // Keypad3 (PgDn)
    {0x4B00, 0x4B34, 0x7300, 0     }, // Keypad4 (Left)
    {0x4CF0, 0x4C35, 0x8F00, 0     }, // Keypad5
    {0x4D00, 0x4D36, 0x7400, 0     }, // Keypad6 (Right)
    {0x4700, 0x4737, 0x7700, 0     }, // Keypad7 (Home)
    {0x4800, 0x4838, 0x8D00, 0     }, // Keypad8 (Up)
    {0x4900, 0x4939, 0x8400, 0     }, // Keypad9 (PgUp)
    {0x5300, 0x532E, 0x9300, 0     }, // KeypadDecimal (Del)
    {0xE02F, 0xE02F, 0x9500, 0xA400}, // KeypadDivide
    {0x372A, 0x372A, 0x9600, 0x37F0}, // KeypadMultiply
    {0x4A2D, 0x4A2D, 0x8E00, 0x4AF0}, // KeypadSubtract
    {0x4E2B, 0x4E2B, 0x9000, 0x4EF0}, // KeypadAdd
    {0xE00D, 0xE00D, 0xE00A, 0xA600}, // KeypadEnter
}};
// clang-format on

bool is_letter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

uint8_t scan_of(uint8_t printable) {
    return static_cast<uint8_t>(key::for_character(printable) >> 8);
}

std::optional<uint16_t> word_if_any(uint16_t word) {
    return word == 0 ? std::nullopt : std::optional<uint16_t>(word);
}

// Ctrl with an ASCII key: the letters and the few other keys the BIOS has a Ctrl word for.
std::optional<uint16_t> ctrl_character_word(uint8_t c, uint8_t erase_byte) {
    if (c < 0x20 || c == 0x7F) {
        return byte_word(c, erase_byte);
    }
    const uint8_t scan = scan_of(c);
    if (is_letter(c)) {
        return static_cast<uint16_t>(scan << 8 | (c & 0x1F));
    }
    switch (scan) {
    case 0x03:
        return uint16_t{0x0300}; // Ctrl+2 (and Ctrl+@)
    case 0x07:
        return uint16_t{0x071E}; // Ctrl+6
    case 0x0C:
        return uint16_t{0x0C1F}; // Ctrl+-
    case 0x1A:
        return uint16_t{0x1A1B}; // Ctrl+[
    case 0x1B:
        return uint16_t{0x1B1D}; // Ctrl+]
    case 0x2B:
        return uint16_t{0x2B1C}; // Ctrl+Backslash
    case 0x39:
        return uint16_t{0x3920}; // Ctrl+Space
    default:
        return std::nullopt;
    }
}

} // namespace

uint16_t byte_word(uint8_t byte, uint8_t erase_byte) {
    if (byte == erase_byte) {
        return key::backspace;
    }
    switch (byte) {
    case 0x00:
        return 0x0300; // Ctrl+2, Ctrl+Space, Ctrl+@
    case 0x08:
        return 0x2308; // Ctrl+H (and Ctrl+Backspace on most terminals)
    case 0x0A:
        return 0x240A; // Ctrl+J
    default:
        return key::for_character(byte); // 7Fh here is Ctrl+Backspace, Backspace being 08h
    }
}

std::optional<uint16_t> alt_byte_word(uint8_t byte, uint8_t erase_byte) {
    if (byte == erase_byte || byte == 0x7F) {
        return uint16_t{0x0EF0}; // Alt+Backspace
    }
    switch (byte) {
    case 0x00:
        return uint16_t{0x7900}; // Alt+Ctrl+2
    case 0x09:
        return uint16_t{0xA500}; // Alt+Tab
    case 0x0A:
        return uint16_t{0x2400}; // Alt+Ctrl+J
    case 0x0D:
        return uint16_t{0x1CF0}; // Alt+Enter
    case 0x1B:
        return uint16_t{0x01F0}; // Alt+Esc
    case 0x1C:
        return uint16_t{0x2BF0}; // Alt+Ctrl+Backslash
    case 0x1D:
        return uint16_t{0x1BF0}; // Alt+Ctrl+]
    case 0x1E:
        return uint16_t{0x7D00}; // Alt+Ctrl+6
    case 0x1F:
        return uint16_t{0x8200}; // Alt+Ctrl+-
    case 0x20:
        return uint16_t{0x3920}; // Alt+Space is a space
    default:
        break;
    }
    if (byte < 0x1B) {
        return static_cast<uint16_t>(key::letter_scan[byte - 1] << 8); // Ctrl+Alt+letter
    }
    if (byte >= 0x7F) {
        return std::nullopt;
    }
    const uint8_t scan = scan_of(byte);
    if (is_letter(byte)) {
        return static_cast<uint16_t>(scan << 8);
    }
    if (scan >= 0x02 && scan <= 0x0D) {
        return static_cast<uint16_t>((scan + 0x76) << 8); // the digit row: Alt+1 is 7800h
    }
    return static_cast<uint16_t>(scan << 8 | 0xF0); // Alt+[ ] ; ' ` \ , . / are enhanced only
}

std::optional<KeyEvent> key_of_word(uint16_t word) {
    if (word == 0) {
        return std::nullopt;
    }
    for (size_t i = 1; i < key_words.size(); ++i) {
        const KeyWords& words = key_words[i];
        const uint16_t forms[] = {words.plain, words.shift, words.ctrl, words.alt};
        constexpr uint8_t modifiers[] = {0, modifier_shift, modifier_ctrl, modifier_alt};
        for (size_t form = 0; form < std::size(forms); ++form) {
            if (forms[form] == word) {
                KeyEvent event;
                event.key = static_cast<TerminalKey>(i);
                event.modifiers = modifiers[form];
                return event;
            }
        }
    }
    return std::nullopt;
}

std::optional<uint16_t> bios_word(const KeyEvent& event, uint8_t erase_byte) {
    const uint8_t mods = event.modifiers;
    if (event.key == TerminalKey::None) {
        const char32_t c = event.character;
        if (c >= 0x80) {
            // Only a character that is the glyph of a byte from 80h up has a key word; any
            // other (€, β, ☺ as itself) comes whole.
            const std::optional<uint8_t> byte = cp437_glyph_byte(c);
            if (!byte || *byte < 0x80) {
                return std::nullopt;
            }
            return uint16_t{*byte}; // like a character typed with Alt and the keypad
        }
        const auto ascii = static_cast<uint8_t>(c);
        if (mods & modifier_alt) {
            return alt_byte_word(ascii, erase_byte);
        }
        if (mods & modifier_ctrl) {
            return ctrl_character_word(ascii, erase_byte);
        }
        if ((mods & modifier_shift) && c >= 'a' && c <= 'z') {
            return byte_word(static_cast<uint8_t>(c - 'a' + 'A'), erase_byte);
        }
        return byte_word(ascii, erase_byte);
    }
    const KeyWords& words = key_words[static_cast<size_t>(event.key)];
    if (mods & modifier_alt) {
        return word_if_any(words.alt);
    }
    if (mods & modifier_ctrl) {
        return word_if_any(words.ctrl);
    }
    const bool shifted = (mods & modifier_shift) != 0;
    // Shift reverses Num Lock on the keypad's digit keys (unless the terminal did so itself).
    const bool digit_keys =
        event.key >= TerminalKey::Keypad0 && event.key <= TerminalKey::KeypadDecimal;
    const bool digit = event.keypad_resolved ? event.keypad_digit : shifted != event.keypad_digit;
    const bool second = digit_keys ? digit : shifted;
    return word_if_any(second ? words.shift : words.plain);
}

} // namespace pc
