// The mouse in the widgets: where a mouse event lies (a rectangle, a popup, a letter of a
// question drawn by a descriptor) and the wait that a click ends as a key does. Every widget that
// waits for a key waits through the one wait of the PC that also wakes on the mouse
// (DosConsole::wait_for_key_or_mouse); these helpers say what the event means there.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/mouse_driver.h"

namespace tarn {

struct CoreEditor;
struct Descriptor;
struct Popup;

// Whether the event's cell lies in the rectangle, its edges included.
constexpr bool lies_in(const pc::MouseEvent& event, int top, int left, int bottom, int right) {
    return event.row >= top && event.row <= bottom && event.column >= left && event.column <= right;
}
bool lies_in(const pc::MouseEvent& event, const Popup& popup);

// Which of the count cells from (row, column) on is the event's, counted from 0: the cells run on
// from the last column of a row (of a screen of screen_columns) to the first of the next, as a
// long line of a prompt does. Nothing for a cell outside them.
std::optional<size_t> place_in_run(const pc::MouseEvent& event, uint8_t row, uint8_t column,
                                   size_t count, int screen_columns);
inline bool lies_in_run(const pc::MouseEvent& event, uint8_t row, uint8_t column, size_t count,
                        int screen_columns) {
    return place_in_run(event, row, column, count, screen_columns).has_value();
}

// A key waited for through the BIOS and taken, or a click: the mouse's other events are passed
// over. The key word, or nothing for a click. A tool whose page closes or turns at any key does
// so at a click too.
std::optional<uint16_t> read_key_or_click(CoreEditor& ed);

// The answer of a click on the letter Y or N of the "(Y/N)" of a question that the descriptor
// draws: true for Y, false for N, nothing for any other cell.
std::optional<bool> yes_no_clicked(const Descriptor& question, const pc::MouseEvent& event);

} // namespace tarn
