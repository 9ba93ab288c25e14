#include "pc/mouse_driver.h"

namespace pc {

namespace {

// The bit of a button, 0 for the wheel (and a release that names none).
uint8_t button_bit(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return mouse_left_button;
    case MouseButton::Right:
        return mouse_right_button;
    case MouseButton::Middle:
        return mouse_middle_button;
    case MouseButton::WheelUp:
    case MouseButton::WheelDown:
    case MouseButton::Unknown:
        break;
    }
    return 0;
}

} // namespace

void MouseDriver::receive(const MouseReport& report) {
    m_row = report.row;
    m_column = report.column;
    MouseEvent event;
    event.row = report.row;
    event.column = report.column;
    const uint8_t bit = button_bit(report.button);
    if (report.button == MouseButton::WheelUp || report.button == MouseButton::WheelDown) {
        if (report.action != MouseAction::Press) {
            return; // a wheel's "release" or "drag" means nothing
        }
        event.kind = report.button == MouseButton::WheelUp ? MouseEventKind::WheelUp
                                                           : MouseEventKind::WheelDown;
    } else if (report.action == MouseAction::Press) {
        event.kind = MouseEventKind::Press;
        event.button = bit;
        m_buttons |= bit;
        const Press& last = m_last_press;
        event.double_click = last.button == bit && last.row == report.row &&
                             last.column == report.column &&
                             report.time_ms - last.time_ms <= double_click_ms;
        m_last_press =
            event.double_click ? Press{} : Press{bit, report.row, report.column, report.time_ms};
    } else if (report.action == MouseAction::Release) {
        event.kind = MouseEventKind::Release;
        // A release that names no button lets go of every button held.
        event.button = bit != 0 ? bit : m_buttons;
        m_buttons = static_cast<uint8_t>(m_buttons & ~event.button);
    } else {
        if (m_buttons == 0 && bit == 0) {
            return; // the pointer went over the screen with no button held
        }
        event.kind = MouseEventKind::Drag;
        m_buttons |= bit; // a drag whose press was never seen still holds its button
    }
    event.buttons = m_buttons;
    queue(event);
}

void MouseDriver::queue(const MouseEvent& event) {
    if (m_count > 0 && event.kind == MouseEventKind::Drag) {
        MouseEvent& last = m_events[static_cast<size_t>((m_head + m_count - 1) % capacity)];
        if (last.kind == MouseEventKind::Drag) {
            last = event;
            return;
        }
    }
    if (m_count == capacity) {
        return;
    }
    m_events[static_cast<size_t>((m_head + m_count) % capacity)] = event;
    ++m_count;
}

std::optional<MouseEvent> MouseDriver::take_event() {
    if (m_count == 0) {
        return std::nullopt;
    }
    const MouseEvent event = m_events[static_cast<size_t>(m_head)];
    m_head = (m_head + 1) % capacity;
    --m_count;
    return event;
}

} // namespace pc
