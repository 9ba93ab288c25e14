// A script of keys written as one list, so that a table of cases can hold it: texts are typed
// character by character, key words are pressed as they are.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "scenario.h"

namespace tarn::testing {

struct KeyPart {
    KeyPart(const char* text_) : text(text_) {}
    KeyPart(std::string_view text_) : text(text_) {} // "ΘΣ"_cp437 among them
    KeyPart(uint16_t word_) : word(word_) {}
    std::string_view text;
    uint16_t word = 0;
};

using KeyScript = std::vector<KeyPart>;

inline Scenario& push_keys(Scenario& s, const KeyScript& script) {
    for (const KeyPart& part : script) {
        if (part.text.empty()) {
            s.press(part.word);
        } else {
            s.type(part.text);
        }
    }
    return s;
}

} // namespace tarn::testing
