#include "text/words.h"

#include <algorithm>

#include "core/error_box.h"
#include "core/message_table.h"
#include "text/column_limits.h"
#include "text/cursor_movement.h"
#include "text/line_buffer.h"
#include "text/mark_signs.h"
#include "text/text_editor.h"
#include "text/text_window.h"

namespace tarn {

namespace {

// Stores the columns first to last of the line in the buffer as the words; false (after "LINE TOO
// BIG") when they are more than the words buffer holds, with the words stored before kept.
bool store_words(TextEditor& ed, size_t first, size_t last) {
    WordsMark& mark = ed.words_mark;
    const size_t length = last - first + 1;
    if (length >= mark.words_buffer.size()) {
        show_message(ed, line_too_big);
        draw_cursor_line(ed);
        return false;
    }
    ed.line_buffer.line.read(first, std::span<Character>(mark.words_buffer).first(length));
    mark.words_buffer[length] = 0;
    mark.state = WordsMarkState::None;
    show_words_sign(ed, words_end_sign);
    return true;
}

} // namespace

void mark_words(TextEditor& ed) {
    WordsMark& mark = ed.words_mark;
    // The first mark names a column of the line in the line buffer; once that line has left the
    // buffer without a commit (Undo, a load) the mark names nothing and a new one is made.
    if (mark.state != WordsMarkState::FirstColumn || !ed.window().line_loaded) {
        load_line(ed);
        mark.words_start = ed.cursor.column;
        mark.state = WordsMarkState::FirstColumn;
        show_words_sign(ed, words_start_sign);
        return;
    }
    if (ed.cursor.column <= mark.words_start) {
        return;
    }
    // Words longer than the words buffer holds are refused; the first mark stays.
    static_cast<void>(store_words(ed, mark.words_start, ed.cursor.column));
}

void mark_columns(TextEditor& ed, size_t first, size_t last) {
    load_line(ed);
    static_cast<void>(store_words(ed, first, last));
}

void mark_word_at_cursor(TextEditor& ed) {
    load_line(ed);
    const LineBuffer& buffer = ed.line_buffer;
    const size_t at = ed.cursor.column;
    if (at >= buffer.length() || is_word_separator(buffer.at(at))) {
        return;
    }
    size_t first = at;
    while (first > 0 && !is_word_separator(buffer.at(first - 1))) {
        --first;
    }
    size_t last = at;
    while (last + 1 < buffer.length() && !is_word_separator(buffer.at(last + 1))) {
        ++last;
    }
    while (ed.cursor.column < last) {
        cursor_right(ed);
    }
    mark_columns(ed, first, last);
}

void insert_words(TextEditor& ed) {
    const auto& words = ed.words_mark.words_buffer;
    const auto length =
        static_cast<size_t>(std::find(words.begin(), words.end(), 0) - words.begin());
    if (length == 0) {
        draw_cursor_line(ed);
        return;
    }
    const size_t column = ed.cursor.column;
    // On a line of up to 254 characters the words must end by column 254; a longer line takes
    // them wherever the cursor stands, as far as the line buffer holds them.
    const size_t line_length = cursor_line_length(ed);
    const bool past_column_254 =
        line_length <= line_length_max && column + length > size_t{line_length_max};
    const size_t grown_length =
        ed.line_buffer.insert_mode ? std::max(line_length, column) + length : column + length;
    if (past_column_254 || grown_length > line_capacity(ed)) {
        show_message(ed, line_too_big);
        draw_cursor_line(ed);
        return;
    }
    ed.window().change_flags = edited_flags;
    begin_line_command(ed);
    for (size_t i = 0; i < length; ++i) {
        put_char(ed, words[i]);
        ++ed.cursor.column;
    }
    end_line_command(ed);
    // The cursor stays on the first inserted character.
    ed.cursor.column = column;
    draw_cursor_line(ed);
}

} // namespace tarn
