#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "pc/cp437.h"
#include "pc/host.h"
#include "pc/key_words.h"
#include "pc/utf8.h"

namespace pc {

namespace {

constexpr uint8_t esc = 0x1B;

// What ends a bracketed paste.
constexpr std::string_view paste_end = "\x1B[201~";

// An incomplete sequence longer than this is not one a terminal sends: a CSI is then dropped up
// to its final byte, so that a stream of parameter bytes cannot make the decoder grow.
constexpr size_t longest_sequence_bytes = 48;

// The answers kept for the host at most: more than it ever asks for at once.
constexpr size_t answers_kept = 32;

// Parameters larger than this are all the same to the decoder.
constexpr long largest_parameter = 1'000'000;

struct FinalKey {
    char final_byte;
    TerminalKey key;
    uint8_t modifiers; // implied by the final byte itself
};

// CSI finals that name a key: CSI A, CSI 1;5A... (xterm, tmux, kitty, the Linux console) and the
// rxvt shifted cursor keys CSI a to d.
// clang-format off
constexpr FinalKey csi_finals[] = {
    {'A', TerminalKey::Up, 0},      {'B', TerminalKey::Down, 0},
    {'C', TerminalKey::Right, 0},   {'D', TerminalKey::Left, 0},
    {'H', TerminalKey::Home, 0},    {'F', TerminalKey::End, 0},
    {'E', TerminalKey::Keypad5, 0}, {'G', TerminalKey::Keypad5, 0},
    {'P', TerminalKey::F1, 0},      {'Q', TerminalKey::F2, 0},
    {'R', TerminalKey::F3, 0},      {'S', TerminalKey::F4, 0},
    {'Z', TerminalKey::Tab, modifier_shift},
    {'a', TerminalKey::Up, modifier_shift},   {'b', TerminalKey::Down, modifier_shift},
    {'c', TerminalKey::Right, modifier_shift}, {'d', TerminalKey::Left, modifier_shift},
};

// SS3 finals: application cursor keys, F1 to F4, the rxvt Ctrl+cursor keys and the application
// keypad (SS3 p to y are the keypad digits with Num Lock off).
constexpr FinalKey ss3_finals[] = {
    {'A', TerminalKey::Up, 0},      {'B', TerminalKey::Down, 0},
    {'C', TerminalKey::Right, 0},   {'D', TerminalKey::Left, 0},
    {'H', TerminalKey::Home, 0},    {'F', TerminalKey::End, 0},
    {'P', TerminalKey::F1, 0},      {'Q', TerminalKey::F2, 0},
    {'R', TerminalKey::F3, 0},      {'S', TerminalKey::F4, 0},
    {'a', TerminalKey::Up, modifier_ctrl},    {'b', TerminalKey::Down, modifier_ctrl},
    {'c', TerminalKey::Right, modifier_ctrl}, {'d', TerminalKey::Left, modifier_ctrl},
    {'M', TerminalKey::KeypadEnter, 0},
    {'j', TerminalKey::KeypadMultiply, 0},    {'k', TerminalKey::KeypadAdd, 0},
    {'m', TerminalKey::KeypadSubtract, 0},    {'o', TerminalKey::KeypadDivide, 0},
    {'n', TerminalKey::KeypadDecimal, 0},
    {'p', TerminalKey::Keypad0, 0}, {'q', TerminalKey::Keypad1, 0}, {'r', TerminalKey::Keypad2, 0},
    {'s', TerminalKey::Keypad3, 0}, {'t', TerminalKey::Keypad4, 0}, {'u', TerminalKey::Keypad5, 0},
    {'v', TerminalKey::Keypad6, 0}, {'w', TerminalKey::Keypad7, 0}, {'x', TerminalKey::Keypad8, 0},
    {'y', TerminalKey::Keypad9, 0}, {'E', TerminalKey::Keypad5, 0},
};

struct NumberKey {
    int number;
    TerminalKey key;
};

// CSI n ~ (and the rxvt forms CSI n $, n ^, n @ with Shift, Ctrl, Ctrl+Shift).
constexpr NumberKey tilde_keys[] = {
    {1, TerminalKey::Home},    {2, TerminalKey::Insert},  {3, TerminalKey::Delete},
    {4, TerminalKey::End},     {5, TerminalKey::PageUp},  {6, TerminalKey::PageDown},
    {7, TerminalKey::Home},    {8, TerminalKey::End},
    {11, TerminalKey::F1},     {12, TerminalKey::F2},     {13, TerminalKey::F3},
    {14, TerminalKey::F4},     {15, TerminalKey::F5},     {17, TerminalKey::F6},
    {18, TerminalKey::F7},     {19, TerminalKey::F8},     {20, TerminalKey::F9},
    {21, TerminalKey::F10},    {23, TerminalKey::F11},    {24, TerminalKey::F12},
};

// CSI n ~ of F13 to F20, which terminals send for shifted function keys.
constexpr std::array<int, 8> shifted_function_numbers = {25, 26, 28, 29, 31, 32, 33, 34};

// Functional key numbers of the kitty protocol (CSI n u) that are not characters.
constexpr NumberKey kitty_keys[] = {
    {8, TerminalKey::Backspace},   {9, TerminalKey::Tab},          {13, TerminalKey::Enter},
    {27, TerminalKey::Escape},     {127, TerminalKey::Backspace},
    {57409, TerminalKey::KeypadDecimal}, {57410, TerminalKey::KeypadDivide},
    {57411, TerminalKey::KeypadMultiply}, {57412, TerminalKey::KeypadSubtract},
    {57413, TerminalKey::KeypadAdd}, {57414, TerminalKey::KeypadEnter},
    {57417, TerminalKey::Keypad4}, {57418, TerminalKey::Keypad6}, {57419, TerminalKey::Keypad8},
    {57420, TerminalKey::Keypad2}, {57421, TerminalKey::Keypad9}, {57422, TerminalKey::Keypad3},
    {57423, TerminalKey::Keypad7}, {57424, TerminalKey::Keypad1}, {57425, TerminalKey::Keypad0},
    {57426, TerminalKey::KeypadDecimal}, {57427, TerminalKey::Keypad5},
};
// clang-format on
constexpr long kitty_keypad_0 = 57399;        // KP_0 to KP_9 follow it
constexpr long kitty_keypad_decimal = 57409;  // KP_DECIMAL, a digit key like KP_0 to KP_9
constexpr long kitty_private_first = 57344;   // the protocol's own codes start here
constexpr uint8_t kitty_caps_lock_bit = 0x40; // in the modifier bits
constexpr uint8_t kitty_num_lock_bit = 0x80;

// The bytes of a mouse report in the X10 form: CSI M, then the button code, the column and the
// row, each plus 32 (the row and column counted from 1).
constexpr size_t x10_mouse_bytes = 6;
constexpr int x10_offset = 32;

// The parts of a report's button code.
constexpr long mouse_button_bits = 0x03; // 0 left, 1 middle, 2 right, 3 none (a release)
constexpr long mouse_motion_bit = 0x20;  // the pointer moved
constexpr long mouse_wheel_bit = 0x40;   // 64 and 65: the wheel turned up or down
constexpr long mouse_extra_bits = 0x80;  // buttons 8 to 11, which TARN has no use for
constexpr long mouse_no_button = 3;

// A report of the button code at a cell counted from 1; nothing for what TARN has no use for (the
// sideways wheel, the further buttons, a move with no button held, a cell outside the screen).
std::optional<MouseReport> mouse_report(long code, long column, long row, bool released) {
    if (column < 1 || row < 1 || (code & mouse_extra_bits) != 0) {
        return std::nullopt;
    }
    MouseReport report;
    report.row = static_cast<uint16_t>(std::min<long>(row - 1, UINT16_MAX));
    report.column = static_cast<uint16_t>(std::min<long>(column - 1, UINT16_MAX));
    const long button = code & mouse_button_bits;
    if (code & mouse_wheel_bit) {
        if (button > 1 || (code & mouse_motion_bit) != 0) {
            return std::nullopt;
        }
        report.button = button == 0 ? MouseButton::WheelUp : MouseButton::WheelDown;
        return report;
    }
    constexpr MouseButton buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                                       MouseButton::Unknown};
    report.button = buttons[button];
    if (code & mouse_motion_bit) {
        if (button == mouse_no_button) {
            return std::nullopt;
        }
        report.action = MouseAction::Move;
    } else if (released || button == mouse_no_button) {
        report.action = MouseAction::Release;
    }
    return report;
}

template <size_t N> const FinalKey* find_final(const FinalKey (&table)[N], char final_byte) {
    for (const FinalKey& entry : table) {
        if (entry.final_byte == final_byte) {
            return &entry;
        }
    }
    return nullptr;
}

template <size_t N>
std::optional<TerminalKey> find_number(const NumberKey (&table)[N], long number) {
    for (const NumberKey& entry : table) {
        if (entry.number == number) {
            return entry.key;
        }
    }
    return std::nullopt;
}

// Modifier bits from the xterm or kitty parameter (1 + bits); Meta counts as Alt.
uint8_t modifiers_of(long parameter) {
    if (parameter < 1) {
        return 0;
    }
    const long bits = parameter - 1;
    uint8_t modifiers =
        static_cast<uint8_t>(bits & (modifier_shift | modifier_alt | modifier_ctrl));
    if (bits & 0x20) {
        modifiers |= modifier_alt;
    }
    return modifiers;
}

bool is_parameter_byte(uint8_t c) {
    return c >= 0x30 && c <= 0x3F;
}
bool is_intermediate_byte(uint8_t c) {
    return c >= 0x20 && c <= 0x2F;
}
bool is_final_byte(uint8_t c) {
    return c >= 0x40 && c <= 0x7E;
}

// The numeric parameters of a CSI: up to four, each with up to three ':' parts. Absent ones are
// -1.
struct Parameters {
    std::array<std::array<long, 3>, 4> values{};

    explicit Parameters(std::string_view body) {
        for (auto& parameter : values) {
            parameter.fill(-1);
        }
        size_t index = 0;
        size_t part = 0;
        for (const char c : body) {
            if (c == ';') {
                ++index;
                part = 0;
            } else if (c == ':') {
                ++part;
            } else if (c >= '0' && c <= '9' && index < values.size() && part < 3) {
                long& value = values[index][part];
                value = value < 0 ? 0 : value;
                value = std::min(largest_parameter, value * 10 + (c - '0'));
            }
        }
    }
    long get(size_t index, long absent, size_t part = 0) const {
        const long value = values[index][part];
        return value < 0 ? absent : value;
    }
};

KeyEvent key_event(TerminalKey key, uint8_t modifiers) {
    KeyEvent event;
    event.key = key;
    event.modifiers = modifiers;
    return event;
}

// The key of a kitty or modifyOtherKeys code point. kitty names a keypad key by what it does
// once Num Lock and Shift are applied (KP_7, or KP_HOME for Shift+7 under Num Lock).
std::optional<KeyEvent> code_event(long code, uint8_t modifiers) {
    if (const std::optional<TerminalKey> key = find_number(kitty_keys, code)) {
        KeyEvent event = key_event(*key, modifiers);
        event.keypad_digit = code == kitty_keypad_decimal;
        event.keypad_resolved = true;
        return event;
    }
    if (code >= kitty_keypad_0 && code < kitty_keypad_0 + 10) {
        KeyEvent event =
            key_event(static_cast<TerminalKey>(static_cast<long>(TerminalKey::Keypad0) + code -
                                               kitty_keypad_0),
                      modifiers);
        event.keypad_digit = true;
        event.keypad_resolved = true;
        return event;
    }
    if (code < 0 || code >= kitty_private_first || (code >= 0xD800 && code < 0xE000)) {
        return std::nullopt; // lock and modifier keys, F13 and up, media keys
    }
    KeyEvent event = key_event(TerminalKey::None, modifiers);
    event.character = static_cast<char32_t>(code);
    return event;
}

} // namespace

KeyDecoder::KeyDecoder(DecoderOptions options) : m_options(options) {}

void KeyDecoder::feed(std::string_view bytes) {
    m_idle_ms = 0;
    for (const char c : bytes) {
        take_byte(static_cast<uint8_t>(c));
    }
}

void KeyDecoder::time_passed(int elapsed_ms) {
    if (m_pending.empty() && !m_skipping && !m_paste) {
        m_idle_ms = 0;
        return;
    }
    m_idle_ms += std::max(0, elapsed_ms);
    if (m_paste) {
        if (m_idle_ms >= paste_timeout_ms) {
            end_paste();
            m_idle_ms = 0;
        }
        return;
    }
    if (m_idle_ms >= escape_timeout_ms) {
        m_skipping = false;
        process_pending(true);
        m_idle_ms = 0;
    }
}

int KeyDecoder::settle_in_ms() const {
    if (m_paste) {
        return std::max(0, paste_timeout_ms - m_idle_ms);
    }
    if (m_pending.empty() && !m_skipping) {
        return -1;
    }
    return std::max(0, escape_timeout_ms - m_idle_ms);
}

std::optional<UserInput> KeyDecoder::take_next(UserInput::Kind kind) {
    if (!next_is(kind)) {
        return std::nullopt;
    }
    UserInput input = std::move(m_inputs.front());
    m_inputs.pop_front();
    return input;
}

std::optional<uint16_t> KeyDecoder::take_key() {
    const std::optional<UserInput> input = take_next(UserInput::Kind::Key);
    return input ? std::optional<uint16_t>(input->key) : std::nullopt;
}

std::optional<char32_t> KeyDecoder::take_character() {
    const std::optional<UserInput> input = take_next(UserInput::Kind::Character);
    return input ? std::optional<char32_t>(input->character) : std::nullopt;
}

std::optional<Paste> KeyDecoder::take_paste() {
    std::optional<UserInput> input = take_next(UserInput::Kind::Paste);
    return input ? std::optional<Paste>(std::move(input->paste)) : std::nullopt;
}

std::optional<MouseReport> KeyDecoder::take_mouse_report() {
    const std::optional<UserInput> input = take_next(UserInput::Kind::Mouse);
    return input ? std::optional<MouseReport>(input->mouse) : std::nullopt;
}

int KeyDecoder::take_refused() {
    const int refused = m_refused;
    m_refused = 0;
    return refused;
}

void KeyDecoder::keep_bytes(bool on) {
    m_keep_bytes = on;
    if (!on) {
        m_passages.clear();
    }
}

std::optional<KeyPassage> KeyDecoder::take_passage() {
    if (m_passages.empty()) {
        return std::nullopt;
    }
    KeyPassage passage = std::move(m_passages.front());
    m_passages.pop_front();
    return passage;
}

std::string KeyDecoder::take_unfinished() {
    std::string bytes = std::move(m_pending);
    m_pending.clear();
    m_skipping = false;
    m_idle_ms = 0;
    return bytes;
}

// The bytes were used up; a key word decoded from them since keys_before goes with them.
void KeyDecoder::passed(std::string_view bytes, size_t keys_before) {
    if (!m_keep_bytes) {
        return;
    }
    std::optional<uint16_t> word;
    if (m_inputs.size() > keys_before) {
        if (m_inputs.back().kind == UserInput::Kind::Key) {
            word = m_inputs.back().key; // a character no key word holds passes as its bytes
        }
        m_inputs.pop_back();
    }
    if (!word && !m_passages.empty() && !m_passages.back().word) {
        m_passages.back().bytes += bytes;
    } else {
        m_passages.push_back(KeyPassage{std::string(bytes), word});
    }
}

void KeyDecoder::take_byte(uint8_t byte) {
    if (m_paste) {
        paste_byte(byte);
        return;
    }
    const char as_char = static_cast<char>(byte);
    const std::string_view alone(&as_char, 1);
    if (m_skipping) {
        if (is_parameter_byte(byte) || is_intermediate_byte(byte)) {
            passed(alone, m_inputs.size());
            return;
        }
        m_skipping = false;
        if (is_final_byte(byte)) {
            passed(alone, m_inputs.size());
            return;
        }
    }
    if (m_pending.empty() && byte != esc && byte < 0x80) {
        const size_t keys_before = m_inputs.size();
        plain_byte(byte);
        passed(alone, keys_before);
        return;
    }
    m_pending.push_back(static_cast<char>(byte));
    process_pending(false);
}

void KeyDecoder::process_pending(bool at_end) {
    while (!m_pending.empty()) {
        if (m_paste) {
            // A paste began: what follows its start belongs to it.
            const std::string rest = std::move(m_pending);
            m_pending.clear();
            for (const char c : rest) {
                paste_byte(static_cast<uint8_t>(c));
            }
            return;
        }
        const auto first = static_cast<uint8_t>(m_pending[0]);
        if (first != esc && first < 0x80) {
            const size_t keys_before = m_inputs.size();
            plain_byte(first);
            passed(std::string_view(m_pending).substr(0, 1), keys_before);
            m_pending.erase(0, 1);
            continue;
        }
        const Parsed parsed =
            first == esc ? parse_escape(m_pending, at_end) : parse_utf8(m_pending, at_end);
        if (parsed.status == Status::Incomplete && !at_end) {
            if (m_pending.size() > longest_sequence_bytes) {
                m_skipping = m_pending.find('[') != std::string::npos;
                passed(m_pending, m_inputs.size());
                m_pending.clear();
            }
            return;
        }
        const size_t keys_before = m_inputs.size();
        if (parsed.status == Status::Complete) {
            if (parsed.paste_starts) {
                m_paste = true;
            } else if (parsed.event) {
                emit(*parsed.event);
            } else if (parsed.word) {
                emit_word(*parsed.word);
            } else if (parsed.mouse) {
                emit_mouse(*parsed.mouse);
            }
        } else if (first >= 0x80) {
            ++m_refused; // broken UTF-8
        }
        // An incomplete sequence at the end is dropped whole; otherwise the bytes after the
        // broken part are read again, so no key around it is lost.
        const size_t used = std::max<size_t>(
            parsed.status == Status::Incomplete ? m_pending.size() : parsed.length, 1);
        passed(std::string_view(m_pending).substr(0, used), keys_before);
        m_pending.erase(0, used);
    }
}

void KeyDecoder::plain_byte(uint8_t byte) {
    emit_word(byte_word(byte, m_options.erase_byte));
}

// Inside a paste every byte is text, up to CSI 201~; the bytes of that end are held back while
// they come, and are text after all when the sequence breaks off.
void KeyDecoder::paste_byte(uint8_t byte) {
    if (m_keep_bytes) {
        // The program the bytes go to asked for the brackets and reads the paste itself: its
        // bytes pass as they came, with no key, so that no keyboard hook takes them for typing.
        const char as_char = static_cast<char>(byte);
        passed(std::string_view(&as_char, 1), m_inputs.size());
        if (byte == static_cast<uint8_t>(paste_end[m_paste_end_seen])) {
            if (++m_paste_end_seen == paste_end.size()) {
                m_paste_end_seen = 0;
                m_paste = false;
            }
        } else {
            m_paste_end_seen = byte == esc ? 1 : 0;
        }
        return;
    }
    if (byte == static_cast<uint8_t>(paste_end[m_paste_end_seen])) {
        if (++m_paste_end_seen == paste_end.size()) {
            m_paste_end_seen = 0;
            end_paste();
        }
        return;
    }
    keep_pasted(paste_end.substr(0, m_paste_end_seen));
    m_paste_end_seen = 0;
    if (byte == esc) {
        m_paste_end_seen = 1; // ESC begins no part of the end but its start
        return;
    }
    keep_pasted(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

void KeyDecoder::keep_pasted(std::string_view bytes) {
    if (m_pasted.size() + bytes.size() > paste_bytes_max) {
        m_paste_cut = true;
        return;
    }
    m_pasted += bytes;
}

void KeyDecoder::end_paste() {
    if (m_keep_bytes) {
        m_paste_end_seen = 0;
        m_paste = false; // its bytes have passed already
        return;
    }
    keep_pasted(paste_end.substr(0, m_paste_end_seen)); // the start of an end that never came
    m_paste_end_seen = 0;
    Paste paste = paste_from_terminal(m_pasted, m_options.utf8);
    paste.cut = m_paste_cut;
    if (paste.left_out) {
        ++m_refused;
    }
    m_inputs.push_back(UserInput::of_paste(std::move(paste)));
    m_pasted.clear();
    m_paste_cut = false;
    m_paste = false;
}

KeyDecoder::Parsed KeyDecoder::incomplete() {
    return Parsed{Status::Incomplete, 0, std::nullopt, std::nullopt};
}

KeyDecoder::Parsed KeyDecoder::invalid(size_t length) {
    return Parsed{Status::Invalid, length, std::nullopt, std::nullopt};
}

KeyDecoder::Parsed KeyDecoder::found_key(size_t length, std::optional<KeyEvent> event) {
    return Parsed{Status::Complete, length, event, std::nullopt};
}

KeyDecoder::Parsed KeyDecoder::found_word(size_t length, std::optional<uint16_t> word) {
    return Parsed{Status::Complete, length, std::nullopt, word};
}

KeyDecoder::Parsed KeyDecoder::found_mouse(size_t length, std::optional<MouseReport> report) {
    Parsed parsed = found_key(length, std::nullopt);
    parsed.mouse = report;
    return parsed;
}

KeyDecoder::Parsed KeyDecoder::parse_escape(std::string_view bytes, bool at_end) {
    if (bytes.size() == 1) {
        return at_end ? found_word(1, key::escape) : incomplete();
    }
    const auto second = static_cast<uint8_t>(bytes[1]);
    if (second == '[') {
        return parse_csi(bytes, at_end);
    }
    if (second == 'O') {
        return parse_ss3(bytes, at_end);
    }
    if (second == 'P') {
        return parse_status_report(bytes, at_end);
    }
    if (second == esc) {
        // ESC before a whole sequence is Alt with that key (rxvt); before anything else the first
        // ESC was the Esc key.
        if (bytes.size() >= 3 && static_cast<uint8_t>(bytes[2]) == esc) {
            return found_word(1, key::escape);
        }
        Parsed inner = parse_escape(bytes.substr(1), at_end);
        if (inner.status == Status::Incomplete) {
            return inner;
        }
        if (inner.status != Status::Complete || !inner.event) {
            return found_word(1, key::escape);
        }
        inner.event->modifiers |= modifier_alt;
        return found_key(inner.length + 1, inner.event);
    }
    if (second >= 0x80) {
        return found_key(1,
                         std::nullopt); // Alt with a character beyond ASCII: the BIOS has no word
    }
    return found_word(2, alt_byte_word(second, m_options.erase_byte));
}

KeyDecoder::Parsed KeyDecoder::parse_csi(std::string_view bytes, bool at_end) {
    const Parsed alt_bracket = found_word(2, alt_byte_word('[', m_options.erase_byte));
    if (bytes.size() == 2) {
        return at_end ? alt_bracket : incomplete();
    }
    if (bytes[2] == '[') {
        // The Linux console's F1 to F5: CSI [ A to CSI [ E.
        if (bytes.size() == 3) {
            return at_end ? invalid(3) : incomplete();
        }
        const char final_byte = bytes[3];
        if (final_byte < 'A' || final_byte > 'E') {
            return invalid(3);
        }
        const int function = static_cast<int>(TerminalKey::F1) + (final_byte - 'A');
        return found_key(4, key_event(static_cast<TerminalKey>(function), 0));
    }
    if (bytes[2] == 'M') {
        // A mouse report of the X10 form: its three bytes follow, whatever they are.
        if (bytes.size() < x10_mouse_bytes) {
            return at_end ? invalid(bytes.size()) : incomplete();
        }
        const auto part = [&](size_t i) {
            return long{static_cast<uint8_t>(bytes[i])} - x10_offset;
        };
        return found_mouse(x10_mouse_bytes, mouse_report(part(3), part(4), part(5), false));
    }
    // A private sequence (a reply, such as CSI ? 1036 ; 2 $ y) has its "$" as an intermediate;
    // rxvt's Shift keys end in it (CSI 2 $).
    const bool private_sequence = bytes.size() > 2 && bytes[2] >= '<' && bytes[2] <= '?';
    for (size_t i = 2; i < bytes.size(); ++i) {
        const auto c = static_cast<uint8_t>(bytes[i]);
        if ((c == '$' && !private_sequence) || is_final_byte(c)) {
            const std::string_view body = bytes.substr(2, i - 2);
            if (c == '~' && body == "200") {
                Parsed paste_start = found_key(i + 1, std::nullopt);
                paste_start.paste_starts = true;
                return paste_start;
            }
            if (!body.empty() && body[0] == '<' && (c == 'M' || c == 'm')) {
                // A mouse report of the SGR form: CSI < code ; column ; row, M for a press or a
                // move and m for a release.
                const Parameters parameters(body.substr(1));
                return found_mouse(i + 1, mouse_report(parameters.get(0, -1), parameters.get(1, -1),
                                                       parameters.get(2, -1), c == 'm'));
            }
            return found_key(i + 1, csi_event(body, static_cast<char>(c)));
        }
        if (!is_parameter_byte(c) && !is_intermediate_byte(c)) {
            // A byte that cannot be part of a CSI: right after the introducer ESC [ was Alt+[;
            // later the broken start is dropped. Either way the byte is read again.
            return i == 2 ? alt_bracket : invalid(i);
        }
    }
    return at_end ? invalid(bytes.size()) : incomplete();
}

KeyDecoder::Parsed KeyDecoder::parse_status_report(std::string_view bytes, bool at_end) {
    // Only the start of an answer to DECRQSS (ESC P 1 $ r, or 0 for the terminals that number
    // it so) is one: Alt+P with other keys after it stays that.
    const Parsed alt_p = found_word(2, alt_byte_word('P', m_options.erase_byte));
    constexpr std::string_view answer_start = "$r";
    for (size_t i = 2; i < 2 + 1 + answer_start.size(); ++i) {
        if (i == bytes.size()) {
            return at_end ? alt_p : incomplete();
        }
        const char c = bytes[i];
        const bool expected = i == 2 ? (c == '0' || c == '1') : c == answer_start[i - 3];
        if (!expected) {
            return alt_p;
        }
    }
    // The string ends with ST (ESC \).
    const size_t end = bytes.find("\x1B\\", 5);
    if (end == std::string_view::npos) {
        return at_end ? invalid(bytes.size()) : incomplete();
    }
    const std::string_view text = bytes.substr(5, end - 5);
    if (text.size() >= 2 && text.ends_with(" q")) {
        const std::string_view digits = text.substr(0, text.size() - 2);
        if (std::all_of(digits.begin(), digits.end(),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            note_answer(TerminalAnswer{TerminalAnswer::Kind::CursorShape, 0,
                                       static_cast<int>(Parameters(digits).get(0, 0))});
        }
    }
    return found_key(end + 2, std::nullopt);
}

void KeyDecoder::note_answer(const TerminalAnswer& answer) {
    if (m_answers.size() < answers_kept) {
        m_answers.push_back(answer);
    }
}

std::optional<TerminalAnswer> KeyDecoder::take_answer() {
    if (m_answers.empty()) {
        return std::nullopt;
    }
    const TerminalAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

KeyDecoder::Parsed KeyDecoder::parse_ss3(std::string_view bytes, bool at_end) {
    size_t i = 2;
    while (i < bytes.size() && is_parameter_byte(static_cast<uint8_t>(bytes[i]))) {
        ++i;
    }
    if (i == bytes.size() && !at_end) {
        return incomplete();
    }
    if (i == bytes.size() || !is_final_byte(static_cast<uint8_t>(bytes[i]))) {
        // As with CSI: ESC O alone is Alt+O, a broken start is dropped.
        return i == 2 ? found_word(2, alt_byte_word('O', m_options.erase_byte)) : invalid(i);
    }
    const FinalKey* entry = find_final(ss3_finals, bytes[i]);
    if (!entry) {
        return found_key(i + 1, std::nullopt);
    }
    // tmux and old xterms put a modifier digit before the final: SS3 5 M is Ctrl+keypad Enter.
    const long modifier = Parameters(bytes.substr(2, i - 2)).get(0, 1);
    note_modifiers(modifier);
    return found_key(i + 1, key_event(entry->key, entry->modifiers | modifiers_of(modifier)));
}

KeyDecoder::Parsed KeyDecoder::parse_utf8(std::string_view bytes, bool at_end) const {
    KeyEvent event;
    if (!m_options.utf8) {
        event.character = static_cast<uint8_t>(bytes[0]); // Latin-1
        return found_key(1, event);
    }
    const Utf8Character character = decode_utf8(bytes);
    if (character.status == Utf8Character::Status::Incomplete) {
        return at_end ? invalid(character.length) : incomplete();
    }
    if (character.status == Utf8Character::Status::Invalid) {
        return invalid(character.length);
    }
    event.character = character.code_point;
    return found_key(character.length, event);
}

std::optional<KeyEvent> KeyDecoder::csi_event(std::string_view body, char final_byte) {
    if (!body.empty() && (body[0] == '<' || body[0] == '=' || body[0] == '>' || body[0] == '?')) {
        // Replies and private sequences. CSI ? flags u answers the kitty protocol's query, CSI ?
        // Pm ; Ps $ y a mode's (DECRQM), CSI ? ... c the device attributes.
        if (body[0] == '?' && final_byte == 'u') {
            m_keyboard_protocol = true;
        } else if (body[0] == '?' && final_byte == 'y' && body.ends_with('$')) {
            const Parameters parameters(body.substr(1, body.size() - 2));
            note_answer(TerminalAnswer{TerminalAnswer::Kind::Mode,
                                       static_cast<int>(parameters.get(0, -1)),
                                       static_cast<int>(parameters.get(1, -1))});
        } else if (body[0] == '?' && final_byte == 'c') {
            note_answer(TerminalAnswer{TerminalAnswer::Kind::DeviceAttributes, 0, 0});
        }
        return std::nullopt;
    }
    for (const char c : body) {
        if (!is_parameter_byte(static_cast<uint8_t>(c))) {
            return std::nullopt; // intermediates: not a key
        }
    }
    const Parameters parameters(body);
    const long first = parameters.get(0, 1);
    const long modifier = parameters.get(1, 1);
    std::optional<KeyEvent> event;
    if (const FinalKey* entry = find_final(csi_finals, final_byte)) {
        if (final_byte == 'R' && first != 1) {
            return std::nullopt; // a cursor position report, not F3
        }
        event = key_event(entry->key, entry->modifiers | modifiers_of(modifier));
        if (parameters.get(1, -1) < 0) {
            event->modifiers |= held_for(entry->key);
        }
    } else if (final_byte == 'u') {
        if (parameters.get(1, 1, 1) == 3) {
            return std::nullopt; // a key's release
        }
        event = code_event(parameters.get(0, -1), modifiers_of(modifier));
    } else if (final_byte == '~' && first == 27) {
        // modifyOtherKeys: CSI 27 ; modifier ; code ~
        event = code_event(parameters.get(2, -1), modifiers_of(modifier));
    } else if (final_byte == '~' && first == 201) {
        return std::nullopt; // the end of a paste that was taken as ended before it came
    } else if (final_byte == '~' || final_byte == '$' || final_byte == '^' || final_byte == '@') {
        uint8_t implied = 0;
        if (final_byte == '$') {
            implied = modifier_shift;
        } else if (final_byte == '^') {
            implied = modifier_ctrl;
        } else if (final_byte == '@') {
            implied = modifier_ctrl | modifier_shift;
        }
        if (const std::optional<TerminalKey> key = find_number(tilde_keys, first)) {
            event = key_event(*key, implied | modifiers_of(modifier));
            if (final_byte == '~' && parameters.get(1, -1) < 0) {
                event->modifiers |= held_for(*key);
            }
        }
        // rxvt sends the same for F11 and Shift+F1: the macro key is the one the editor uses.
        if (m_options.function_keys == FunctionKeys::Rxvt && (first == 23 || first == 24)) {
            event = key_event(first == 23 ? TerminalKey::F1 : TerminalKey::F2,
                              implied | modifier_shift | modifiers_of(modifier));
        }
        for (size_t i = 0; i < shifted_function_numbers.size(); ++i) {
            if (shifted_function_numbers[i] == first) {
                const int base = static_cast<int>(m_options.function_keys == FunctionKeys::Console
                                                      ? TerminalKey::F1
                                                      : TerminalKey::F3);
                event = key_event(static_cast<TerminalKey>(base + static_cast<int>(i)),
                                  implied | modifier_shift | modifiers_of(modifier));
            }
        }
    }
    if (event) {
        note_modifiers(modifier);
    }
    return event;
}

uint8_t KeyDecoder::held_for(TerminalKey key) const {
    return key >= TerminalKey::Up && key <= TerminalKey::PageDown ? m_held_modifiers : 0;
}

void KeyDecoder::note_modifiers(long parameter) {
    if (!m_keyboard_protocol) {
        return;
    }
    const long bits = std::max(0L, parameter - 1);
    uint8_t flags = 0;
    if (bits & kitty_caps_lock_bit) {
        flags |= shift_caps_lock;
    }
    if (bits & kitty_num_lock_bit) {
        flags |= shift_num_lock;
    }
    m_lock_flags = flags;
}

void KeyDecoder::emit(const KeyEvent& event) {
    if (const std::optional<uint16_t> word = bios_word(event, m_options.erase_byte)) {
        emit_word(*word);
        return;
    }
    // A character that no key word holds comes whole, unless a modifier makes it a key.
    if (event.key == TerminalKey::None && event.character >= 0x80) {
        if ((event.modifiers & (modifier_alt | modifier_ctrl)) == 0) {
            m_inputs.push_back(UserInput::of_character(event.character));
        } else {
            ++m_refused;
        }
    }
}

void KeyDecoder::emit_word(uint16_t word) {
    m_inputs.push_back(UserInput::of_key(word));
}

void KeyDecoder::emit_mouse(const MouseReport& report) {
    if (!m_keep_bytes) {
        m_inputs.push_back(UserInput::of_mouse(report));
    }
}

} // namespace pc
