#include "text/cursor_movement.h"

#include "text/column_limits.h"
#include "text/line_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_segment.h"
#include "text/text_window.h"
#include "text/words.h"

namespace tarn {

namespace {

uint8_t screen_row(const TextEditor& ed) {
    return ed.pc.video.cursor_row();
}
uint16_t screen_column(const TextEditor& ed) {
    return ed.pc.video.cursor_column();
}

bool on_end_line(const TextEditor& ed) {
    return text_bytes(ed)[ed.cursor.line_start] == end_of_text;
}

// The character under the cursor in the line buffer.
uint8_t character_at_cursor(const TextEditor& ed) {
    return ed.line_buffer.positions[ed.cursor.column];
}

// The last non-blank position of the line in the buffer, or 0 when the line is blank.
uint16_t last_non_blank(const TextEditor& ed) {
    for (int k = ed.line_buffer.length - 1; k > 0; --k) {
        if (ed.line_buffer.positions[k] != ' ') {
            return static_cast<uint16_t>(k);
        }
    }
    return 0;
}

} // namespace

void cursor_right(TextEditor& ed) {
    WindowState& window = ed.window();
    if (!cursor_can_move_right(ed)) {
        // At the line's last column nothing moves.
    } else if (screen_column(ed) < last_screen_column(window)) {
        ed.pc.video.set_cursor(screen_row(ed), static_cast<uint16_t>(screen_column(ed) + 1));
        ++ed.cursor.column;
    } else {
        ++window.horizontal_offset;
        draw_window(ed);
        draw_cursor_line(ed);
        ++ed.cursor.column;
    }
    show_column(ed);
}

void cursor_left(TextEditor& ed) {
    WindowState& window = ed.window();
    if (screen_column(ed) > 0) {
        ed.pc.video.set_cursor(screen_row(ed), static_cast<uint16_t>(screen_column(ed) - 1));
        --ed.cursor.column;
    } else if (window.horizontal_offset > 0) {
        --window.horizontal_offset;
        draw_window(ed);
        draw_cursor_line(ed);
        --ed.cursor.column;
    }
    show_column(ed);
}

void cursor_down(TextEditor& ed) {
    WindowState& window = ed.window();
    if (commit_if_loaded(ed)) {
        if (screen_row(ed) >= window.bottom_row) {
            scroll_down_one(ed);
        } else if (!on_end_line(ed) || commit_line(ed)) {
            ++window.cursor_line_number;
            ed.pc.video.set_cursor(static_cast<uint8_t>(screen_row(ed) + 1), screen_column(ed));
            ed.cursor.line_start = next_line_start(ed, ed.cursor.line_start);
            fit_cursor_to_line(ed);
        }
    }
    show_file_size(ed);
    show_line_number(ed);
}

void cursor_up(TextEditor& ed) {
    WindowState& window = ed.window();
    commit_if_loaded(ed);
    if (screen_row(ed) <= window.top_row) {
        scroll_up_one(ed);
        return;
    }
    ed.cursor.line_start = prev_line_start(ed, ed.cursor.line_start);
    ed.pc.video.set_cursor(static_cast<uint8_t>(screen_row(ed) - 1), screen_column(ed));
    if (window.cursor_line_number > 1) {
        --window.cursor_line_number;
    }
    fit_cursor_to_line(ed);
    show_line_number(ed);
}

void cursor_home(TextEditor& ed) {
    WindowState& window = ed.window();
    ed.pc.video.set_cursor(screen_row(ed), 0);
    if (window.horizontal_offset != 0) {
        window.horizontal_offset = 0;
        draw_window(ed);
        draw_cursor_line(ed);
    }
    show_column(ed);
    ed.cursor.column = 0;
}

void cursor_end(TextEditor& ed) {
    WindowState& window = ed.window();
    load_line(ed);
    // Just after the last character, or on it when the line allows no column further right.
    const uint16_t k = last_non_blank(ed);
    const uint16_t target =
        std::min<uint16_t>(static_cast<uint16_t>(k + 1), last_cursor_column(ed));
    const uint16_t last_column = last_screen_column(window);
    if (k >= last_column) {
        window.horizontal_offset = static_cast<uint16_t>(target - last_column);
        ed.pc.video.set_cursor(screen_row(ed), last_column);
    } else {
        window.horizontal_offset = 0;
        ed.pc.video.set_cursor(screen_row(ed), target);
    }
    ed.cursor.column = static_cast<uint16_t>(screen_column(ed) + window.horizontal_offset);
    draw_window(ed);
    draw_cursor_line(ed);
    show_column(ed);
}

void page_down(TextEditor& ed) {
    WindowState& window = ed.window();
    if (!commit_if_loaded(ed)) {
        return;
    }
    for (int i = 0; i < window.page_lines; ++i) {
        const uint16_t next = next_line_start(ed, window.top_line_offset);
        if (next == window.top_line_offset) {
            break;
        }
        window.top_line_offset = next;
        ++window.top_line_number;
    }
    show_file_size(ed);
    cursor_to_top_of_window(ed);
}

void page_up(TextEditor& ed) {
    WindowState& window = ed.window();
    if (window.top_line_offset == 0) {
        show_line_number(ed);
        return;
    }
    commit_if_loaded(ed);
    window.top_line_number =
        static_cast<uint16_t>(std::max<int>(1, window.top_line_number - window.page_lines));
    for (int i = 0; i < window.page_lines && window.top_line_offset != 0; ++i) {
        window.top_line_offset = prev_line_start(ed, window.top_line_offset);
    }
    cursor_to_top_of_window(ed);
}

void scroll_down_one(TextEditor& ed) {
    WindowState& window = ed.window();
    if (!commit_if_loaded(ed)) {
        return;
    }
    // On the end line the cursor line becomes an empty line of the text first. When there is no
    // room for it the cursor line cannot move down, and nor may the top line: the window would
    // show the end line on the row above the cursor.
    if (on_end_line(ed) && !commit_line(ed)) {
        show_line_number(ed);
        show_file_size(ed);
        return;
    }
    window.top_line_offset = next_line_start(ed, window.top_line_offset);
    draw_window(ed);
    ed.cursor.line_start = next_line_start(ed, ed.cursor.line_start);
    ++window.cursor_line_number;
    ++window.top_line_number;
    fit_cursor_to_line(ed);
    show_line_number(ed);
    show_file_size(ed);
}

void scroll_up_one(TextEditor& ed) {
    WindowState& window = ed.window();
    if (window.top_line_offset == 0) {
        return;
    }
    commit_if_loaded(ed);
    window.top_line_offset = prev_line_start(ed, window.top_line_offset);
    draw_window(ed);
    ed.cursor.line_start = prev_line_start(ed, ed.cursor.line_start);
    --window.top_line_number;
    --window.cursor_line_number;
    fit_cursor_to_line(ed);
    show_line_number(ed);
}

void goto_first_line(TextEditor& ed) {
    WindowState& window = ed.window();
    commit_if_loaded(ed);
    window.top_line_offset = 0;
    window.top_line_number = 1;
    cursor_to_top_of_window(ed);
}

void goto_last_line(TextEditor& ed) {
    WindowState& window = ed.window();
    commit_if_loaded(ed);
    recompute_end(ed);
    uint16_t top = window.end_offset;
    for (int i = 0; i < window.page_lines; ++i) {
        top = prev_line_start(ed, top);
    }
    uint16_t number = 1;
    for (uint16_t pos = 0; pos < top;) {
        const uint16_t next = next_line_start(ed, pos);
        if (next == pos) {
            break;
        }
        pos = next;
        ++number;
    }
    window.top_line_offset = top;
    window.top_line_number = number;
    cursor_to_top_of_window(ed);
}

void next_word(TextEditor& ed) {
    load_line(ed);
    const uint16_t last = last_non_blank(ed);
    if (ed.cursor.column >= last) {
        return;
    }
    if (character_at_cursor(ed) == ' ') {
        while (character_at_cursor(ed) == ' ') {
            cursor_right(ed);
        }
        return;
    }
    while (!is_word_separator(character_at_cursor(ed)) && ed.cursor.column < last) {
        cursor_right(ed);
    }
    if (ed.cursor.column >= last) {
        return; // at the last character of the line, a comma there included
    }
    cursor_right(ed);
    while (character_at_cursor(ed) == ' ' && ed.cursor.column < last) {
        cursor_right(ed);
    }
}

void previous_word(TextEditor& ed) {
    load_line(ed);
    if (ed.cursor.column == 0) {
        return;
    }
    for (;;) {
        if (ed.cursor.column == 0) {
            return;
        }
        cursor_left(ed);
        if (!is_word_separator(character_at_cursor(ed))) {
            break;
        }
    }
    for (;;) {
        if (ed.cursor.column == 0) {
            return;
        }
        if (is_word_separator(character_at_cursor(ed))) {
            cursor_right(ed);
            return;
        }
        cursor_left(ed);
    }
}

void tab_right(TextEditor& ed) {
    const uint8_t size = ed.tab_size();
    const int steps = size - ed.cursor.column % size;
    for (int i = 0; i < steps; ++i) {
        cursor_right(ed);
    }
}

void cursor_to_top_of_window(TextEditor& ed) {
    WindowState& window = ed.window();
    window.horizontal_offset = 0;
    draw_window(ed);
    ed.cursor.line_start = window.top_line_offset;
    window.cursor_line_number = window.top_line_number;
    ed.cursor.column = 0;
    ed.pc.video.set_cursor(window.top_row, 0);
    show_line_number(ed);
    show_column(ed);
}

} // namespace tarn
