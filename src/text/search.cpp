#include "text/search.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "core/error_box.h"
#include "core/key_bytes.h"
#include "core/message_table.h"
#include "core/top_row_note.h"
#include "text/code_colours.h"
#include "text/column_limits.h"
#include "text/line_buffer.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_place.h"
#include "text/text_segment.h"
#include "text/text_window.h"

namespace tarn {

namespace {

constexpr std::string_view nothing_searched_text =
    "Find next looks for the text of the last Find or Change: F4 F asks for one";
constexpr std::string_view wrapped_text = "Not found after the cursor: found from the first line";

// In the case-ignoring mode the letters a to z compare as A to Z, on both sides; all other bytes,
// accented letters included, compare as they are.
uint8_t compared(uint8_t byte, uint8_t mode) {
    if (mode == search_ignoring_case && byte >= 'a' && byte <= 'z') {
        return static_cast<uint8_t>(byte - 'a' + 'A');
    }
    return byte;
}

// Whether the search text stands at pos, wholly before the line's end: an occurrence never
// reaches into the next line.
bool matches_at(std::span<const uint8_t> text, size_t pos, size_t line_end,
                const SearchState& search) {
    if (pos + search.search_length > line_end) {
        return false;
    }
    for (size_t i = 0; i < search.search_length; ++i) {
        if (compared(text[pos + i], search.search_mode) !=
            compared(static_cast<uint8_t>(search.prepared_search[i]), search.search_mode)) {
            return false;
        }
    }
    return true;
}

// The first occurrence at or after the place, or nothing at the end of the text. Lines are taken
// as everywhere else: a line feed, with or without a CR before it, ends one, and a CR that no
// line feed follows is a character of its line. After a partial match that fails, the scan goes
// on one column after the partial match's start, so that an occurrence beginning inside it is
// found.
std::optional<SearchPlace> find_from(const TextEditor& ed, SearchPlace place) {
    const std::span<const uint8_t> text = text_bytes(ed);
    for (;;) {
        const uint16_t line_end = line_characters_end(ed, place.line_start);
        for (size_t pos = size_t{place.line_start} + place.column; pos < line_end; ++pos) {
            if (matches_at(text, pos, line_end, ed.search)) {
                place.column = static_cast<uint16_t>(pos - place.line_start);
                return place;
            }
        }
        const uint16_t next = next_line_start(ed, place.line_start);
        if (next == place.line_start || text[line_end] == end_of_text) {
            return std::nullopt;
        }
        place = SearchPlace{next, static_cast<uint16_t>(place.line_number + 1), 0};
    }
}

// The occurrence's line at the top of the window, the cursor on its first character. One further
// right than the window's first 70 columns stands on screen column 70, or further right when the
// window cannot scroll so far in its line.
void show_occurrence(TextEditor& ed, const SearchPlace& match) {
    WindowState& window = ed.window();
    window.top_line_offset = match.line_start;
    window.top_line_number = match.line_number;
    window.cursor_line_number = match.line_number;
    ed.cursor.line_start = match.line_start;
    const uint16_t offset = horizontal_offset_showing(
        window, match.column,
        last_cursor_column(uint32_t{line_characters_end(ed, match.line_start)} - match.line_start));
    window.horizontal_offset = offset;
    ed.cursor.column = match.column;
    ed.pc.video.set_cursor(window.top_row, static_cast<uint16_t>(match.column - offset));
    draw_window(ed);
    show_line_number(ed);
    show_column(ed);
}

// Writes the replacement over the occurrence; false, after "TEXT BUFFER IS FULL" and with the
// text unchanged, when a longer replacement does not fit.
bool replace_occurrence(TextEditor& ed, const SearchPlace& match) {
    const SearchState& search = ed.search;
    const auto pos = static_cast<uint16_t>(match.line_start + match.column);
    if (search.search_length > search.replacement_length) {
        close_gap(ed, pos, static_cast<uint16_t>(search.search_length - search.replacement_length));
    } else if (search.search_length < search.replacement_length &&
               !open_gap(ed, pos,
                         static_cast<uint16_t>(search.replacement_length - search.search_length))) {
        show_message(ed, text_buffer_full);
        return false;
    }
    text_changed_at(ed, pos); // a replacement as long as the text it replaces moved nothing
    std::copy_n(search.prepared_replacement.begin(), search.replacement_length,
                text_bytes(ed).begin() + pos);
    ed.window().change_flags = edited_flags;
    show_file_size(ed);
    return true;
}

enum class SearchKey : uint8_t { Accept, Skip, Cancel, ReplaceAll };

// Waits for Enter, Space or Esc, and in Change for A as well; every other key, extended keys with
// their scan code, is ignored.
SearchKey read_search_key(TextEditor& ed) {
    for (;;) {
        const uint8_t byte = ed.pc.console.direct_input();
        if (byte == 0) {
            ed.pc.console.direct_input();
        } else if (byte == key_byte::enter) {
            return SearchKey::Accept;
        } else if (byte == ' ') {
            return SearchKey::Skip;
        } else if (byte == key_byte::escape) {
            return SearchKey::Cancel;
        } else if ((byte == 'A' || byte == 'a') && ed.search.change_mode) {
            return SearchKey::ReplaceAll;
        }
    }
}

// The note after a run of replacements.
std::string replaced_note(const ReplaceRun& run) {
    std::string note = std::to_string(run.replaced) +
                       (run.replaced == 1 ? " occurrence replaced" : " occurrences replaced");
    if (!run.complete) {
        note += "; the others did not fit";
    }
    return note;
}

// Where Find next looks first: one column after the cursor, or the start of the next line when
// the cursor stands at or beyond the end of its line.
SearchPlace after_cursor(const TextEditor& ed) {
    const uint16_t start = ed.cursor.line_start;
    const uint16_t number = ed.window().cursor_line_number;
    if (uint32_t{start} + ed.cursor.column + 1 < line_characters_end(ed, start)) {
        return SearchPlace{start, number, static_cast<uint16_t>(ed.cursor.column + 1)};
    }
    const uint16_t next = next_line_start(ed, start);
    if (next == start) {
        return SearchPlace{start, number, ed.cursor.column}; // the end line: nothing lies after it
    }
    return SearchPlace{next, static_cast<uint16_t>(number + 1), 0};
}

void back_to_line(TextEditor& ed, uint16_t line_number) {
    ed.window().cursor_line_number = line_number;
    reposition_at_line(ed);
}

} // namespace

uint8_t prepare_search_text(const SearchField& field, SearchField& prepared) {
    uint8_t length = 0;
    for (uint8_t i = 0; i < search_field_length; ++i) {
        char c = field[i];
        if (c == 0 || static_cast<uint8_t>(c) == end_of_text) {
            c = ' ';
        }
        prepared[i] = c;
        if (c != ' ') {
            length = static_cast<uint8_t>(i + 1);
        }
    }
    return std::max<uint8_t>(length, 1);
}

void run_search(TextEditor& ed) {
    (void)commit_if_loaded(ed); // a failed commit has shown its message; the search goes on
    const uint16_t start_line = ed.window().cursor_line_number;
    SearchPlace place;
    for (;;) {
        const std::optional<SearchPlace> match = find_from(ed, place);
        if (!match) {
            back_to_line(ed, start_line);
            show_message(ed, end_of_text_reached);
            return;
        }
        show_occurrence(ed, *match);
        const SearchKey key = read_search_key(ed);
        if (key == SearchKey::Cancel) {
            back_to_line(ed, start_line);
            return;
        }
        if (key == SearchKey::ReplaceAll) {
            const ReplaceRun run = replace_all_from(ed, *match);
            back_to_line(ed, start_line);
            show_top_row_note(ed, replaced_note(run));
            return;
        }
        place = *match;
        if (key == SearchKey::Accept && !ed.search.change_mode) {
            back_to_line(ed, match->line_number);
            return;
        }
        // Change goes on after the replacement it wrote, so that it never offers its own
        // replacement again; an occurrence left unchanged, or skipped, is passed over whole.
        if (key == SearchKey::Accept && replace_occurrence(ed, *match)) {
            place.column = static_cast<uint16_t>(place.column + ed.search.replacement_length);
        } else {
            place.column = static_cast<uint16_t>(place.column + ed.search.search_length);
        }
    }
}

ReplaceRun replace_all_from(TextEditor& ed, SearchPlace place) {
    ReplaceRun run;
    for (std::optional<SearchPlace> match = find_from(ed, place); match;
         match = find_from(ed, place)) {
        if (!replace_occurrence(ed, *match)) {
            run.complete = false; // every later replacement would need the same room
            break;
        }
        ++run.replaced;
        place = *match;
        place.column = static_cast<uint16_t>(place.column + ed.search.replacement_length);
    }
    return run;
}

void find_next_command(TextEditor& ed) {
    if (!ed.search.prepared) {
        show_top_row_note(ed, nothing_searched_text);
        return;
    }
    (void)commit_if_loaded(ed); // a failed commit has shown its message; the search goes on
    bool wrapped = false;
    std::optional<SearchPlace> match = find_from(ed, after_cursor(ed));
    if (!match) {
        match = find_from(ed, SearchPlace{});
        wrapped = true;
    }
    if (!match) {
        show_message(ed, end_of_text_reached);
        return;
    }
    go_to_place(ed, TextPlace{match->line_number, match->column});
    if (wrapped) {
        show_top_row_note(ed, wrapped_text);
    }
}

void reposition_at_line(TextEditor& ed) {
    WindowState& window = ed.window();
    const std::span<const uint8_t> text = text_bytes(ed);
    uint16_t pos = 0;
    uint16_t number = 1;
    while (number < window.cursor_line_number && text[pos] != end_of_text) {
        pos = next_line_start(ed, pos);
        ++number;
    }
    window.cursor_line_number = number;
    window.top_line_number = number;
    window.top_line_offset = pos;
    window.horizontal_offset = 0;
    ed.cursor.line_start = pos;
    ed.cursor.column = 0;
    ed.pc.video.set_cursor(window.top_row, 0);
    store_saved_cursor(ed, window.top_row, 0);
    draw_window(ed);
}

} // namespace tarn
