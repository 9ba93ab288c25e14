// The window state: everything that tells one file window from the other, its file's name and
// the name the status row shows among them. The active window's record is the one every text
// operation works on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/startup_options.h"
#include "pc/file_identity.h"
#include "text/text_file_form.h"
#include "text/text_history.h"
#include "text/text_store.h"
#include "text/window_colours.h"

namespace tarn {

// Bits of the change flags.
inline constexpr uint8_t changed_since_save = 0x01; // changed since the last load or save
inline constexpr uint8_t holds_text = 0x02;         // loaded, saved or edited
inline constexpr uint8_t edited_flags = changed_since_save | holds_text;

// The version of its file that a window's text was last loaded from or saved as, and the name it
// had then, or that no file had the name then: a save under that name that finds another version
// there, or a file where there was none, asks first.
struct DiskVersion {
    bool known = false;
    std::string name;
    bool existed = false;      // a file had the name
    pc::FileIdentity identity; // its identity, when one did
};

// The two windows, by name.
enum class Window : uint8_t { Main, Secondary };
inline constexpr size_t window_count = 2;
inline constexpr std::array<Window, window_count> both_windows = {Window::Main, Window::Secondary};

constexpr size_t window_index(Window which) {
    return static_cast<size_t>(which);
}
constexpr Window other_window(Window which) {
    return which == Window::Main ? Window::Secondary : Window::Main;
}

// A display name: the last part of a window's file name as the status row shows it, up to 12
// characters padded with blanks, and a zero byte.
inline constexpr size_t display_name_cells = 12;
using DisplayName = std::array<char, display_name_cells + 1>;

constexpr DisplayName blank_display_name() {
    DisplayName name{};
    name.fill(' ');
    name[display_name_cells] = 0;
    return name;
}

// The rows below the menu bar and the status row belong to the windows, from this one to the
// screen's last.
inline constexpr uint8_t first_window_row = 2;

// The divider's row when a screen of this many rows is split: the windows share the rows in
// halves (13 on the 80 x 25 screen, the main window on rows 2 to 12, the secondary on 14 to 24).
constexpr uint8_t first_divider_row(int screen_rows) {
    return static_cast<uint8_t>(first_window_row + (screen_rows - 3) / 2);
}

// Where a window's text lives: nowhere yet (or while a program of the Run menu runs), in a text
// segment of 64 KB at most obtained from DOS, or in extended memory.
enum class TextMemory : uint8_t { None, Segment, Extended };

// A window's lines are numbered from 1; the line after the last one, the end line, is where the
// text can grow, and it is part of the text only once something is written there. The cursor line
// and the top line are given by their numbers.
struct WindowState {
    WindowState() = default;
    WindowState(WindowState&&) = default;
    WindowState& operator=(WindowState&&) = default;

    TextStore text;      // the window's lines
    TextHistory history; // their changes, for undo and redo
    TextMemory memory = TextMemory::None;
    uint16_t text_segment = 0;       // the DOS block of a text segment; 0 while it has none
    uint16_t text_limit = 0;         // highest usable offset of the text segment
    uint8_t top_row = 2;             // first screen row of the window
    uint8_t bottom_row = 24;         // last screen row of the window
    uint8_t page_lines = 23;         // bottom row - top row + 1
    uint16_t columns = 80;           // screen columns of the window, from column 0
    size_t horizontal_offset = 0;    // text columns hidden left of the window
    uint64_t cursor_line_number = 1; // the cursor line
    uint64_t top_line_number = 1;    // the first line shown
    uint8_t change_flags = 0;
    bool line_loaded = false;               // the cursor line is in the line buffer
    TextFileForm file_form = new_text_form; // what its file holds beside its lines
    DiskVersion on_disk;                    // the file's version as last loaded or saved
    FileName file_name = blank_file_name(); // the name it is loaded from and saved as
    std::string long_name; // a name the record cannot hold, whole (see window_file_name.h)
    DisplayName display_name = blank_display_name(); // that name on the status row
    WindowColours colours; // the language of the text and the lexer's states at its lines
};

// The secondary window's rows before its first split, below the divider of the first split.
inline WindowState initial_secondary_state(int screen_rows = 25) {
    WindowState state;
    state.top_row = static_cast<uint8_t>(first_divider_row(screen_rows) + 1);
    state.bottom_row = static_cast<uint8_t>(screen_rows - 1);
    state.page_lines = static_cast<uint8_t>(state.bottom_row - state.top_row + 1);
    return state;
}

// The records of the two windows, reached by name, and which of them is active: every text
// operation works on the active window's record.
struct Windows {
    std::array<WindowState, window_count> records = {WindowState{}, initial_secondary_state()};
    Window active_window = Window::Main;
    bool secondary_open = false; // a secondary file is open
    uint8_t divider_row = 13;    // screen row of the line between the two windows
    // The divider's share, which a resize keeps: the main window's rows out of the rows the two
    // windows share (all the windows' rows but the divider's), as the split or the last move of
    // the divider left them.
    uint8_t share_main_rows = 11;
    uint8_t share_rows = 22;

    WindowState& window(Window which) { return records[window_index(which)]; }
    const WindowState& window(Window which) const { return records[window_index(which)]; }
    WindowState& active() { return window(active_window); }
    const WindowState& active() const { return window(active_window); }
};

} // namespace tarn
