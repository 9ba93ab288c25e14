#include "text/windows.h"

#include "core/screen_writer.h"
#include "text/cursor_movement.h"
#include "text/line_buffer.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_segment.h"
#include "text/text_window.h"

namespace tarn {

namespace {

// The divider line between the two windows, drawn at the divider row; code page 437 bytes
// (C4h is a horizontal line, 18h an up arrow, 19h a down arrow).
constexpr std::string_view divider_text =
    " \xC4\xC4 \x18 F7  \x19 F9 \xC4\xC4 Alt+F7 Change Window "
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 ";
static_assert(divider_text.size() == 80);
constexpr uint8_t divider_attribute = attribute::reverse;

// The rows of a window are 2 to 24; the divider leaves each window at least one of them.
constexpr uint8_t main_top_row = 2;
constexpr uint8_t lowest_main_bottom_row = 2;
constexpr uint8_t highest_main_bottom_row = 22;
constexpr uint8_t highest_secondary_top_row = 24;
constexpr uint8_t lowest_secondary_top_row = 4;
constexpr uint8_t first_divider_row = 13;
constexpr uint8_t last_window_row = 24;

// Makes the window named by the active window field current, the cursor on its top line in
// column 1, and redraws it with its fields of the status row.
void enter_window(TextEditor& ed) {
    cursor_to_top_of_window(ed);
    store_saved_cursor(ed, ed.window().top_row, 0);
    show_file_name(ed);
    show_file_size(ed);
}

void make_active(TextEditor& ed, Window which) {
    ed.windows.active_window = which;
    enter_window(ed);
}

// Moves the divider by one row (-1 up, +1 down): the main window's bottom row and the secondary
// window's top row move with it. The cursor ends on the top line of the window that was active.
void move_divider(TextEditor& ed, int step) {
    const Window was_active = ed.windows.active_window;
    if (was_active != Window::Main) {
        make_active(ed, Window::Main);
    }
    WindowState& main = ed.window(Window::Main);
    main.bottom_row = static_cast<uint8_t>(main.bottom_row + step);
    main.page_lines = static_cast<uint8_t>(main.page_lines + step);
    draw_window(ed);
    make_active(ed, Window::Secondary);
    WindowState& secondary = ed.window(Window::Secondary);
    secondary.top_row = static_cast<uint8_t>(secondary.top_row + step);
    secondary.page_lines = static_cast<uint8_t>(secondary.page_lines - step);
    draw_window(ed);
    if (was_active == Window::Secondary) {
        // The cursor stays on the secondary window's top line, which is now drawn on the new top
        // row.
        ed.pc.video.set_cursor(secondary.top_row, 0);
        store_saved_cursor(ed, secondary.top_row, 0);
    } else {
        make_active(ed, Window::Main);
    }
    ed.windows.divider_row = static_cast<uint8_t>(ed.windows.divider_row + step);
    draw_divider(ed);
}

// F7 (step -1) and F9 (step +1): the divider moves unless a window would lose its last row.
void divider_key(TextEditor& ed, int step) {
    static_cast<void>(commit_if_loaded(ed)); // a failed commit does not stop the move
    if (!ed.windows.secondary_open) {
        return;
    }
    const WindowState& window = ed.window();
    const bool at_limit =
        ed.windows.active_window == Window::Main
            ? window.bottom_row == (step < 0 ? lowest_main_bottom_row : highest_main_bottom_row)
            : window.top_row == (step < 0 ? lowest_secondary_top_row : highest_secondary_top_row);
    if (!at_limit) {
        move_divider(ed, step);
    }
}

} // namespace

void switch_window(TextEditor& ed) {
    enter_window(ed);
    // The block mark belongs to the window in which it was made.
    cancel_block_mark(ed);
}

void change_window(TextEditor& ed) {
    cancel_block_mark(ed);
    static_cast<void>(commit_if_loaded(ed)); // a failed commit does not stop the change
    if (ed.windows.active_window == Window::Secondary) {
        ed.windows.active_window = Window::Main;
        switch_window(ed);
    } else if (ed.windows.secondary_open) {
        ed.windows.active_window = Window::Secondary;
        switch_window(ed);
    }
}

void divider_up(TextEditor& ed) {
    divider_key(ed, -1);
}

void divider_down(TextEditor& ed) {
    divider_key(ed, +1);
}

void single_window_layout(TextEditor& ed) {
    Windows& windows = ed.windows;
    windows.secondary_open = false;
    const WindowState secondary_start = initial_secondary_state();
    WindowState& secondary = windows.window(Window::Secondary);
    secondary.change_flags = 0;
    secondary.top_row = secondary_start.top_row;
    secondary.page_lines = secondary_start.page_lines;
    windows.divider_row = first_divider_row;
    WindowState& window = ed.window();
    window.top_row = main_top_row;
    window.bottom_row = last_window_row;
    window.page_lines = last_window_row - main_top_row + 1;
    draw_window(ed);
    show_column(ed);
    show_file_name(ed);
    show_file_size(ed);
}

void draw_divider(TextEditor& ed) {
    draw_descriptor(ed, Descriptor{divider_attribute, ed.windows.divider_row, 0, divider_text});
}

void scroll_inactive_window(TextEditor& ed, int lines) {
    if (!ed.windows.secondary_open) {
        return;
    }
    // The text operations work on the active window's record: for the moment, that is the other.
    const Window active = ed.windows.active_window;
    ed.windows.active_window = other_window(active);
    WindowState& window = ed.window();
    for (int i = 0; i < lines; ++i) {
        const uint16_t next = next_line_start(ed, window.top_line_offset);
        if (next == window.top_line_offset) {
            break; // the end line is the last that can be the top line
        }
        window.top_line_offset = next;
        ++window.top_line_number;
    }
    for (int i = 0; i > lines && window.top_line_offset != 0; --i) {
        window.top_line_offset = prev_line_start(ed, window.top_line_offset);
        --window.top_line_number;
    }
    draw_window(ed);
    ed.windows.active_window = active;
}

} // namespace tarn
