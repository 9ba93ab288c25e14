#include "text/windows.h"

#include <algorithm>

#include "core/screen_writer.h"
#include "text/column_limits.h"
#include "text/cursor_movement.h"
#include "text/line_buffer.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_lines.h"
#include "text/text_window.h"

namespace tarn {

namespace {

// The divider line between the two windows, drawn at the divider row; code page 437 bytes
// (C4h is a horizontal line, 18h an up arrow, 19h a down arrow). On a screen wider than 80
// columns its line goes on to the last column but one.
constexpr std::string_view divider_text =
    " \xC4\xC4 \x18 F7  \x19 F9 \xC4\xC4 Alt+F7 Change Window "
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 ";
static_assert(divider_text.size() == 80);
constexpr uint8_t divider_attribute = attribute::reverse;
constexpr uint8_t divider_line_character = 0xC4;

// The windows take the rows from row 2 to the screen's last; the divider leaves each window at
// least one of them.
constexpr uint8_t main_top_row = first_window_row;
constexpr uint8_t lowest_main_bottom_row = main_top_row;
constexpr uint8_t lowest_secondary_top_row = main_top_row + 2;

uint8_t last_window_row(const TextEditor& ed) {
    return static_cast<uint8_t>(ed.pc.video.rows() - 1);
}
uint8_t highest_main_bottom_row(const TextEditor& ed) {
    return static_cast<uint8_t>(last_window_row(ed) - 2);
}
// The rows the two windows share: all the windows' rows but the divider's.
uint8_t shared_rows(const TextEditor& ed) {
    return static_cast<uint8_t>(last_window_row(ed) - main_top_row);
}

void set_rows(WindowState& window, int top, int bottom) {
    window.top_row = static_cast<uint8_t>(top);
    window.bottom_row = static_cast<uint8_t>(bottom);
    window.page_lines = static_cast<uint8_t>(bottom - top + 1);
}

// Runs the work on the window's text and record as if it were the active one; nothing is
// switched, committed or drawn on the way.
template <typename Work> void as_if_active(TextEditor& ed, Window which, Work work) {
    const Window active = ed.windows.active_window;
    ed.windows.active_window = which;
    work();
    ed.windows.active_window = active;
}

// Moves the active window's top line down until its cursor line lies within its rows.
void bring_cursor_line_into_rows(TextEditor& ed) {
    WindowState& window = ed.window();
    if (window.cursor_line_number - window.top_line_number >= window.page_lines) {
        window.top_line_number = window.cursor_line_number - (window.page_lines - 1);
    }
}

// The active window's horizontal offset that keeps the cursor column in view and hides no more of
// its line than it did, or than showing the line's end in the last column needs; the screen
// cursor on the cursor's place.
void place_cursor_in_window(TextEditor& ed) {
    WindowState& window = ed.window();
    const size_t column = ed.cursor.column;
    const size_t last = last_screen_column(window);
    const size_t least = column > last ? column - last : 0;
    const size_t line_length = cursor_line_length(ed);
    const size_t most = std::max(least, line_length > last ? line_length - last : 0);
    window.horizontal_offset = std::clamp(window.horizontal_offset, least, most);
    const uint64_t row = window.top_row + (window.cursor_line_number - window.top_line_number);
    ed.pc.video.set_cursor(static_cast<uint8_t>(row),
                           static_cast<uint16_t>(column - window.horizontal_offset));
}

// The divider's share as the divider stands now.
void note_divider_share(TextEditor& ed) {
    ed.windows.share_main_rows = ed.window(Window::Main).page_lines;
    ed.windows.share_rows = shared_rows(ed);
}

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
    note_divider_share(ed);
    draw_divider(ed);
}

// F7 (step -1) and F9 (step +1): the divider moves unless a window would lose its last row.
void divider_key(TextEditor& ed, int step) {
    // A failed commit does not stop the move, unless the line stays in the buffer.
    if (!commit_before_leaving(ed) || !ed.windows.secondary_open) {
        return;
    }
    const WindowState& window = ed.window();
    const bool at_limit =
        ed.windows.active_window == Window::Main
            ? window.bottom_row == (step < 0 ? lowest_main_bottom_row : highest_main_bottom_row(ed))
            : window.top_row == (step < 0 ? lowest_secondary_top_row : last_window_row(ed));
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
    // A failed commit does not stop the change, unless the line stays in the buffer.
    if (!commit_before_leaving(ed)) {
        return;
    }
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

void split_windows(TextEditor& ed) {
    WindowState& main = ed.window(Window::Main);
    set_rows(main, main_top_row, ed.windows.divider_row - 1);
    note_divider_share(ed);
}

void single_window_layout(TextEditor& ed) {
    Windows& windows = ed.windows;
    windows.secondary_open = false;
    const WindowState secondary_start = initial_secondary_state(ed.pc.video.rows());
    WindowState& secondary = windows.window(Window::Secondary);
    secondary.change_flags = 0;
    secondary.top_row = secondary_start.top_row;
    secondary.page_lines = secondary_start.page_lines;
    windows.divider_row = first_divider_row(ed.pc.video.rows());
    set_rows(ed.window(), main_top_row, last_window_row(ed));
    draw_window(ed);
    show_column(ed);
    show_file_name(ed);
    show_file_size(ed);
}

void lay_out_windows(TextEditor& ed) {
    Windows& windows = ed.windows;
    WindowState& main = windows.window(Window::Main);
    WindowState& secondary = windows.window(Window::Secondary);
    const int rows = ed.pc.video.rows();
    const auto columns = static_cast<uint16_t>(ed.pc.video.columns());
    main.columns = columns;
    secondary.columns = columns;
    if (windows.secondary_open) {
        // The share's main rows scaled to the rows shared now, rounded to the nearest.
        const int shared = shared_rows(ed);
        const int scaled =
            (windows.share_main_rows * shared * 2 + windows.share_rows) / (windows.share_rows * 2);
        const int main_rows = std::clamp(scaled, 1, shared - 1);
        windows.divider_row = static_cast<uint8_t>(main_top_row + main_rows);
        set_rows(main, main_top_row, windows.divider_row - 1);
        set_rows(secondary, windows.divider_row + 1, last_window_row(ed));
    } else {
        const WindowState start = initial_secondary_state(rows);
        set_rows(secondary, start.top_row, start.bottom_row);
        windows.divider_row = first_divider_row(rows);
        set_rows(main, main_top_row, last_window_row(ed));
    }
    for (const Window which : both_windows) {
        as_if_active(ed, which, [&] { bring_cursor_line_into_rows(ed); });
    }
    place_cursor_in_window(ed);
}

void draw_other_window(TextEditor& ed) {
    as_if_active(ed, other_window(ed.windows.active_window), [&] { draw_window(ed); });
}

void draw_divider(TextEditor& ed) {
    const uint8_t row = ed.windows.divider_row;
    draw_descriptor(ed, Descriptor{divider_attribute, row, 0, divider_text});
    const int last = ed.pc.video.columns() - 1;
    for (int column = static_cast<int>(divider_text.size()) - 1; column < last; ++column) {
        write_cell(ed, ed.pc.video.cell_offset(row, column), divider_line_character,
                   divider_attribute);
    }
    if (last >= static_cast<int>(divider_text.size())) {
        write_cell(ed, ed.pc.video.cell_offset(row, last), ' ', divider_attribute);
    }
}

void scroll_inactive_window(TextEditor& ed, int lines) {
    if (!ed.windows.secondary_open) {
        return;
    }
    // The text operations work on the active window's record: for the moment, that is the other.
    const Window active = ed.windows.active_window;
    ed.windows.active_window = other_window(active);
    WindowState& window = ed.window();
    // The end line is the last that can be the top line.
    if (lines > 0) {
        window.top_line_number = std::min(window.top_line_number + static_cast<uint64_t>(lines),
                                          std::max(window.top_line_number, end_line_number(ed)));
    } else {
        window.top_line_number -=
            std::min(window.top_line_number - 1, static_cast<uint64_t>(-int64_t{lines}));
    }
    draw_window(ed);
    ed.windows.active_window = active;
}

} // namespace tarn
