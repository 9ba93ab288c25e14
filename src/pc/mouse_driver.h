// The PC's mouse driver: the events of the pointing device, in character cells, in a queue of their
// own beside the keyboard buffer, as the driver's event handler collects them. Keys never enter
// it and its events never reach the keyboard buffer, so the keyboard hook (the macros) and
// whatever reads keys alone never see them. The driver knows which buttons are held, and tells a
// second press of a button on the same cell soon after the first as a double click.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "pc/mouse_report.h"

namespace pc {

// The button bits of the driver's status (INT 33h function 03h).
inline constexpr uint8_t mouse_left_button = 0x01;
inline constexpr uint8_t mouse_right_button = 0x02;
inline constexpr uint8_t mouse_middle_button = 0x04;

enum class MouseEventKind : uint8_t {
    Press,
    Release,
    Drag, // the pointer moved to another cell while a button is held
    WheelUp,
    WheelDown,
};

struct MouseEvent {
    MouseEventKind kind = MouseEventKind::Press;
    uint8_t button = 0;  // the button pressed or released (one bit); 0 for a drag or the wheel
    uint8_t buttons = 0; // the buttons held once it happened
    uint16_t row = 0;    // the cell, from the screen's top-left corner
    uint16_t column = 0;
    bool double_click = false; // a press of the button that pressed the same cell just before
};

// A press of the left button: what acts as a click everywhere.
constexpr bool is_click(const MouseEvent& event) {
    return event.kind == MouseEventKind::Press && event.button == mouse_left_button;
}

class MouseDriver {
  public:
    static constexpr int capacity = 16;
    // The longest time from one press to the next that makes the second a double click.
    static constexpr uint32_t double_click_ms = 500;

    // A report of the host becomes an event at the queue's tail; a drag right behind a drag takes
    // its place, as the pointer's newest place is all that counts. A move with no button held,
    // and a report that would overflow the queue, leave no event.
    void receive(const MouseReport& report);
    // Whether another report can be received.
    bool accepts() const { return m_count < capacity; }

    bool event_waiting() const { return m_count > 0; }
    // The oldest event, taken away.
    std::optional<MouseEvent> take_event();
    // Every event still queued is dropped (a reader that takes keys alone met them).
    void discard_events() { m_count = 0; }

    // Function 03h: the pointer's last cell and the buttons held.
    uint16_t row() const { return m_row; }
    uint16_t column() const { return m_column; }
    uint8_t buttons() const { return m_buttons; }

  private:
    void queue(const MouseEvent& event);

    std::array<MouseEvent, capacity> m_events{}; // a ring: m_count events from m_head on
    int m_head = 0;
    int m_count = 0;
    uint8_t m_buttons = 0; // held now
    uint16_t m_row = 0;
    uint16_t m_column = 0;
    // The last press, which a second one of the same button on the same cell soon after makes a
    // double click; a double click is never the first press of another.
    struct Press {
        uint8_t button = 0; // 0: none to pair with
        uint16_t row = 0;
        uint16_t column = 0;
        uint32_t time_ms = 0;
    };
    Press m_last_press;
};

} // namespace pc
