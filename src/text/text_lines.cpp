/*
 * Converts line numbers, counted from 1, to the store's indexes, counted from 0, and reads or
 * changes lines through them. The readers first rule out the end line, for which the store has no
 * line, then cut the line end off and decode the rest in the text's form. Edits pass through
 * replace_lines, which also keeps the history and the marks in step with the text. set_screen_text
 * goes to the store directly and starts the history afresh, and append_screen_text takes a store
 * and indexes from 0.
 */
#include "text/text_lines.h"

#include "text/code_colours.h"
#include "text/edit_buffer.h"
#include "text/text_editor.h"
#include "text/text_memory.h"
#include "text/undo.h"

namespace tarn {

TextStore& active_text(TextEditor& ed) {
    return ed.window().text;
}

const TextStore& active_text(const TextEditor& ed) {
    return ed.window().text;
}

uint64_t end_line_number(const TextEditor& ed) {
    // A text of 3 lines has its end line at 4, and an empty text has it at 1.
    return active_text(ed).line_count() + 1;
}

bool on_end_line(const TextEditor& ed) {
    return ed.window().cursor_line_number >= end_line_number(ed);
}

TextStore::Line text_line(const TextEditor& ed, uint64_t number) {
    // The number must lie between 1 and the line count; 0 would wrap round to a huge index.
    return active_text(ed).line(number - 1);
}

size_t line_length(const TextEditor& ed, uint64_t number) {
    if (number >= end_line_number(ed)) {
        return 0;
    }
    const TextStore::Line line = text_line(ed, number);
    const LineForm& form = active_text(ed).form();
    return character_count(characters_of(line.bytes, form), form, line.plain);
}

size_t read_line(const TextEditor& ed, uint64_t number, size_t first, std::span<Character> out) {
    if (number >= end_line_number(ed)) {
        return 0;
    }
    const TextStore::Line line = text_line(ed, number);
    const LineForm& form = active_text(ed).form();
    return read_characters(characters_of(line.bytes, form), form, line.plain, first, out);
}

std::vector<uint8_t> line_end_bytes(const TextEditor& ed, uint64_t number) {
    if (number >= end_line_number(ed)) {
        return {};
    }
    const std::span<const uint8_t> line = text_line(ed, number).bytes;
    const LineEnd end = line_end_of(line, active_text(ed).form());
    return std::vector<uint8_t>(line.end() - end.bytes, line.end());
}

void append_line(const TextEditor& ed, uint64_t number, std::vector<Character>& out) {
    if (number >= end_line_number(ed)) {
        return;
    }
    const TextStore::Line line = text_line(ed, number);
    const LineForm& form = active_text(ed).form();
    decode_characters(characters_of(line.bytes, form), form, line.plain, out);
}

std::vector<uint8_t> encoded_line(const TextEditor& ed, std::span<const Character> characters,
                                  bool line_end) {
    std::vector<uint8_t> bytes;
    // Two bytes to spare for a CR LF; characters that take several bytes just make the vector
    // grow.
    bytes.reserve(characters.size() + 2);
    encode_line(characters, active_text(ed).form(), line_end, bytes);
    return bytes;
}

bool replace_lines(TextEditor& ed, uint64_t first, uint64_t count, std::span<const uint8_t> lines) {
    // Prepared while the old lines are still in the store, but kept only once the replacement has
    // succeeded, so a failure leaves no entry in the history.
    std::optional<LineChange> change = prepare_change(ed, first - 1, count, lines);
    if (!active_text(ed).replace_lines(first - 1, count, lines)) {
        return false;
    }
    keep_change(ed, std::move(change));
    cancel_block_mark(ed);
    text_changed_from(ed, first);
    return true;
}

bool complete_last_line(TextEditor& ed, uint64_t bytes_to_follow) {
    const TextStore& text = active_text(ed);
    if (!on_end_line(ed) || !text.ends_without_line_end()) {
        return true;
    }
    const uint64_t last = text.line_count();
    const std::span<const uint8_t> line = text_line(ed, last).bytes;
    // A last line that a lone CR ends needs only its LF: the CR and LF become its line end.
    const bool carriage_return_there = line.back() == carriage_return;
    // Room is counted in the CR LF form, so a missing line end costs 2 bytes.
    const uint64_t missing = carriage_return_there ? 1 : 2;
    if (!text_has_room(ed, missing + bytes_to_follow)) {
        return false;
    }
    // append_line_end writes the whole line end, so a CR already there is left out of the copy:
    // "ab" CR grows by one byte to "ab" CR LF, not to "ab" CR CR LF.
    std::vector<uint8_t> completed(line.begin(), line.end() - (carriage_return_there ? 1 : 0));
    append_line_end(text.form(), completed);
    return replace_lines(ed, last, 1, completed);
}

bool set_screen_text(TextEditor& ed, std::string_view text) {
    // Without a 1Ah, find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find(static_cast<char>(end_of_text)));
    LineForm form = active_text(ed).form();
    // In "a" CR LF "b" LF, the LF at 2 follows a CR, but the one at 4 follows "b" and switches the
    // form to CR LF.
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        if (at == 0 || text[at - 1] != '\r') {
            form.line_ends = LineEnds::CrLf;
        }
    }
    std::vector<uint8_t> lines;
    lines.reserve(text.size());
    convert_lines({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, screen_text_form,
                  form, false, lines);
    TextStore& store = active_text(ed);
    store.clear();
    store.set_form(form);
    cancel_marks(ed);
    text_replaced(ed);
    // The old text is already gone here, so a failure does not bring it back.
    const bool filled = store.replace_lines(0, 0, lines);
    forget_history(ed.window());
    return filled;
}

void append_screen_text(const TextStore& text, uint64_t first, uint64_t count,
                        std::vector<uint8_t>& out, FileCharacters characters) {
    const LineForm& form = text.form();
    const LineForm written{characters, LineEnds::CrLf, 0, false};
    std::vector<Character> decoded;
    for (uint64_t i = first; i < first + count; ++i) {
        const TextStore::Line line = text.line(i);
        const LineEnd end = line_end_of(line.bytes, form);
        // decode_characters appends, so the buffer is emptied for each line.
        decoded.clear();
        decode_characters(line.bytes.first(line.bytes.size() - end.bytes), form, line.plain,
                          decoded);
        encode_line(decoded, written, false, out);
        // The choice goes by end.size, not end.bytes: 2 writes CR LF whatever bytes the text
        // holds, 1 copies the line's own last byte, and 0 writes nothing.
        if (end.size == 2) {
            out.push_back(carriage_return);
            out.push_back(line_feed);
        } else if (end.size == 1) {
            out.push_back(line.bytes.back());
        }
    }
}

} // namespace tarn
