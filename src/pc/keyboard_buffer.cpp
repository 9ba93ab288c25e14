/*
 * Keys enter a ring at the tail and leave at the head; equal indices mean empty, so one slot stays
 * unused to keep a full ring distinguishable.
 */
#include "pc/keyboard_buffer.h"

namespace pc {

bool KeyboardBuffer::store(uint16_t key_word) {
    if (!put(key_word)) {
        return false;
    }
    if (m_hook != nullptr) {
        m_hook->key_stored(*this, key_word);
    }
    return true;
}

bool KeyboardBuffer::put(uint16_t key_word) {
    if (full()) {
        return false;
    }
    m_words[m_tail] = key_word;
    m_tail = (m_tail + 1) % slots;
    return true;
}

std::optional<uint16_t> KeyboardBuffer::take() {
    if (empty()) {
        return std::nullopt;
    }
    const uint16_t word = m_words[m_head];
    m_head = (m_head + 1) % slots;
    return word;
}

std::optional<uint16_t> KeyboardBuffer::peek() const {
    if (empty()) {
        return std::nullopt;
    }
    return m_words[m_head];
}

std::optional<uint16_t> KeyboardBuffer::drop_last() {
    if (empty()) {
        return std::nullopt;
    }
    // Adding slots before the remainder keeps the index from going negative: a tail of 0 steps
    // back to 15.
    m_tail = (m_tail - 1 + slots) % slots;
    return m_words[m_tail];
}

} // namespace pc
