#include "terminal/xterm_key_bytes.h"

#include <iterator>
#include <optional>
#include <string_view>

#include "pc/cp437.h"
#include "pc/key_words.h"
#include "terminal/terminal_keys.h"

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

// How an xterm sends each key that is no character, in the order of TerminalKey.
enum class Form : uint8_t {
    None,   // (the character keys)
    Letter, // CSI X, or CSI 1 ; m X
    Ss3,    // SS3 X, or CSI 1 ; m X
    Tilde,  // CSI n ~, or CSI n ; m ~
    Byte,   // one byte, after an ESC with Alt
    Erase,  // the terminal's erase byte, after an ESC with Alt
};
struct KeyForm {
    Form form;
    char final_or_byte; // the final byte of a Letter or Ss3, the byte of a Byte
    int number;         // of a Tilde
};

// clang-format off
constexpr KeyForm key_forms[] = {
    {Form::None, 0, 0},                                          // None
    {Form::Letter, 'A', 0}, {Form::Letter, 'B', 0},              // Up, Down
    {Form::Letter, 'C', 0}, {Form::Letter, 'D', 0},              // Right, Left
    {Form::Letter, 'H', 0}, {Form::Letter, 'F', 0},              // Home, End
    {Form::Tilde, 0, 2},    {Form::Tilde, 0, 3},                 // Insert, Delete
    {Form::Tilde, 0, 5},    {Form::Tilde, 0, 6},                 // PageUp, PageDown
    {Form::Ss3, 'P', 0},    {Form::Ss3, 'Q', 0},                 // F1, F2
    {Form::Ss3, 'R', 0},    {Form::Ss3, 'S', 0},                 // F3, F4
    {Form::Tilde, 0, 15},   {Form::Tilde, 0, 17},                // F5, F6
    {Form::Tilde, 0, 18},   {Form::Tilde, 0, 19},                // F7, F8
    {Form::Tilde, 0, 20},   {Form::Tilde, 0, 21},                // F9, F10
    {Form::Tilde, 0, 23},   {Form::Tilde, 0, 24},                // F11, F12
    {Form::Byte, '\r', 0},  {Form::Byte, '\t', 0},               // Enter, Tab
    {Form::Erase, 0, 0},    {Form::Byte, esc, 0},                // Backspace, Escape
    // The keypad with Num Lock off sends what the grey keys send.
    {Form::Tilde, 0, 2},    {Form::Letter, 'F', 0},              // Keypad0 (Ins), Keypad1 (End)
    {Form::Letter, 'B', 0}, {Form::Tilde, 0, 6},                 // Keypad2, Keypad3
    {Form::Letter, 'D', 0}, {Form::Letter, 'E', 0},              // Keypad4, Keypad5
    {Form::Letter, 'C', 0}, {Form::Letter, 'H', 0},              // Keypad6, Keypad7
    {Form::Letter, 'A', 0}, {Form::Tilde, 0, 5},                 // Keypad8, Keypad9
    {Form::Tilde, 0, 3},                                         // KeypadDecimal (Del)
    {Form::Byte, '/', 0},   {Form::Byte, '*', 0},                // KeypadDivide, KeypadMultiply
    {Form::Byte, '-', 0},   {Form::Byte, '+', 0},                // KeypadSubtract, KeypadAdd
    {Form::Byte, '\r', 0},                                       // KeypadEnter
};
// clang-format on
static_assert(std::size(key_forms) == static_cast<size_t>(TerminalKey::Count),
              "one form for every key");

std::string key_bytes(const KeyEvent& event, uint8_t erase_byte) {
    const KeyForm& form = key_forms[static_cast<size_t>(event.key)];
    const int parameter = parameter_of(event.modifiers);
    switch (form.form) {
    case Form::Letter:
        return letter_key(form.final_or_byte, parameter);
    case Form::Ss3:
        return letter_key(form.final_or_byte, parameter, true);
    case Form::Tilde:
        return tilde_key(form.number, parameter);
    case Form::Byte:
        if (event.key == TerminalKey::Tab && event.modifiers == modifier_shift) {
            return "\x1B[Z";
        }
        return byte_key(form.final_or_byte, event.modifiers);
    case Form::Erase:
        return byte_key(static_cast<char>(erase_byte), event.modifiers);
    case Form::None:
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
