// One thing of the user's input as a host queues it, in the order the user gave them: a key word,
// a character typed that no key word holds (one code page 437 lacks), a paste in its place, or a
// report of the mouse.
#pragma once

#include <cstdint>
#include <utility>

#include "pc/mouse_report.h"
#include "pc/paste.h"

namespace pc {

struct UserInput {
    enum class Kind : uint8_t { Key, Character, Paste, Mouse };

    Kind kind = Kind::Key;
    uint16_t key = 0; // scan code high, character low
    Paste paste;
    MouseReport mouse;
    char32_t character = 0; // its Unicode code point

    static UserInput of_key(uint16_t key_word) { return UserInput{Kind::Key, key_word, {}, {}}; }
    static UserInput of_character(char32_t typed) {
        return UserInput{Kind::Character, 0, {}, {}, typed};
    }
    static UserInput of_paste(Paste pasted) {
        return UserInput{Kind::Paste, 0, std::move(pasted), {}};
    }
    static UserInput of_mouse(const MouseReport& report) {
        return UserInput{Kind::Mouse, 0, {}, report};
    }
};

} // namespace pc
