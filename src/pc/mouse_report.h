// What a host reports of the pointing device: a button pressed or released, or the pointer moved
// while a button is held, at a character cell of the screen. A turn of the wheel is a press of a
// button of its own, one notch each.
#pragma once

#include <cstdint>

namespace pc {

enum class MouseButton : uint8_t {
    Left,
    Middle,
    Right,
    WheelUp,   // the wheel turned away from the user
    WheelDown, // the wheel turned towards the user
    Unknown,   // a release that does not say of which button (the oldest terminal form)
};

enum class MouseAction : uint8_t {
    Press,
    Release,
    Move, // the pointer moved to another cell with the button held
};

struct MouseReport {
    MouseAction action = MouseAction::Press;
    MouseButton button = MouseButton::Left;
    uint16_t row = 0; // the cell, counted from the screen's top-left corner from 0
    uint16_t column = 0;
    uint32_t time_ms = 0; // when it came, on a clock of the host's own: only differences count
};

} // namespace pc
