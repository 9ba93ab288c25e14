/*
 * Reads a typed line and column into a place and moves the active window's cursor to a place. The
 * jump commits the line buffer first and clamps the line afterwards, so the line count it uses is
 * the one the commit leaves. Top line, cursor line and horizontal offset are then set together,
 * and only after that is the window drawn.
 */
#include "text/text_place.h"

#include <algorithm>
#include <charconv>

#include "text/column_limits.h"
#include "text/line_buffer.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_lines.h"
#include "text/text_window.h"

namespace tarn {

namespace {

// A number of 1 up to the largest that is the whole text.
std::optional<uint64_t> parse_number(std::string_view text) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses whatever follows the digits, so "12x" fails although from_chars reads
    // a 12 from it. A sign or a blank in front fails in from_chars itself.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value == 0 ||
        value > largest_place_number) {
        return std::nullopt;
    }
    return value;
}

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    // Without this return, substr would throw for a text of blanks alone.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

} // namespace

std::optional<TextPlace> parse_text_place(std::string_view text) {
    text = trimmed(text);
    const size_t colon = text.find(':');
    const std::optional<uint64_t> line = parse_number(text.substr(0, colon));
    if (!line) {
        return std::nullopt;
    }
    TextPlace place{*line, 0};
    if (colon != std::string_view::npos) {
        const std::optional<uint64_t> column = parse_number(text.substr(colon + 1));
        if (!column) {
            return std::nullopt;
        }
        place.column = *column - 1;
    }
    return place;
}

TextPlace cursor_place(const TextEditor& ed) {
    return TextPlace{ed.window().cursor_line_number, ed.cursor.column};
}

uint64_t last_line_number(const TextEditor& ed) {
    // The line that holds the last characters: the end line only of an empty text.
    return std::max<uint64_t>(1, active_text(ed).line_count());
}

void go_to_place(TextEditor& ed, TextPlace place, std::optional<uint64_t> top_line) {
    // A failed commit has shown its message; the jump goes on, unless the line stays in the line
    // buffer with its edits.
    if (!commit_before_leaving(ed)) {
        return;
    }
    place.line_number = std::min(place.line_number, last_line_number(ed));
    put_cursor_at(ed, place, top_line);
    draw_window(ed);
    show_line_number(ed);
    show_column(ed);
}

void put_cursor_at(TextEditor& ed, TextPlace place, std::optional<uint64_t> top_line) {
    WindowState& window = ed.window();
    const uint64_t line = place.line_number;
    // The order of the tests matters: for a top below the line the unsigned difference would wrap.
    const auto within_page_from = [&](uint64_t top) {
        return top <= line && line - top < window.page_lines;
    };
    uint64_t lines_above = std::min<uint64_t>(window.page_lines / 2, line - 1);
    if (top_line && within_page_from(*top_line)) {
        lines_above = line - *top_line;
    } else if (!top_line && within_page_from(window.top_line_number)) {
        lines_above = line - window.top_line_number;
    }
    window.top_line_number = line - lines_above;
    window.cursor_line_number = line;

    const size_t last = last_cursor_column(line_length(ed, line));
    const size_t column = std::min(place.column, last);
    ed.cursor.column = column;
    // The offset stays as it is while the column is visible. The screen column below is a
    // difference from it, so the column must not lie left of the offset.
    if (column < window.horizontal_offset ||
        column > window.horizontal_offset + last_screen_column(window)) {
        window.horizontal_offset = horizontal_offset_showing(window, column, last);
    }
    const auto row = static_cast<uint8_t>(window.top_row + lines_above);
    const auto screen_column = static_cast<uint16_t>(column - window.horizontal_offset);
    ed.pc.video.set_cursor(row, screen_column);
    store_saved_cursor(ed, row, screen_column);
}

} // namespace tarn
