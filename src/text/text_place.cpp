#include "text/text_place.h"

#include <algorithm>
#include <charconv>

#include "text/column_limits.h"
#include "text/line_buffer.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_segment.h"
#include "text/text_window.h"

namespace tarn {

namespace {

constexpr uint32_t largest_number = 65535;

// A number of 1 to 65,535 that is the whole text.
std::optional<uint16_t> parse_number(std::string_view text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value == 0 ||
        value > largest_number) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

} // namespace

TextLine find_line(const TextEditor& ed, uint16_t line_number) {
    const std::span<const uint8_t> text = text_bytes(ed);
    TextLine line;
    while (line.number < line_number) {
        const uint16_t next = next_line_start(ed, line.start);
        if (next == line.start || text[next] == end_of_text) {
            break;
        }
        line.start = next;
        ++line.number;
    }
    return line;
}

std::optional<TextPlace> parse_text_place(std::string_view text) {
    text = trimmed(text);
    const size_t colon = text.find(':');
    const std::optional<uint16_t> line = parse_number(text.substr(0, colon));
    if (!line) {
        return std::nullopt;
    }
    TextPlace place{*line, 0};
    if (colon != std::string_view::npos) {
        const std::optional<uint16_t> column = parse_number(text.substr(colon + 1));
        if (!column) {
            return std::nullopt;
        }
        place.column = static_cast<uint16_t>(*column - 1);
    }
    return place;
}

TextPlace cursor_place(const TextEditor& ed) {
    return TextPlace{ed.window().cursor_line_number, ed.cursor.column};
}

uint16_t last_line_number(const TextEditor& ed) {
    return find_line(ed, static_cast<uint16_t>(largest_number)).number;
}

void go_to_place(TextEditor& ed, TextPlace place, std::optional<uint16_t> top_line) {
    static_cast<void>(commit_if_loaded(ed)); // a failed commit has shown its message
    WindowState& window = ed.window();
    const TextLine line = find_line(ed, place.line_number);
    const auto within_page_from = [&](uint16_t top) {
        return top <= line.number && line.number - top < window.page_lines;
    };
    uint16_t lines_above = std::min<uint16_t>(window.page_lines / 2, line.number - 1);
    if (top_line && within_page_from(*top_line)) {
        lines_above = static_cast<uint16_t>(line.number - *top_line);
    } else if (!top_line && within_page_from(window.top_line_number)) {
        lines_above = static_cast<uint16_t>(line.number - window.top_line_number);
    }
    uint16_t top = line.start;
    for (uint16_t i = 0; i < lines_above; ++i) {
        top = prev_line_start(ed, top);
    }
    window.top_line_offset = top;
    window.top_line_number = static_cast<uint16_t>(line.number - lines_above);
    window.cursor_line_number = line.number;
    ed.cursor.line_start = line.start;

    const uint16_t last =
        last_cursor_column(uint32_t{line_characters_end(ed, line.start)} - line.start);
    const uint16_t column = std::min(place.column, last);
    ed.cursor.column = column;
    if (column < window.horizontal_offset ||
        column > window.horizontal_offset + last_screen_column(window)) {
        window.horizontal_offset = horizontal_offset_showing(window, column, last);
    }
    const auto row = static_cast<uint8_t>(window.top_row + lines_above);
    const auto screen_column = static_cast<uint16_t>(column - window.horizontal_offset);
    ed.pc.video.set_cursor(row, screen_column);
    store_saved_cursor(ed, row, screen_column);
    draw_window(ed);
    show_line_number(ed);
    show_column(ed);
}

} // namespace tarn
