// A keyboard hook for the PC layer's tests that does in small what the macros' hook does: every
// key stored is noted, Shift+F1 is replaced by the keys given, and Esc is taken away.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/key_words.h"
#include "pc/keyboard_buffer.h"

namespace pc::test {

struct MacroLikeHook : KeyboardHook {
    explicit MacroLikeHook(std::vector<uint16_t> replay_) : replay(std::move(replay_)) {}

    void key_stored(KeyboardBuffer& buffer, uint16_t key_word) override {
        seen.push_back(key_word);
        if (key_word == key::shift_f1) {
            buffer.drop_last();
            for (const uint16_t word : replay) {
                buffer.put(word);
            }
        } else if (key_word == key::escape) {
            buffer.drop_last();
        }
    }

    std::vector<uint16_t> replay;
    std::vector<uint16_t> seen;
};

} // namespace pc::test
