#include "text/text_mouse.h"

#include <algorithm>
#include <optional>

#include "text/blocks.h"
#include "text/column_limits.h"
#include "text/cursor_movement.h"
#include "text/line_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_lines.h"
#include "text/windows.h"
#include "text/words.h"

namespace tarn {

namespace {

// How far one notch of the wheel scrolls.
constexpr int wheel_lines = 3;

// The window that shows the screen row and column; nothing off the windows (the divider among
// them).
std::optional<Window> window_at(const TextEditor& ed, const pc::MouseEvent& event) {
    for (const Window which : both_windows) {
        if (which == Window::Secondary && !ed.windows.secondary_open) {
            continue;
        }
        const WindowState& window = ed.window(which);
        if (event.row >= window.top_row && event.row <= window.bottom_row &&
            event.column <= last_screen_column(window)) {
            return which;
        }
    }
    return std::nullopt;
}

bool on_divider(const TextEditor& ed, const pc::MouseEvent& event) {
    return ed.windows.secondary_open && event.row == ed.windows.divider_row &&
           event.column <= last_screen_column(ed.window());
}

// The cursor to the character shown on the row and column of the active window; below the end of
// the text, to the end line.
void cursor_to_cell(TextEditor& ed, uint8_t row, uint16_t column) {
    // A failed commit does not keep the cursor, unless the line stays in the line buffer.
    if (!commit_before_leaving(ed)) {
        return;
    }
    WindowState& window = ed.window();
    const uint64_t rows = std::min<uint64_t>(
        row - window.top_row,
        end_line_number(ed) - std::min(end_line_number(ed), window.top_line_number));
    window.cursor_line_number = window.top_line_number + rows;
    ed.cursor.column = window.horizontal_offset + column;
    ed.pc.video.set_cursor(static_cast<uint8_t>(window.top_row + rows), column);
    fit_cursor_to_line(ed);
    show_line_number(ed);
    show_column(ed);
}

void press(TextEditor& ed, const pc::MouseEvent& event) {
    TextPress& pressed = ed.text_press;
    pressed = TextPress{};
    if (on_divider(ed, event)) {
        pressed.kind = TextPress::Kind::Divider;
        return;
    }
    const std::optional<Window> which = window_at(ed, event);
    if (!which) {
        return;
    }
    make_window_active(ed, *which);
    cursor_to_cell(ed, static_cast<uint8_t>(event.row), event.column);
    pressed.kind = TextPress::Kind::Text;
    pressed.line_number = ed.window().cursor_line_number;
    pressed.column = ed.cursor.column;
    pressed.double_click = event.double_click;
}

// The cursor follows the pointer inside the window pressed in; past its top or bottom row the
// text scrolls by a line, never beyond its end line.
void drag_cursor(TextEditor& ed, const pc::MouseEvent& event) {
    const WindowState& window = ed.window();
    const auto row =
        static_cast<uint8_t>(std::clamp<int>(event.row, window.top_row, window.bottom_row));
    const auto column =
        static_cast<uint16_t>(std::min<int>(event.column, last_screen_column(window)));
    cursor_to_cell(ed, row, column);
    if (event.row < window.top_row) {
        scroll_up_one(ed);
    } else if (event.row > window.bottom_row && !on_end_line(ed)) {
        scroll_down_one(ed);
    }
    TextPress& pressed = ed.text_press;
    pressed.moved |=
        ed.window().cursor_line_number != pressed.line_number || ed.cursor.column != pressed.column;
}

// The divider follows the pointer a row at a time, as far as each window keeps a row.
void drag_divider(TextEditor& ed, const pc::MouseEvent& event) {
    for (;;) {
        const uint8_t before = ed.windows.divider_row;
        if (event.row < before) {
            divider_up(ed);
        } else if (event.row > before) {
            divider_down(ed);
        }
        if (ed.windows.divider_row == before) {
            return;
        }
    }
}

// The release of a press in a window: what the drag went over is marked.
void release(TextEditor& ed) {
    const TextPress pressed = ed.text_press;
    ed.text_press = TextPress{};
    if (pressed.kind != TextPress::Kind::Text) {
        return;
    }
    if (pressed.double_click && !pressed.moved) {
        mark_word_at_cursor(ed);
        return;
    }
    if (!pressed.moved) {
        return;
    }
    const uint64_t line = ed.window().cursor_line_number;
    if (line == pressed.line_number) {
        mark_columns(ed, std::min(pressed.column, ed.cursor.column),
                     std::max(pressed.column, ed.cursor.column));
    } else {
        mark_lines(ed, std::min(line, pressed.line_number), std::max(line, pressed.line_number));
    }
}

void wheel(TextEditor& ed, const pc::MouseEvent& event, int direction) {
    const std::optional<Window> which = window_at(ed, event);
    if (!which) {
        return;
    }
    if (*which != ed.windows.active_window) {
        scroll_inactive_window(ed, direction * wheel_lines);
        return;
    }
    // The cursor line moves with the window, as with Ctrl+PgDn and Ctrl+PgUp, but the wheel adds
    // no line at the end of the text.
    for (int i = 0; i < wheel_lines; ++i) {
        if (direction > 0) {
            if (on_end_line(ed)) {
                return;
            }
            scroll_down_one(ed);
        } else {
            if (ed.window().top_line_number == 1) {
                return;
            }
            scroll_up_one(ed);
        }
    }
}

} // namespace

void text_mouse_event(TextEditor& ed, const pc::MouseEvent& event) {
    switch (event.kind) {
    case pc::MouseEventKind::Press:
        if (event.button == pc::mouse_left_button) {
            press(ed, event);
        }
        return;
    case pc::MouseEventKind::Drag:
        if (!(event.buttons & pc::mouse_left_button)) {
            return;
        }
        if (ed.text_press.kind == TextPress::Kind::Text) {
            drag_cursor(ed, event);
        } else if (ed.text_press.kind == TextPress::Kind::Divider) {
            drag_divider(ed, event);
        }
        return;
    case pc::MouseEventKind::Release:
        if (event.button & pc::mouse_left_button) {
            release(ed);
        }
        return;
    case pc::MouseEventKind::WheelUp:
        wheel(ed, event, -1);
        return;
    case pc::MouseEventKind::WheelDown:
        wheel(ed, event, +1);
        return;
    }
}

} // namespace tarn
