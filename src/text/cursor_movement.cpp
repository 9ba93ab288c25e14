#include "text/cursor_movement.h"

#include "text/column_limits.h"
#include "text/line_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_lines.h"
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

// The character under the cursor in the line buffer.
Character character_at_cursor(const TextEditor& ed) {
    return ed.line_buffer.at(ed.cursor.column);
}

// The last non-blank position of the line in the buffer, or 0 when the line is blank.
size_t last_non_blank(const TextEditor& ed) {
    for (size_t k = ed.line_buffer.length(); k > 1; --k) {
        if (ed.line_buffer.at(k - 1) != ' ') {
            return k - 1;
        }
    }
    return 0;
}

// The character of the cursor line at a column, from the line buffer where the line is there.
Character character_of_cursor_line(const TextEditor& ed, size_t column) {
    if (ed.window().line_loaded) {
        return ed.line_buffer.at(column);
    }
    Character character = ' ';
    read_line(ed, ed.window().cursor_line_number, column, std::span<Character>(&character, 1));
    return character;
}

// Whether the cursor stands on the second column of a character two columns wide, which the
// cursor steps over.
bool on_second_column(const TextEditor& ed) {
    const size_t column = ed.cursor.column;
    return column > 0 && character_of_cursor_line(ed, column) == wide_filler &&
           wide_character(character_of_cursor_line(ed, column - 1));
}

void step_right(TextEditor& ed) {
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

void step_left(TextEditor& ed) {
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

} // namespace

void cursor_right(TextEditor& ed) {
    step_right(ed);
    if (on_second_column(ed)) {
        step_right(ed);
    }
}

void cursor_left(TextEditor& ed) {
    step_left(ed);
    if (on_second_column(ed)) {
        step_left(ed);
    }
}

void cursor_down(TextEditor& ed) {
    WindowState& window = ed.window();
    if (commit_if_loaded(ed)) {
        if (screen_row(ed) >= window.bottom_row) {
            scroll_down_one(ed);
        } else if (!on_end_line(ed) || commit_line(ed)) {
            ++window.cursor_line_number;
            ed.pc.video.set_cursor(static_cast<uint8_t>(screen_row(ed) + 1), screen_column(ed));
            fit_cursor_to_line(ed);
        }
    }
    show_file_size(ed);
    show_line_number(ed);
}

void cursor_up(TextEditor& ed) {
    WindowState& window = ed.window();
    if (!commit_before_leaving(ed)) {
        return;
    }
    if (screen_row(ed) <= window.top_row) {
        scroll_up_one(ed);
        return;
    }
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
    const size_t k = last_non_blank(ed);
    const size_t target = std::min(k + 1, last_cursor_column(ed));
    const uint16_t last_column = last_screen_column(window);
    if (k >= last_column) {
        window.horizontal_offset = target - last_column;
        ed.pc.video.set_cursor(screen_row(ed), last_column);
    } else {
        window.horizontal_offset = 0;
        ed.pc.video.set_cursor(screen_row(ed), target);
    }
    ed.cursor.column = screen_column(ed) + window.horizontal_offset;
    draw_window(ed);
    draw_cursor_line(ed);
    show_column(ed);
}

void page_down(TextEditor& ed) {
    WindowState& window = ed.window();
    if (!commit_if_loaded(ed)) {
        return;
    }
    // The top line moves down a page, stopping at the end line.
    window.top_line_number = std::min(window.top_line_number + window.page_lines,
                                      std::max(window.top_line_number, end_line_number(ed)));
    show_file_size(ed);
    cursor_to_top_of_window(ed);
}

void page_up(TextEditor& ed) {
    WindowState& window = ed.window();
    if (window.top_line_number == 1) {
        show_line_number(ed);
        return;
    }
    if (!commit_before_leaving(ed)) {
        return;
    }
    window.top_line_number -= std::min<uint64_t>(window.top_line_number - 1, window.page_lines);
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
    ++window.top_line_number;
    draw_window(ed);
    ++window.cursor_line_number;
    fit_cursor_to_line(ed);
    show_line_number(ed);
    show_file_size(ed);
}

void scroll_up_one(TextEditor& ed) {
    WindowState& window = ed.window();
    if (window.top_line_number == 1 || !commit_before_leaving(ed)) {
        return;
    }
    --window.top_line_number;
    draw_window(ed);
    --window.cursor_line_number;
    fit_cursor_to_line(ed);
    show_line_number(ed);
}

void goto_first_line(TextEditor& ed) {
    WindowState& window = ed.window();
    if (!commit_before_leaving(ed)) {
        return;
    }
    window.top_line_number = 1;
    cursor_to_top_of_window(ed);
}

void goto_last_line(TextEditor& ed) {
    WindowState& window = ed.window();
    if (!commit_before_leaving(ed)) {
        return;
    }
    // The last page lines lines of the text, the end line just below the window.
    const uint64_t end = end_line_number(ed);
    window.top_line_number = end - std::min<uint64_t>(end - 1, window.page_lines);
    cursor_to_top_of_window(ed);
}

void next_word(TextEditor& ed) {
    load_line(ed);
    const size_t last = last_non_blank(ed);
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
    const auto steps = static_cast<int>(size - ed.cursor.column % size);
    for (int i = 0; i < steps; ++i) {
        cursor_right(ed);
    }
}

void cursor_to_top_of_window(TextEditor& ed) {
    WindowState& window = ed.window();
    window.horizontal_offset = 0;
    draw_window(ed);
    window.cursor_line_number = window.top_line_number;
    ed.cursor.column = 0;
    ed.pc.video.set_cursor(window.top_row, 0);
    show_line_number(ed);
    show_column(ed);
}

} // namespace tarn
