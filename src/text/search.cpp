#include "text/search.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/error_box.h"
#include "core/key_bytes.h"
#include "core/message_table.h"
#include "core/top_row_note.h"
#include "text/column_limits.h"
#include "text/line_buffer.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_lines.h"
#include "text/text_memory.h"
#include "text/text_place.h"
#include "text/text_window.h"
#include "text/undo.h"

namespace tarn {

namespace {

constexpr std::string_view nothing_searched_text =
    "Find next looks for the text of the last Find or Change: F4 F asks for one";
constexpr std::string_view wrapped_text = "Not found after the cursor: found from the first line";

// In the case-ignoring mode the letters a to z compare as A to Z, on both sides; all other bytes,
// accented letters included, compare as they are.
Character compared(Character character, uint8_t mode) {
    if (mode == search_ignoring_case && character >= 'a' && character <= 'z') {
        return character - 'a' + 'A';
    }
    return character;
}

// The search text as it is compared: its characters, and its bytes in the text's form with the
// byte of it the scan of a chunk's bytes looks for first (the one least likely in a text).
struct Pattern {
    std::vector<Character> characters;
    std::vector<uint8_t> bytes;
    uint8_t mode = search_ignoring_case;
    size_t anchor = 0;         // index in bytes
    uint8_t anchor_bytes[2]{}; // the anchor byte, and its other case in the case-ignoring mode
    bool blank_or_tab = false; // it may stand where a tab was expanded
    bool line_end = false;     // it holds a CR or LF: only whole lines decoded find it
};

// How common a byte is in program texts and prose: the scan looks for the rarest of the search
// text's bytes. Blanks and lower-case letters are common, upper-case letters, digits and most
// punctuation rarer, bytes beyond ASCII rare.
int commonness(uint8_t byte) {
    constexpr const char* common = " etaoinsrhldcu";
    const char* at = std::strchr(common, byte);
    if (byte != 0 && at != nullptr) {
        return 100 - static_cast<int>(at - common);
    }
    if (byte >= 'a' && byte <= 'z') {
        return 60;
    }
    if (byte == '(' || byte == ')' || byte == ';' || byte == ',' || byte == '_' || byte == '=') {
        return 50;
    }
    return byte < 0x80 ? 40 : 10;
}

Pattern pattern_of(const TextEditor& ed) {
    const SearchState& search = ed.search;
    Pattern pattern;
    pattern.mode = search.search_mode;
    pattern.characters = search.search_characters;
    for (const Character character : pattern.characters) {
        pattern.blank_or_tab |= character == ' ' || character == tab_byte;
        pattern.line_end |= character == carriage_return || character == line_feed;
    }
    LineForm form = active_text(ed).form();
    form.indents_with_tabs = false;
    encode_line(pattern.characters, form, false, pattern.bytes);
    int rarest = 1000;
    for (size_t i = 0; i < pattern.bytes.size(); ++i) {
        const auto byte = static_cast<uint8_t>(compared(pattern.bytes[i], pattern.mode));
        // A byte beyond ASCII that does not begin a character cannot be the anchor: it says less.
        const int how_common = commonness(byte == ' ' ? ' ' : static_cast<uint8_t>(byte | 0x20));
        if (how_common < rarest) {
            rarest = how_common;
            pattern.anchor = i;
        }
    }
    const auto anchor = static_cast<uint8_t>(compared(pattern.bytes[pattern.anchor], pattern.mode));
    pattern.anchor_bytes[0] = anchor;
    pattern.anchor_bytes[1] = anchor;
    if (pattern.mode == search_ignoring_case && anchor >= 'A' && anchor <= 'Z') {
        pattern.anchor_bytes[1] = static_cast<uint8_t>(anchor - 'A' + 'a');
    }
    return pattern;
}

// Whether the characters hold the search text at pos, wholly before their end: an occurrence
// never reaches into the next line.
bool characters_match(std::span<const Character> line, size_t pos, const Pattern& pattern) {
    const std::vector<Character>& wanted = pattern.characters;
    if (pos + wanted.size() > line.size()) {
        return false;
    }
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (compared(line[pos + i], pattern.mode) != compared(wanted[i], pattern.mode)) {
            return false;
        }
    }
    return true;
}

// The first occurrence in a line from a column on, decoded.
std::optional<size_t> find_in_line(const TextEditor& ed, uint64_t number, size_t from,
                                   const Pattern& pattern) {
    std::vector<Character> line;
    append_line(ed, number, line);
    for (size_t pos = from; pos < line.size(); ++pos) {
        if (characters_match(line, pos, pattern)) {
            return pos;
        }
    }
    return std::nullopt;
}

// The first place in bytes[from, to) where the pattern's bytes stand, found by its anchor byte;
// the pattern holds no line end, so a place found lies inside one line.
std::optional<size_t> find_in_bytes(std::span<const uint8_t> bytes, size_t from,
                                    const Pattern& pattern) {
    const std::vector<uint8_t>& wanted = pattern.bytes;
    const size_t anchor = pattern.anchor;
    const uint8_t* const data = bytes.data();
    const size_t size = bytes.size();
    // The next place of each form of the anchor byte, looked for once and kept until passed.
    const size_t forms = pattern.anchor_bytes[0] == pattern.anchor_bytes[1] ? 1 : 2;
    size_t next[2] = {0, 0};
    bool known[2] = {false, false};
    for (size_t at = from + anchor; at < size;) {
        size_t candidate = size;
        for (size_t f = 0; f < forms; ++f) {
            if (!known[f] || next[f] < at) {
                const auto* found = static_cast<const uint8_t*>(
                    std::memchr(data + at, pattern.anchor_bytes[f], size - at));
                next[f] = found == nullptr ? size : size_t(found - data);
                known[f] = true;
            }
            candidate = std::min(candidate, next[f]);
        }
        if (candidate >= size) {
            return std::nullopt;
        }
        const size_t start = candidate - anchor;
        if (start + wanted.size() <= size) {
            bool same = true;
            for (size_t i = 0; same && i < wanted.size(); ++i) {
                same = compared(data[start + i], pattern.mode) == compared(wanted[i], pattern.mode);
            }
            if (same) {
                return start;
            }
        }
        at = candidate + 1;
    }
    return std::nullopt;
}

// The first occurrence at or after the place, or nothing at the end of the text. Lines are taken
// as everywhere else: a line feed, with or without a CR before it, ends one, and a CR that no
// line feed follows is a character of its line. After a partial match that fails, the scan goes
// on one column after the partial match's start, so that an occurrence beginning inside it is
// found. The place's own line is searched in its characters; the lines after it in the bytes of
// the store's chunks, without decoding them, wherever the bytes of the search text in the text's
// form say the same (not where it holds a blank and a tab was expanded to blanks).
std::optional<SearchPlace> find_from(const TextEditor& ed, SearchPlace place) {
    const Pattern pattern = pattern_of(ed);
    const TextStore& text = active_text(ed);
    const LineForm& form = text.form();
    // A DOS text holds no character that code page 437 lacks.
    if (form.characters == FileCharacters::Cp437 &&
        !std::all_of(pattern.characters.begin(), pattern.characters.end(), cp437_character)) {
        return std::nullopt;
    }
    if (place.line_number >= end_line_number(ed)) {
        return std::nullopt;
    }
    uint64_t number = place.line_number;
    size_t column = place.column; // where the scan starts in the line of that number
    while (number < end_line_number(ed)) {
        const TextStore::ChunkPlace chunk_place = text.chunk_of_line(number - 1);
        const TextStore::Chunk& chunk = text.chunks()[chunk_place.chunk];
        const uint64_t chunk_end_line = chunk_place.first_line + chunk.lines + 1; // a number
        const bool decode = pattern.line_end || (pattern.blank_or_tab && form.tab_columns > 0 &&
                                                 (chunk.flags & line_flag::tab) != 0);
        const bool plain = plain_lines(chunk.flags, form);
        if (decode || (column > 0 && !plain)) {
            // A line whose columns are not its bytes is looked at in its characters from the
            // column; every line of a chunk that only decoding searches whole.
            const uint64_t last = decode ? chunk_end_line : number + 1;
            for (; number < last; ++number, column = 0) {
                if (const std::optional<size_t> found = find_in_line(ed, number, column, pattern)) {
                    return SearchPlace{number, *found};
                }
            }
            continue;
        }
        const std::span<const uint8_t> bytes = chunk.bytes();
        const std::span<const uint8_t> first_line = text.line(number - 1).bytes;
        const auto line_start = static_cast<size_t>(first_line.data() - bytes.data());
        const size_t from = line_start + std::min(column, characters_of(first_line, form).size());
        column = 0;
        const std::optional<size_t> found = find_in_bytes(bytes, from, pattern);
        if (!found) {
            number = chunk_end_line;
            continue;
        }
        // Its line and its column.
        const uint64_t line = number + line_feeds_in(bytes.subspan(from, *found - from));
        const std::span<const uint8_t> line_bytes = text.line(line - 1).bytes;
        const auto before = static_cast<size_t>(bytes.data() + *found - line_bytes.data());
        return SearchPlace{line, character_count(line_bytes.first(before), form, plain)};
    }
    return std::nullopt;
}

// The occurrence's line at the top of the window, the cursor on its first character. One further
// right than the window's first 70 columns stands on screen column 70, or further right when the
// window cannot scroll so far in its line.
void show_occurrence(TextEditor& ed, const SearchPlace& match) {
    WindowState& window = ed.window();
    window.top_line_number = match.line_number;
    window.cursor_line_number = match.line_number;
    const size_t offset = horizontal_offset_showing(
        window, match.column, last_cursor_column(line_length(ed, match.line_number)));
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
    std::vector<Character> line;
    append_line(ed, match.line_number, line);
    const auto at = line.begin() + static_cast<ptrdiff_t>(match.column);
    const std::vector<Character>& replacement = search.replacement_characters;
    line.erase(at, at + static_cast<ptrdiff_t>(search.search_characters.size()));
    line.insert(line.begin() + static_cast<ptrdiff_t>(match.column), replacement.begin(),
                replacement.end());
    std::vector<uint8_t> bytes = encoded_line(ed, line, false);
    const std::vector<uint8_t> own_end = line_end_bytes(ed, match.line_number);
    bytes.insert(bytes.end(), own_end.begin(), own_end.end());
    const bool grows = replacement.size() > search.search_characters.size();
    if ((grows && !text_has_room(ed, replacement.size() - search.search_characters.size())) ||
        !replace_lines(ed, match.line_number, 1, bytes)) {
        show_message(ed, text_buffer_full);
        return false;
    }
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
    const uint64_t number = ed.window().cursor_line_number;
    if (ed.cursor.column + 1 < line_length(ed, number)) {
        return SearchPlace{number, ed.cursor.column + 1};
    }
    if (number >= end_line_number(ed)) {
        return SearchPlace{number, ed.cursor.column}; // the end line: nothing lies after it
    }
    return SearchPlace{number + 1, 0};
}

void back_to_line(TextEditor& ed, uint64_t line_number) {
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

std::vector<Character> prepared_characters(const SearchField& prepared,
                                           const FieldCharacters& beyond, uint8_t length) {
    std::vector<Character> characters;
    for (size_t i = 0; i < length; ++i) {
        if (beyond[i] == 0) {
            characters.push_back(static_cast<uint8_t>(prepared[i]));
            continue;
        }
        const Character character = character_of_code_point(beyond[i]);
        characters.push_back(character);
        if (wide_character(character)) {
            characters.push_back(wide_filler);
        }
    }
    return characters;
}

void run_search(TextEditor& ed) {
    // A failed commit has shown its message; the search goes on, unless the line stays in the
    // line buffer with its edits.
    if (!commit_before_leaving(ed)) {
        return;
    }
    const uint64_t start_line = ed.window().cursor_line_number;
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
            begin_step(ed); // every replacement of A is one step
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
        begin_step(ed); // each replacement that Enter accepts is a step of its own
        if (key == SearchKey::Accept && replace_occurrence(ed, *match)) {
            place.column += ed.search.replacement_characters.size();
        } else {
            place.column += ed.search.search_characters.size();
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
        place.column += ed.search.replacement_characters.size();
    }
    return run;
}

void find_next_command(TextEditor& ed) {
    if (!ed.search.prepared) {
        show_top_row_note(ed, nothing_searched_text);
        return;
    }
    // A failed commit has shown its message; the search goes on, unless the line stays in the
    // line buffer with its edits.
    if (!commit_before_leaving(ed)) {
        return;
    }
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
    const uint64_t number = std::clamp<uint64_t>(window.cursor_line_number, 1, end_line_number(ed));
    window.cursor_line_number = number;
    window.top_line_number = number;
    window.horizontal_offset = 0;
    ed.cursor.column = 0;
    ed.pc.video.set_cursor(window.top_row, 0);
    store_saved_cursor(ed, window.top_row, 0);
    draw_window(ed);
}

} // namespace tarn
