// The mouse in the text. A click puts the cursor on the character under it, in either window,
// which becomes the active one; a drag moves the cursor along, scrolling the text by a line when
// the pointer goes past the window's top or bottom row, and when it is let go marks what it went
// over: columns of one line as the words (as Alt+F10 on each end does), several lines as a block
// (as F10 on the first and the last). A double click marks the word under it. The wheel scrolls
// the window under the pointer by three lines, and a drag of the divider moves it (as F7 and F9
// do). Every place is found through the window records, never through fixed rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/mouse_driver.h"

namespace tarn {

struct TextEditor;

// What a press of the left button in the text began, for the drags and the release after it.
struct TextPress {
    enum class Kind : uint8_t {
        None,    // no press in the text is held
        Text,    // a press in a window: the cursor follows the drag
        Divider, // a press on the divider line: the divider follows the drag
    };
    Kind kind = Kind::None;
    uint64_t line_number = 0;  // the line pressed on, in the active text
    size_t column = 0;         // its text column
    bool moved = false;        // the drag left the cell pressed
    bool double_click = false; // the press was the second of a double click
};

// The text's answer to a mouse event of the main loop.
void text_mouse_event(TextEditor& ed, const pc::MouseEvent& event);

} // namespace tarn
