#include "text/words.h"

#include <algorithm>
#include <utility>

#include "core/error_box.h"
#include "core/message_table.h"
#include "text/line_buffer.h"
#include "text/mark_signs.h"
#include "text/text_editor.h"
#include "text/text_window.h"

namespace tarn {

namespace {} // namespace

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
    const auto& positions = ed.line_buffer.positions;
    const auto words_end = positions.begin() + ed.cursor.column + 1;
    const auto stored_end =
        std::copy(positions.begin() + mark.words_start, words_end, mark.words_buffer.begin());
    *stored_end = 0;
    mark.state = WordsMarkState::None;
    show_words_sign(ed, words_end_sign);
}

void insert_words(TextEditor& ed) {
    const auto& words = ed.words_mark.words_buffer;
    const auto length =
        static_cast<size_t>(std::find(words.begin(), words.end(), 0) - words.begin());
    if (length == 0) {
        draw_cursor_line(ed);
        return;
    }
    const uint8_t column = ed.cursor.column;
    // In insert mode the characters pushed past column 254 are kept, as many as the overflow
    // has room for.
    const bool no_room = ed.line_buffer.insert_mode && std::cmp_greater(length, overflow_room(ed));
    if (column + length > line_length_max || no_room) {
        show_message(ed, line_too_big);
        draw_cursor_line(ed);
        return;
    }
    ed.window().change_flags = edited_flags;
    for (size_t i = 0; i < length; ++i) {
        put_char(ed, words[i]);
        ++ed.cursor.column;
    }
    // The cursor stays on the first inserted character.
    ed.cursor.column = column;
    draw_cursor_line(ed);
}

} // namespace tarn
