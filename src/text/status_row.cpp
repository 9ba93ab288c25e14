#include "text/status_row.h"

#include <algorithm>
#include <string>

#include "core/screen_writer.h"
#include "pc/dos_path.h"
#include "text/text_editor.h"
#include "text/text_segment.h"
#include "text/window_file_name.h"

namespace tarn {

namespace {

constexpr uint8_t clock_column = 9;
constexpr uint8_t file_size_column = 27;
constexpr uint8_t file_size_last = 32;
constexpr uint8_t edit_file_column = 46;
constexpr uint8_t line_column = 68;
constexpr uint8_t line_last = 74;
constexpr uint8_t cursor_column_column = 75;
constexpr uint8_t cursor_column_last = 79;

// Clears a numeric field's columns, writes the value into its text and draws it.
template <size_t N>
void show_number(TextEditor& ed, std::array<char, N>& field, uint32_t value, uint8_t first,
                 uint8_t last, DigitGroups groups = DigitGroups::Thousands) {
    ed.pc.video.scroll_up(0, ed.display.attribute(status_attribute), status_row_number, first,
                          status_row_number, last);
    write_decimal(value, field, groups);
    draw_descriptor(ed, Descriptor{attribute::reverse,
                                   status_row_number,
                                   first,
                                   {field.data(), N - 1},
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
    recompute_end(ed);
    show_number(ed, ed.status.file_size_text, uint32_t{ed.window().end_offset} + 1,
                file_size_column, file_size_last);
}

void show_line_number(TextEditor& ed) {
    show_number(ed, ed.status.line_text, ed.window().cursor_line_number, line_column, line_last);
}

void show_column(TextEditor& ed) {
    const uint32_t column =
        uint32_t{ed.pc.video.cursor_column()} + ed.window().horizontal_offset + 1;
    // Five columns hold every column of a line as long as the text, without a ",".
    show_number(ed, ed.status.column_text, column, cursor_column_column, cursor_column_last,
                DigitGroups::None);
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
