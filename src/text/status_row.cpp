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
constexpr uint8_t edit_file_column = 46;

} // namespace

std::string status_number(uint64_t value, size_t width, bool groups) {
    std::string text = decimal_text(value, groups ? DigitGroups::Thousands : DigitGroups::None);
    if (text.size() <= width) {
        return text;
    }
    text = decimal_text(value, DigitGroups::None);
    for (const char unit : {'K', 'M', 'G', 'T'}) {
        if (text.size() <= width) {
            break;
        }
        value /= 1000;
        text = decimal_text(value, DigitGroups::None) + unit;
    }
    return text;
}

namespace {

// Where a numeric field stands on the status row, and the blank columns beside it that a value
// too long for it may take: a value of up to `shown` characters fills the field from its first
// column, a longer one stands in the columns from room_first to room_last.
struct NumberField {
    uint8_t first;
    uint8_t last;
    size_t shown;
    uint8_t room_first;
    uint8_t room_last;
};

// The file size may run on into column 33, before "Edit File:"; the line number keeps the field's
// last column blank, so that it never runs into the column number, and a long one begins in the
// blank column after "Cursor:".
constexpr NumberField file_size_field{27, 32, 6, 27, 33};
constexpr NumberField line_field{68, 74, 6, 67, 73};
constexpr NumberField column_field{75, 79, 5, 75, 79};

// Clears a numeric field's columns, writes the value into its text and draws it; wide says
// whether the value shown last stood in the room beside the field.
template <size_t N>
void show_number(TextEditor& ed, std::array<char, N>& field, const NumberField& where,
                 uint64_t value, bool groups, bool& wide) {
    const size_t width = N - 1;
    const std::string text =
        status_number(value, size_t{where.room_last} - where.room_first + 1, groups);
    const bool in_room = text.size() > where.shown;
    const uint8_t attribute_of_blanks = ed.display.attribute(status_attribute);
    ed.pc.video.scroll_up(0, attribute_of_blanks, status_row_number, where.first, status_row_number,
                          where.last);
    if (in_room || wide) {
        ed.pc.video.scroll_up(0, attribute_of_blanks, status_row_number, where.room_first,
                              status_row_number, where.room_last);
    }
    wide = in_room;
    if (in_room) {
        draw_descriptor(ed, Descriptor{attribute::reverse, status_row_number, where.room_first,
                                       text, ColourSet::Normal});
        return;
    }
    std::fill(field.begin(), field.begin() + static_cast<ptrdiff_t>(width), ' ');
    std::copy(text.begin(), text.end(), field.begin());
    draw_descriptor(ed, Descriptor{attribute::reverse,
                                   status_row_number,
                                   where.first,
                                   {field.data(), width},
                                   ColourSet::Normal});
}

void put_two_digits(char* out, uint8_t value) {
    // 7 becomes "07"; from 100 on only the last two digits would show.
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
    // The whole byte is compared, so a change in any of its bits redraws both letters.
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
    // 13:05 packs to 0D05h. The latest time, 23:59, is 173Bh, so none equals time_not_shown.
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
    show_number(ed, ed.status.file_size_text, file_size_field, end_offset(ed) + 1, true,
                ed.status.file_size_wide);
}

void show_line_number(TextEditor& ed) {
    show_number(ed, ed.status.line_text, line_field, ed.window().cursor_line_number, true,
                ed.status.line_wide);
}

void show_column(TextEditor& ed) {
    const uint64_t column = ed.pc.video.cursor_column() + ed.window().horizontal_offset + 1;
    bool never_wide = false;
    show_number(ed, ed.status.column_text, column_field, column, false, never_wide);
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
