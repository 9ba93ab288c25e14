/*
 * Feeds the keyboard reads from one key buffer, which is refilled from the host when it is empty.
 * pump() does the refilling and stops in front of a waiting paste or mouse event; fill() goes
 * further for reads of keys alone, dropping the events and turning the paste into keys. The reads
 * then pass the stored word through one of the two read-word functions. Readers that know pastes
 * or the mouse use pump() directly, so that both stay whole.
 */
#include "pc/bios_keyboard.h"

namespace pc {

std::optional<uint16_t> standard_read_word(uint16_t stored) {
    const uint8_t scan = stored >> 8;
    const uint8_t character = stored & 0xFF;
    // These keys take the scan codes of the main keys: E00Dh becomes 1C0Dh and E02Fh becomes
    // 352Fh. Other words with scan E0h go on to the tests below.
    if (scan == 0xE0) {
        // Keypad Enter, Ctrl+keypad Enter and keypad "/".
        if (character == 0x0D || character == 0x0A) {
            return static_cast<uint16_t>(0x1C00 | character);
        }
        if (character == 0x2F) {
            return uint16_t{0x352F};
        }
    }
    // This comes before the test against 84h, which would drop such a word if its scan code is
    // higher.
    if (scan >= first_character_scan && character == 0) {
        return stored; // a character that no key gives: its reader knows it, others pass it by
    }
    if (scan > 0x84) {
        return std::nullopt;
    }
    if (character == 0xF0 && scan != 0) {
        return std::nullopt;
    }
    // A grey key such as 48E0h becomes 4800h. With scan 0, E0h is a character in its own right and
    // stays.
    if (character == 0xE0 && scan != 0) {
        return static_cast<uint16_t>(stored & 0xFF00);
    }
    return stored;
}

uint16_t enhanced_read_word(uint16_t stored) {
    if ((stored & 0xFF) == 0xF0 && (stored >> 8) != 0) {
        return static_cast<uint16_t>(stored & 0xFF00);
    }
    return stored;
}

BiosKeyboard::BiosKeyboard(Host& host, KeyboardBuffer& buffer, MouseDriver& mouse, BiosVideo& video)
    : m_host(host), m_buffer(buffer), m_mouse(mouse), m_video(video) {}

void BiosKeyboard::pump(int timeout_ms) {
    if (!m_buffer.empty()) {
        return;
    }
    if (!m_paste_keys.empty()) {
        m_buffer.put(m_paste_keys.front()); // past the hook
        m_paste_keys.pop_front();
        return;
    }
    if (m_paste || m_mouse.event_waiting()) {
        return;
    }
    if (m_video.display_taken()) {
        m_video.present();
    }
    int wait_ms = timeout_ms;
    while (
        m_buffer.empty()) { // a hook may take the key away again: then the next one is looked for
        const std::optional<uint16_t> word = m_host.next_key(wait_ms);
        if (!word) {
            take_input();
            return;
        }
        // Ins comes as 5200h or 52E0h; 5230h, the digit 0 on the same key, does not flip the bit.
        // The flip stands even when the hook then takes the key away.
        if ((*word >> 8) == 0x52 && ((*word & 0xFF) == 0 || (*word & 0xFF) == 0xE0)) {
            m_insert_toggled ^= 0x80;
        }
        m_buffer.store(*word);
        // The caller's wait was spent on the first key; further rounds take what the host already
        // holds.
        wait_ms = 0;
    }
}

void BiosKeyboard::take_input() {
    while (std::optional<UserInput> input = m_host.take_input()) {
        if (input->kind == UserInput::Kind::Paste) {
            m_paste = std::move(input->paste);
            return;
        }
        if (input->kind == UserInput::Kind::Character) {
            m_buffer.store(m_typed.key_word_of(input->character));
            return;
        }
        if (input->kind == UserInput::Kind::Mouse) {
            m_mouse.receive(input->mouse);
        }
        if (!m_mouse.accepts()) {
            return;
        }
    }
}

void BiosKeyboard::fill(int timeout_ms) {
    pump(timeout_ms);
    // With events and a paste both waiting, the first round drops the events, pump() leaves the
    // paste alone, and the second round types it.
    while (m_buffer.empty() && (m_paste || m_mouse.event_waiting())) {
        if (m_mouse.event_waiting()) {
            m_mouse.discard_events(); // a read of keys alone looks past the mouse
        } else {
            const std::vector<uint16_t> keys = first_line_keys(*m_paste);
            if (!m_paste->utf8.empty()) {
                m_host.beep(); // keys type code page 437 alone
            }
            m_paste_keys.insert(m_paste_keys.end(), keys.begin(), keys.end());
            m_paste.reset();
        }
        pump(timeout_ms);
    }
}

bool BiosKeyboard::wait_for_input(int timeout_ms) {
    if (m_buffer.empty()) {
        pump(timeout_ms);
    }
    return !m_buffer.empty() || m_paste.has_value() || m_mouse.event_waiting();
}

bool BiosKeyboard::input_waiting() {
    return key_or_paste_waiting() || m_mouse.event_waiting();
}

bool BiosKeyboard::input_waiting_enhanced() {
    pump(0);
    return !m_buffer.empty() || m_paste.has_value() || m_mouse.event_waiting();
}

std::optional<MouseEvent> BiosKeyboard::take_mouse_event() {
    pump(0);
    if (key_or_paste_first()) {
        return std::nullopt;
    }
    return m_mouse.take_event();
}

std::optional<MouseEvent> BiosKeyboard::wait_for_key_or_mouse() {
    for (;;) {
        pump(0);
        if (key_or_paste_first()) {
            return std::nullopt;
        }
        if (std::optional<MouseEvent> event = m_mouse.take_event()) {
            return event;
        }
        pump(-1);
    }
}

bool BiosKeyboard::paste_waiting() {
    pump(0);
    return m_buffer.empty() && m_paste.has_value() && !m_mouse.event_waiting();
}

std::optional<Paste> BiosKeyboard::take_paste() {
    if (!paste_waiting()) {
        return std::nullopt;
    }
    std::optional<Paste> paste = std::move(m_paste);
    // Moving from an optional leaves it holding a value; without the reset a paste would still
    // seem to be waiting.
    m_paste.reset();
    return paste;
}

bool BiosKeyboard::key_or_paste_waiting() {
    pump(0);
    if (m_buffer.empty()) {
        return m_paste.has_value() && !m_mouse.event_waiting();
    }
    // As the buffer holds a key, the fill() inside key_waiting() neither types a paste nor drops
    // mouse events.
    return key_waiting().has_value();
}

uint16_t BiosKeyboard::read_key() {
    for (;;) {
        // fill(-1) can return with the buffer still empty, as when the hook took the key and the
        // host held no other, so the wait is repeated.
        while (m_buffer.empty()) {
            fill(-1);
        }
        const std::optional<uint16_t> word = standard_read_word(*m_buffer.take());
        if (word) {
            return *word;
        }
    }
}

uint16_t BiosKeyboard::read_key_enhanced() {
    while (m_buffer.empty()) {
        fill(-1);
    }
    return enhanced_read_word(*m_buffer.take());
}

std::optional<uint16_t> BiosKeyboard::key_waiting() {
    fill(0);
    while (!m_buffer.empty()) {
        const std::optional<uint16_t> word = standard_read_word(*m_buffer.peek());
        if (word) {
            return word;
        }
        m_buffer.take();
    }
    return std::nullopt;
}

uint8_t BiosKeyboard::shift_flags() const {
    return static_cast<uint8_t>(m_insert_toggled |
                                (m_host.lock_flags() & (shift_caps_lock | shift_num_lock)));
}

} // namespace pc
