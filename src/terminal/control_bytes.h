// The numbers in control sequences, written or only counted: the renderer weighs a way of
// bringing the terminal up to date by its bytes before it sends them, so every writer of a
// control takes either a string or a ByteCount.
#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace pc {

// The digits of a row, a column or a count (at most 999).
constexpr int digit_count(int value) {
    return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// Counts the bytes that would be appended, so that the cost of a choice is known before it is
// made.
struct ByteCount {
    size_t bytes = 0;
    void operator+=(char) { ++bytes; }
    void operator+=(std::string_view text) { bytes += text.size(); }
    size_t size() const { return bytes; }
    void resize(size_t size) { bytes = size; }
};

template <typename Out> void append_number(Out& out, int value) {
    if constexpr (std::is_same_v<Out, ByteCount>) {
        out.bytes += static_cast<size_t>(digit_count(value));
    } else {
        char digits[12];
        int length = 0;
        do {
            digits[length++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (length > 0) {
            out += digits[--length];
        }
    }
}

// One parameter of a control sequence, with the separator before it unless it is the first.
template <typename Out> void append_parameter(Out& out, bool& first, int value) {
    if (!first) {
        out += ';';
    }
    first = false;
    append_number(out, value);
}

} // namespace pc
