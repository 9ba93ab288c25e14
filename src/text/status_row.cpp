#include "text/status_row.h"

#include <algorithm>
#include <string>

#include "core/screen_writer.h"
#include "pc/dos_path.h"
#include "text/text_editor.h"
#include "text/text_memory.h"
#include "text/window_file_name.h"

namespace tarn {

namespace {

constexpr uint8_t clock_column = 9;
constexpr uint8_t file_size_column = 27;
constexpr uint8_t file_size_last = 32;
// A long size runs on into the blank column 33 before "Edit File:"; a line number keeps the
// field's last column blank, so that it never runs into the column that follows.
constexpr size_t file_size_room = 7;
constexpr size_t line_room = 6;
constexpr uint8_t edit_file_column = 46;
constexpr uint8_t line_column = 68;
constexpr uint8_t line_last = 74;
constexpr uint8_t cursor_column_column = 75;
constexpr uint8_t cursor_column_last = 79;

// The digits of a number, with "," between thousands when groups.
std::string digits_of(uint64_t value, bool groups) {
    char digits[32];
    size_t count = 0;
    int in_group = 0;
    do {
        if (in_group == 3 && groups) {
            digits[count++] = ',';
            in_group = 0;
        }
        digits[count++] = static_cast<char>('0' + value % 10);
        ++in_group;
        value /= 10;
    } while (value != 0);
    std::reverse(digits, digits + count);
    return std::string(digits, count);
}

} // namespace

std::string status_number(uint64_t value, size_t width, bool groups) {
    std::string text = digits_of(value, groups);
    if (text.size() <= width) {
        return text;
    }
    text = digits_of(value, false);
    for (const char unit : {'K', 'M', 'G', 'T'}) {
        if (text.size() <= width) {
            break;
        }
        value /= 1000;
        text = digits_of(value, false) + unit;
    }
    return text;
}

namespace {

// Clears a numeric field's columns, writes the value into its text and draws it. The value
// takes at most room characters: fewer than the field has keeps a blank before the next field,
// more runs on into the blank columns after it (up to room_last), and wide says whether the last
// value did.
template <size_t N>
void show_number(TextEditor& ed, std::array<char, N>& field, uint64_t value, uint8_t first,
                 uint8_t last, bool groups, size_t room, bool* wide = nullptr) {
    const size_t width = N - 1;
    const std::string text = status_number(value, room, groups);
    const bool runs_on = text.size() > width;
    const bool was_wide = wide != nullptr && *wide;
    const auto room_last = static_cast<uint8_t>(first + room - 1);
    ed.pc.video.scroll_up(0, ed.display.attribute(status_attribute), status_row_number, first,
                          status_row_number, runs_on || was_wide ? room_last : last);
    if (wide != nullptr) {
        *wide = runs_on;
    }
    if (runs_on) {
        draw_descriptor(
            ed, Descriptor{attribute::reverse, status_row_number, first, text, ColourSet::Normal});
        return;
    }
    std::fill(field.begin(), field.begin() + static_cast<ptrdiff_t>(width), ' ');
    std::copy(text.begin(), text.end(), field.begin());
    draw_descriptor(ed, Descriptor{attribute::reverse,
                                   status_row_number,
                                   first,
                                   {field.data(), width},
                                   ColourSet::Normal});
}

void put_two_digits(char* out, uint8_t value) {
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
}

void draw_indicator(TextEditor& ed, uint8_t column, bool on, char letter) {
    const char text[2] = {on ? letter : ' ', 0};
    const uint8_t attribute = on ? attribute::bright : ed.display.attribute(status_attribute);
    draw_descriptor(ed, Descriptor{attribute, status_row_number, column, {text, 1}});
}

} // namespace

void update_lock_indicators(TextEditor& ed) {
    const uint8_t flags = ed.pc.keyboard.shift_flags();
    if (flags == ed.status.shown_lock_flags) {
        return;
    }
    ed.status.shown_lock_flags = flags;
    draw_indicator(ed, 1, flags & pc::shift_caps_lock, 'C');
    draw_indicator(ed, 2, flags & pc::shift_num_lock, 'N');
}

void show_insert_indicator(TextEditor& ed) {
    const bool on = ed.line_buffer.insert_mode;
    const char text[2] = {on ? 'I' : ' ', 0};
    draw_descriptor(
        ed, Descriptor{on ? uint8_t{attribute::bright} : ed.display.attribute(status_attribute),
                       status_row_number,
                       0,
                       {text, 1}});
}

void show_clock(TextEditor& ed) {
    const pc::LocalTime now = ed.pc.time();
    const uint16_t shown = static_cast<uint16_t>(now.hours << 8 | now.minutes);
    if (shown == ed.status.last_shown_time) {
        return;
    }
    ed.status.last_shown_time = shown;
    auto& text = ed.status.clock_text;
    put_two_digits(&text[0], now.hours);
    text[2] = ':';
    put_two_digits(&text[3], now.minutes);
    draw_descriptor(ed, Descriptor{attribute::reverse,
                                   status_row_number,
                                   clock_column,
                                   {text.data(), 5},
                                   ColourSet::Normal});
}

void show_file_size(TextEditor& ed) {
    show_number(ed, ed.status.file_size_text, end_offset(ed) + 1, file_size_column, file_size_last,
                true, file_size_room, &ed.status.file_size_runs_on);
}

void show_line_number(TextEditor& ed) {
    show_number(ed, ed.status.line_text, ed.window().cursor_line_number, line_column, line_last,
                true, line_room);
}

void show_column(TextEditor& ed) {
    const uint64_t column = ed.pc.video.cursor_column() + ed.window().horizontal_offset + 1;
    show_number(ed, ed.status.column_text, column, cursor_column_column, cursor_column_last, false,
                cursor_column_last - cursor_column_column + 1);
}

void show_file_name(TextEditor& ed) {
    const DisplayName& name = ed.window().display_name;
    draw_descriptor(ed, Descriptor{attribute::reverse,
                                   status_row_number,
                                   edit_file_column,
                                   {name.data(), display_name_cells},
                                   ColourSet::Normal});
}

void record_file_name(TextEditor& ed, Window window) {
    const pc::DosResult<std::string> found =
        ed.pc.files.true_name(window_file_name(ed.window(window)));
    if (found.ok()) {
        set_display_name(ed, window, found.value);
    }
}

void set_display_name(TextEditor& ed, Window window, std::string_view name) {
    std::string shown =
        pc::cut_name(name.substr(name.find_last_of("/\\:") + 1), display_name_cells);
    // The field's screen text cannot hold the bytes that end a text or start a row.
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c == 0 || c == '\n' || c == '\r'; },
        pc::unshown_mark);
    DisplayName& display = ed.window(window).display_name;
    display = blank_display_name();
    std::copy(shown.begin(), shown.end(), display.begin());
}

} // namespace tarn
