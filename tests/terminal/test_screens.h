// Screens for the renderer's tests: one attribute everywhere (on a screen of any size), and text
// put on it.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/video_memory.h"

namespace pc::test {

inline Screen filled(uint8_t attribute, ScreenSize size = standard_screen) {
    Screen screen(size);
    for (int offset = 0; offset < screen.bytes(); offset += 2) {
        screen.cells[offset] = ' ';
        screen.cells[offset + 1] = attribute;
    }
    return screen;
}

inline void put(Screen& screen, int row, int column, std::string_view text, uint8_t attribute) {
    for (const char c : text) {
        screen.cells[screen.offset(row, column)] = static_cast<uint8_t>(c);
        screen.cells[screen.offset(row, column) + 1] = attribute;
        ++column;
    }
}

} // namespace pc::test
