#include "pc/xterm_key_bytes.h"

#include <optional>
#include <string_view>

#include "pc/cp437.h"
#include "pc/key_words.h"
#include "pc/terminal_keys.h"

namespace pc {

namespace {

constexpr char esc = 0x1B;
constexpr uint8_t grey_key_marker = 0xE0; // the character of a grey key's word
constexpr uint8_t fill_in_marker = 0xF0;  // the character of an enhanced-only Alt combination
constexpr uint16_t ctrl_backspace = 0x0E7F;
constexpr uint16_t ctrl_2 = 0x0300;

// The keys of the main block without Shift, for Alt with a character key.
constexpr std::string_view unshifted_keys = "1234567890-=qwertyuiop[]asdfghjkl;'`\\zxcvbnm,./";
constexpr uint8_t alt_digit_first = 0x78; // Alt+1; Alt+1 to Alt+= are 78h to 83h
constexpr uint8_t alt_digit_last = 0x83;
constexpr uint8_t alt_digit_offset = 0x76; // from the Alt word's scan code to the key's

// The xterm parameter of the modifiers: 1 + (Shift 1 | Alt 2 | Ctrl 4).
int parameter_of(uint8_t modifiers) {
    return 1 + ((modifiers & modifier_shift) ? 1 : 0) + ((modifiers & modifier_alt) ? 2 : 0) +
           ((modifiers & modifier_ctrl) ? 4 : 0);
}

// CSI X, or CSI 1 ; m X with modifiers; F1 to F4 without modifiers are SS3 X.
std::string letter_key(char final_byte, int parameter, bool ss3_plain = false) {
    if (parameter == 1) {
        return std::string(ss3_plain ? "\x1BO" : "\x1B[") + final_byte;
    }
    return "\x1B[1;" + std::to_string(parameter) + final_byte;
}

// CSI n ~, or CSI n ; m ~ with modifiers.
std::string tilde_key(int number, int parameter) {
    std::string bytes = "\x1B[" + std::to_string(number);
    if (parameter != 1) {
        bytes += ';' + std::to_string(parameter);
    }
    return bytes + '~';
}

// A key that types one byte: Ctrl leaves it (the terminal has no other byte for it), Alt puts an
// ESC before it.
std::string byte_key(char byte, uint8_t modifiers) {
    std::string bytes;
    if (modifiers & modifier_alt) {
        bytes += esc;
    }
    return bytes + byte;
}

std::string key_bytes(const KeyEvent& event, uint8_t erase_byte) {
    const int parameter = parameter_of(event.modifiers);
    switch (event.key) {
    case TerminalKey::Up:
    case TerminalKey::Keypad8:
        return letter_key('A', parameter);
    case TerminalKey::Down:
    case TerminalKey::Keypad2:
        return letter_key('B', parameter);
    case TerminalKey::Right:
    case TerminalKey::Keypad6:
        return letter_key('C', parameter);
    case TerminalKey::Left:
    case TerminalKey::Keypad4:
        return letter_key('D', parameter);
    case TerminalKey::Home:
    case TerminalKey::Keypad7:
        return letter_key('H', parameter);
    case TerminalKey::End:
    case TerminalKey::Keypad1:
        return letter_key('F', parameter);
    case TerminalKey::Keypad5:
        return letter_key('E', parameter);
    case TerminalKey::Insert:
    case TerminalKey::Keypad0:
        return tilde_key(2, parameter);
    case TerminalKey::Delete:
    case TerminalKey::KeypadDecimal:
        return tilde_key(3, parameter);
    case TerminalKey::PageUp:
    case TerminalKey::Keypad9:
        return tilde_key(5, parameter);
    case TerminalKey::PageDown:
    case TerminalKey::Keypad3:
        return tilde_key(6, parameter);
    case TerminalKey::F1:
    case TerminalKey::F2:
    case TerminalKey::F3:
    case TerminalKey::F4:
        return letter_key(static_cast<char>('P' + (static_cast<int>(event.key) -
                                                   static_cast<int>(TerminalKey::F1))),
                          parameter, true);
    case TerminalKey::F5:
    case TerminalKey::F6:
    case TerminalKey::F7:
    case TerminalKey::F8:
    case TerminalKey::F9:
    case TerminalKey::F10:
    case TerminalKey::F11:
    case TerminalKey::F12: {
        constexpr int numbers[] = {15, 17, 18, 19, 20, 21, 23, 24};
        return tilde_key(numbers[static_cast<int>(event.key) - static_cast<int>(TerminalKey::F5)],
                         parameter);
    }
    case TerminalKey::Tab:
        if (event.modifiers == modifier_shift) {
            return "\x1B[Z";
        }
        return byte_key('\t', event.modifiers);
    case TerminalKey::Enter:
    case TerminalKey::KeypadEnter:
        return byte_key('\r', event.modifiers);
    case TerminalKey::Backspace:
        return byte_key(static_cast<char>(erase_byte), event.modifiers);
    case TerminalKey::Escape:
        return byte_key(esc, event.modifiers);
    case TerminalKey::KeypadDivide:
        return byte_key('/', event.modifiers);
    case TerminalKey::KeypadMultiply:
        return byte_key('*', event.modifiers);
    case TerminalKey::KeypadSubtract:
        return byte_key('-', event.modifiers);
    case TerminalKey::KeypadAdd:
        return byte_key('+', event.modifiers);
    case TerminalKey::None:
    case TerminalKey::Count:
        break;
    }
    return {};
}

// Alt with a key of the main block (its word has the character 00h, or the fill-in F0h): ESC and
// the key's character without Shift. The digit row has words of its own for Alt.
std::optional<char> alt_character(uint16_t word) {
    uint8_t scan = word >> 8;
    if ((word & 0xFF) == grey_key_marker) {
        return std::nullopt;
    }
    if (scan >= alt_digit_first && scan <= alt_digit_last) {
        scan = static_cast<uint8_t>(scan - alt_digit_offset);
    } else if (scan >= alt_digit_first - alt_digit_offset &&
               scan <= alt_digit_last - alt_digit_offset) {
        return std::nullopt;
    }
    for (const char c : unshifted_keys) {
        if (key::for_character(static_cast<uint8_t>(c)) >> 8 == scan) {
            return c;
        }
    }
    return std::nullopt;
}

std::string character_bytes(uint8_t character, bool utf8) {
    if (character < 0x80) {
        return std::string(1, static_cast<char>(character));
    }
    const char16_t code_point = cp437_unicode[character];
    if (!utf8) {
        return code_point <= 0xFF ? std::string(1, static_cast<char>(code_point)) : std::string();
    }
    if (code_point < 0x800) {
        return {static_cast<char>(0xC0 | code_point >> 6),
                static_cast<char>(0x80 | (code_point & 0x3F))};
    }
    return {static_cast<char>(0xE0 | code_point >> 12),
            static_cast<char>(0x80 | (code_point >> 6 & 0x3F)),
            static_cast<char>(0x80 | (code_point & 0x3F))};
}

} // namespace

std::string xterm_key_bytes(uint16_t word, uint8_t erase_byte, bool utf8) {
    const uint8_t scan = word >> 8;
    const uint8_t character = word & 0xFF;
    const bool marked = scan != 0 && (character == grey_key_marker || character == fill_in_marker);
    if (character != 0 && !marked) {
        if (word == key::backspace) {
            return std::string(1, static_cast<char>(erase_byte));
        }
        if (word == ctrl_backspace) {
            return erase_byte == 0x7F ? "\x08" : "\x7F"; // the other one of the two
        }
        return character_bytes(character, utf8);
    }
    if (word == ctrl_2) {
        return std::string(1, '\0');
    }
    if (const std::optional<KeyEvent> event = key_of_word(word)) {
        return key_bytes(*event, erase_byte);
    }
    if (const std::optional<char> c = alt_character(word)) {
        return std::string{esc, *c};
    }
    return {};
}

} // namespace pc
