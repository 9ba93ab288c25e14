// UTF-8 as terminals send it: one character at a time, for the readers of terminal input (the key
// decoder and pastes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pc {

struct Utf8Character {
    enum class Status : uint8_t {
        Complete,   // a whole character: code_point, length bytes
        Incomplete, // the bytes end before the character does; nothing was wrong so far
        Invalid,    // not a character: the first length bytes are to be dropped
    };
    Status status = Status::Invalid;
    char32_t code_point = 0;
    size_t length = 1;
};

// The character at the start of bytes (which is not empty). Overlong forms, surrogates and code
// points beyond U+10FFFF are invalid; a broken sequence drops the bytes before the one that broke
// it, so that byte is read again.
Utf8Character decode_utf8(std::string_view bytes);

} // namespace pc
