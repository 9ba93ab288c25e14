#include "text/line_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/error_box.h"
#include "core/message_table.h"
#include "text/code_colours.h"
#include "text/column_limits.h"
#include "text/edit_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_lines.h"
#include "text/text_memory.h"
#include "text/text_window.h"
#include "text/undo.h"

namespace tarn {

namespace {

constexpr size_t indentation_scan_end = 80; // positions 0 to 79 give the indentation
constexpr size_t smallest_gap = 64;

// The line as the commit writes it: its characters up to the last one that is not a blank.
std::span<const Character> trimmed(std::span<const Character> characters) {
    size_t length = characters.size();
    while (length > 0 && characters[length - 1] == ' ') {
        --length;
    }
    return characters.first(length);
}

// The first non-blank among positions 0 to 79, the line end behind the written characters
// counting as one; a line indented by 1 to 78 columns gives its indentation, any other 0.
void set_remembered_indentation(TextEditor& ed, size_t written_length) {
    const LineCharacters& line = ed.line_buffer.line;
    uint8_t indentation = 0;
    for (size_t k = 0; k < indentation_scan_end; ++k) {
        if (k == written_length || line.at(k) != ' ') {
            indentation = (k >= 1 && k <= 78) ? static_cast<uint8_t>(k) : 0;
            break;
        }
    }
    ed.line_buffer.remembered_indentation = indentation;
}

// Whether the text's line holds these characters and ends as a commit would end it: then the
// commit leaves its bytes as they are, tabs and all.
bool line_unchanged(const TextEditor& ed, const TextStore::Line& line,
                    std::span<const Character> characters) {
    const LineForm& form = active_text(ed).form();
    const LineEnd end = line_end_of(line.bytes, form);
    const uint8_t own_end_bytes = form.line_ends == LineEnds::CrLf ? 2 : 1;
    if (end.size != 2 || end.bytes != own_end_bytes) {
        return false;
    }
    const std::span<const uint8_t> bytes = line.bytes.first(line.bytes.size() - end.bytes);
    if (line.plain) {
        return bytes.size() == characters.size() &&
               std::equal(bytes.begin(), bytes.end(), characters.begin());
    }
    std::vector<Character> decoded;
    decode_characters(bytes, form, false, decoded);
    return std::equal(decoded.begin(), decoded.end(), characters.begin(), characters.end());
}

// The bytes of the cursor line of these characters with its line end, as a commit writes them:
// what the user did not change keeps the bytes the text's line has (a line written on the end
// line is all new).
std::vector<uint8_t> committed_bytes(const TextEditor& ed, std::span<const Character> characters) {
    const LineForm& form = active_text(ed).form();
    if (on_end_line(ed) || (form.tab_columns == 0 && !form.indents_with_tabs)) {
        return encoded_line(ed, characters); // every character's bytes are its own already
    }
    const TextStore::Line line = text_line(ed, ed.window().cursor_line_number);
    std::vector<uint8_t> bytes;
    bytes.reserve(line.bytes.size() + 8);
    encode_changed_line(characters_of(line.bytes, form), characters, form, bytes);
    append_line_end(form, bytes);
    return bytes;
}

// Writes the characters and a line end over the cursor line. False, with the text unchanged,
// when the text has no room.
bool write_line_into_text(TextEditor& ed, std::span<const Character> characters) {
    const uint64_t written = characters.size() + 2; // what the line counts with its CR LF
    if (in_text_segment(ed) && written > text_offset_limit) {
        return false;
    }
    const uint64_t number = ed.window().cursor_line_number;
    if (on_end_line(ed)) {
        // A last line without CR LF above receives one first, or the two lines would run
        // together; a line written on the end line needs one byte more than its own length.
        if (!complete_last_line(ed, written + 1) || !text_has_room_on_end_line(ed, written)) {
            return false;
        }
        return replace_lines(ed, end_line_number(ed), 0, committed_bytes(ed, characters));
    }
    const TextStore::Line line = text_line(ed, number);
    const LineForm& form = active_text(ed).form();
    const LineEnd end = line_end_of(line.bytes, form);
    const uint64_t old_size =
        character_count(line.bytes.first(line.bytes.size() - end.bytes), form, line.plain) +
        end.size;
    if (written > old_size && !text_has_room(ed, written - old_size)) {
        return false;
    }
    if (line_unchanged(ed, line, characters)) {
        return true;
    }
    return replace_lines(ed, number, 1, committed_bytes(ed, characters));
}

// Runs f, which changes the cursor line in the text and nothing else, with the marks kept as they
// were: the line keeps its place, and the marks name what they named.
template <class F> void keeping_marks(TextEditor& ed, F f) {
    const BlockMark block_mark = ed.block_mark;
    const WordsMark words_mark = ed.words_mark;
    f();
    ed.block_mark = block_mark;
    ed.words_mark = words_mark;
}

// Before a change of the line in the buffer: the first change of a step notes the view before the
// key that makes it; a step that has ended is written first.
void note_change(TextEditor& ed) {
    LineEdit& edit = ed.line_edit;
    if (edit.begun && !edit.closed) {
        return;
    }
    if (edit.closed) {
        static_cast<void>(write_line_edits(ed));
        edit.closed = false;
    }
    if (!edit.begun) {
        edit.before = view_before_key(ed);
        edit.begun = true;
    }
}

// Before the line buffer's edits are forgotten: they are written into the text as a step, and the
// line as it was loaded comes back as a step of its own, so that undo gives the edits back. The
// edits of a line that they split, or that stands on the end line or has no room, are forgotten
// as they are.
void keep_discarded_edits(TextEditor& ed) {
    if (!ed.window().line_loaded) {
        return;
    }
    static_cast<void>(write_line_edits(ed));
    if (!ed.line_edit.loaded) {
        return; // nothing of the line was written into the text
    }
    const std::vector<uint8_t> loaded = std::move(*ed.line_edit.loaded);
    keeping_marks(ed, [&] {
        static_cast<void>(replace_lines(ed, ed.window().cursor_line_number, 1, loaded));
    });
}

// A character refused because the buffer is full: the cell that shows it is drawn again.
void refuse_character(TextEditor& ed) {
    show_message(ed, line_too_big);
    draw_cursor_line(ed);
}

} // namespace

bool write_line_edits(TextEditor& ed) {
    const std::span<const Character> characters = trimmed(ed.line_buffer.line.characters());
    if (!ed.window().line_loaded || !ed.line_edit.begun || on_end_line(ed) ||
        std::find(characters.begin(), characters.end(), line_feed) != characters.end()) {
        return false;
    }
    // The line as it was loaded, for the Edit menu's Undo.
    LineEdit& edit = ed.line_edit;
    if (!edit.loaded) {
        const std::span<const uint8_t> stored = text_line(ed, ed.window().cursor_line_number).bytes;
        edit.loaded.emplace(stored.begin(), stored.end());
    }
    bool written = false;
    keeping_marks(ed, [&] {
        const std::optional<TextView> opening = begin_line_step(ed);
        written = write_line_into_text(ed, characters);
        end_line_step(ed, opening, written);
    });
    return written;
}

void LineCharacters::read(size_t first, std::span<Character> out) const {
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = at(first + i);
    }
}

std::span<const Character> LineCharacters::characters() {
    move_gap(length());
    return {m_cells.data(), length()};
}

void LineCharacters::move_gap(size_t position) {
    Character* cells = m_cells.data();
    const size_t gap = m_gap_end - m_gap_start;
    if (position < m_gap_start) {
        std::memmove(cells + position + gap, cells + position,
                     (m_gap_start - position) * sizeof(Character));
    } else if (position > m_gap_start) {
        std::memmove(cells + m_gap_start, cells + m_gap_end,
                     (position - m_gap_start) * sizeof(Character));
    }
    m_gap_start = position;
    m_gap_end = position + gap;
}

bool LineCharacters::make_gap(size_t at_least) {
    const size_t gap = m_gap_end - m_gap_start;
    if (gap >= at_least) {
        return true;
    }
    move_gap(length());
    const size_t length_now = length();
    const size_t wanted = std::max({length_now * 2, length_now + at_least, smallest_gap});
    try {
        m_cells.resize(wanted);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_gap_start = length_now;
    m_gap_end = m_cells.size();
    return true;
}

bool LineCharacters::insert(size_t position, Character character) {
    const size_t length_now = length();
    const size_t blanks = position > length_now ? position - length_now : 0;
    if (!make_gap(blanks + 1)) {
        return false;
    }
    move_gap(std::min(position, length_now));
    std::fill_n(m_cells.begin() + static_cast<ptrdiff_t>(m_gap_start), blanks, Character{' '});
    m_gap_start += blanks;
    m_cells[m_gap_start++] = character;
    return true;
}

bool LineCharacters::set(size_t position, Character character) {
    if (position >= length()) {
        return insert(position, character);
    }
    const size_t at = position < m_gap_start ? position : position + (m_gap_end - m_gap_start);
    m_cells[at] = character;
    return true;
}

void LineCharacters::erase(size_t position) {
    if (position >= length()) {
        return;
    }
    move_gap(position);
    ++m_gap_end;
}

void LineCharacters::truncate(size_t new_length) {
    if (new_length >= length()) {
        return;
    }
    move_gap(new_length);
    m_gap_end = m_cells.size();
}

void LineCharacters::clear() {
    m_cells.clear();
    m_gap_start = m_gap_end = 0;
}

std::vector<Character>& LineCharacters::fill_from_empty() {
    clear();
    return m_cells;
}

size_t line_capacity(const TextEditor& ed) {
    return in_text_segment(ed) ? segment_line_capacity : SIZE_MAX;
}

std::vector<uint8_t> edited_line_bytes(TextEditor& ed) {
    return committed_bytes(ed, trimmed(ed.line_buffer.line.characters()));
}

void clear_line_buffer(TextEditor& ed) {
    ed.line_buffer.line.clear();
    ed.line_edit = LineEdit{};
}

void load_line(TextEditor& ed) {
    if (ed.window().line_loaded) {
        return;
    }
    std::vector<Character>& cells = ed.line_buffer.line.fill_from_empty();
    ed.line_edit = LineEdit{};
    try {
        append_line(ed, ed.window().cursor_line_number, cells);
    } catch (const std::bad_alloc&) {
        cells.clear(); // no memory to edit the line: it stays as it is in the text
    }
    // A line longer than the buffer holds is edited in its first characters.
    if (cells.size() > line_capacity(ed)) {
        cells.resize(line_capacity(ed));
    }
    ed.window().line_loaded = true;
}

void put_char(TextEditor& ed, Character character) {
    load_line(ed);
    note_change(ed);
    // A 1Ah would end the text: it goes in as a blank, and the cell that shows the typed
    // character is drawn again.
    const bool replaced = character == end_of_text;
    if (replaced) {
        character = ' ';
    }
    LineBuffer& buffer = ed.line_buffer;
    LineCharacters& line = buffer.line;
    const size_t column = ed.cursor.column;
    const size_t capacity = line_capacity(ed);
    if (column >= capacity) {
        refuse_character(ed);
        return;
    }
    const size_t length = line.length();
    if (buffer.insert_mode && column < length) {
        // A line of up to 254 characters keeps its length when what leaves column 254 is a blank.
        const bool drops_blank = length == line_length_max && line.at(line_length_max - 1) == ' ';
        if ((!drops_blank && length >= capacity) || !line.insert(column, character)) {
            refuse_character(ed);
            return;
        }
        if (drops_blank) {
            line.erase(line_length_max);
        }
        draw_cursor_line(ed);
        return;
    }
    if (!line.set(column, character)) {
        refuse_character(ed);
        return;
    }
    // A character typed over another is on the screen already, unless the line's colours for
    // code may change with it.
    if (buffer.insert_mode || replaced || shows_code_colours(ed)) {
        draw_cursor_line(ed);
    }
}

void delete_char(TextEditor& ed) {
    ed.window().change_flags = edited_flags;
    load_line(ed);
    note_change(ed);
    LineCharacters& line = ed.line_buffer.line;
    size_t column = ed.cursor.column;
    // A character two columns wide goes with both, from either.
    if (line.at(column) == wide_filler && column > 0 && wide_character(line.at(column - 1))) {
        line.erase(--column);
    } else if (wide_character(line.at(column)) && line.at(column + 1) == wide_filler) {
        line.erase(column + 1);
    }
    line.erase(column);
    draw_cursor_line(ed);
}

void delete_to_line_end(TextEditor& ed) {
    load_line(ed);
    note_change(ed);
    ed.line_buffer.line.truncate(ed.cursor.column);
    draw_cursor_line(ed);
}

bool commit_line(TextEditor& ed) {
    cancel_marks(ed);
    const std::span<const Character> characters = trimmed(ed.line_buffer.line.characters());
    // A typed line feed (Ctrl+Enter) ends a line in the text: the line written back becomes two,
    // and the window is drawn again so that its rows show the lines the cursor steps over.
    const bool splits =
        std::find(characters.begin(), characters.end(), line_feed) != characters.end();
    const size_t length = characters.size();
    const std::optional<TextView> opening = begin_line_step(ed);
    const bool written = write_line_into_text(ed, characters);
    end_line_step(ed, opening, written);
    if (!written) {
        show_message(ed, text_buffer_full);
    } else if (splits) {
        draw_window(ed);
    }
    set_remembered_indentation(ed, length);
    if (!written && !in_text_segment(ed)) {
        return false; // the memory is full: the line keeps its edits in the buffer
    }
    clear_line_buffer(ed);
    show_file_size(ed);
    ed.window().line_loaded = false;
    // The line as written may be shorter than the buffer held it: without the blanks it ended
    // with, before a typed line feed, or as it was when there was no room for it.
    fit_cursor_to_line(ed);
    return written;
}

void begin_line_command(TextEditor& ed) {
    static_cast<void>(write_line_edits(ed));
}

void end_line_command(TextEditor& ed) {
    ed.line_edit.closed = ed.line_edit.begun;
}

bool commit_if_loaded(TextEditor& ed) {
    return !ed.window().line_loaded || commit_line(ed);
}

bool commit_before_leaving(TextEditor& ed) {
    return commit_if_loaded(ed) || !ed.window().line_loaded;
}

void discard_line(TextEditor& ed) {
    keep_discarded_edits(ed);
    ed.window().line_loaded = false;
    clear_line_buffer(ed);
    draw_window(ed);
    // The line as last committed may be shorter than the edits had made it.
    fit_cursor_to_line(ed);
}

} // namespace tarn
