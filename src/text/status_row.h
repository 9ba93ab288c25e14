// The status row (screen row 1): the typing mode, the lock keys, the time, the size of the text,
// the name of the active window's file and the cursor's line and column. Its labels come with the
// title screen; each value has its own field and its own refresh operation.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/window_state.h"

namespace tarn {

struct TextEditor;

inline constexpr uint8_t status_row_number = 1;

// A numeric field: blanks up to its zero byte, which sets its length.
template <size_t Width> constexpr std::array<char, Width + 1> blank_number_field() {
    std::array<char, Width + 1> field{};
    field.fill(' ');
    field[Width] = 0;
    return field;
}

struct StatusRow {
    // No time of day has this value: the clock is drawn at its next refresh.
    static constexpr uint16_t time_not_shown = 0xFFFF;
    // No shift flags have these bits: the lock indicators are drawn at their next refresh.
    static constexpr uint8_t lock_flags_not_shown = 0x0F;

    uint16_t last_shown_time = time_not_shown;       // hours high, minutes low
    uint8_t shown_lock_flags = lock_flags_not_shown; // the BIOS shift flags the indicators show
    std::array<char, 6> clock_text = {'0', '0', ':', '0', '0', 0};
    std::array<char, 7> file_size_text = blank_number_field<6>(); // columns 27 to 32
    bool file_size_wide = false; // the size shown last stood in column 33 too
    bool line_wide = false;      // the line number shown last began in column 67
    std::array<char, 8> line_text = blank_number_field<7>();   // columns 68 to 74
    std::array<char, 6> column_text = blank_number_field<5>(); // columns 75 to 79
};

// A number as a field of width columns shows it: with "," between thousands (when groups) if
// that fits, else its digits alone, else in thousands ("K") or millions ("M") and so on, rounded
// down.
std::string status_number(uint64_t value, size_t width, bool groups);

void show_insert_indicator(TextEditor& ed);
// Redraws the Caps Lock and Num Lock indicators when the BIOS shift flags have changed.
void update_lock_indicators(TextEditor& ed);
// Redraws the clock when the minute has changed.
void show_clock(TextEditor& ed);
// Shows the text's end offset + 1.
void show_file_size(TextEditor& ed);
void show_line_number(TextEditor& ed);
void show_column(TextEditor& ed);
void show_file_name(TextEditor& ed);
// Sets a window's display name from its file name as the directory holds it (in its case), after a
// load or a save; a name that is not found leaves the display name as it was.
void record_file_name(TextEditor& ed, Window window);
// Sets a window's display name to the last component of a name; a name longer than the field is
// cut with the mark in its last cell.
void set_display_name(TextEditor& ed, Window window, std::string_view name);

} // namespace tarn
