#include "pc/child_keyboard.h"

namespace pc {

std::vector<uint16_t> ChildKeyboard::take_waiting() {
    std::vector<uint16_t> words;
    while (const std::optional<uint16_t> word = m_buffer.take()) {
        words.push_back(*word);
    }
    return words;
}

std::optional<std::vector<uint16_t>> ChildKeyboard::type(uint16_t key_word) {
    // The program takes every key at once, so the buffer is empty when the next one is stored.
    if (!m_buffer.store(key_word)) {
        return std::nullopt;
    }
    std::vector<uint16_t> words = take_waiting();
    if (words.size() == 1 && words[0] == key_word) {
        return std::nullopt;
    }
    return words;
}

} // namespace pc
