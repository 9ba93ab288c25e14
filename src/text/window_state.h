// The window state: everything that tells one file window from the other. The active window's
// record is the one every text operation works on; the other window waits in its slot until the
// windows are switched.
#pragma once

#include <cstdint>

#include "core/startup_options.h"
#include "pc/file_replacement.h"
#include "text/text_file_form.h"

namespace tarn {

// Bits of the change flags.
inline constexpr uint8_t changed_since_save = 0x01; // changed since the last load or save
inline constexpr uint8_t holds_text = 0x02;         // loaded, saved or edited
inline constexpr uint8_t edited_flags = changed_since_save | holds_text;

// The version of its file that a window's text was last loaded from or saved as, and the name it
// had then: a save under that name that finds another version there asks first.
struct DiskVersion {
    bool known = false;
    FileName name = blank_file_name();
    pc::FileIdentity identity;
};

struct WindowState {
    uint16_t top_line_offset = 0;   // offset of the first line shown
    uint16_t text_segment = 0;      // the window's text segment; 0 while it has none
    uint16_t end_offset = 0;        // offset of the end-of-text byte
    uint8_t top_row = 2;            // first screen row of the window
    uint8_t bottom_row = 24;        // last screen row of the window
    uint8_t page_lines = 23;        // bottom row - top row + 1
    uint16_t horizontal_offset = 0; // text columns hidden left of the window
    uint16_t cursor_line_number = 1;
    uint16_t top_line_number = 1;
    uint16_t text_limit = 0; // highest usable offset of the text segment
    uint8_t change_flags = 0;
    uint8_t line_loaded = 0;                // the cursor line is in the line buffer
    TextFileForm file_form = new_text_form; // how the text is kept in its file
    DiskVersion on_disk;                    // the file's version as last loaded or saved
};

inline constexpr uint8_t main_window = 1;
inline constexpr uint8_t secondary_window = 2;

inline WindowState initial_secondary_state() {
    WindowState state;
    state.top_row = 14;
    state.bottom_row = 24;
    state.page_lines = 11;
    return state;
}

// The active record and the two slots. The slot of the active window is out of date until the
// windows are switched; the other slot holds the inactive window.
struct Windows {
    WindowState active;
    WindowState main_slot;
    WindowState secondary_slot = initial_secondary_state();
    uint8_t active_window = main_window; // 1 main, 2 secondary
    uint8_t secondary_open = 0;          // 1 while a secondary file is open
    uint8_t divider_row = 13;            // screen row of the line between the two windows

    // The record of a window as it stands now: the active copy for the active window.
    WindowState& window(uint8_t which) {
        if (which == active_window) {
            return active;
        }
        return which == main_window ? main_slot : secondary_slot;
    }
};

} // namespace tarn
