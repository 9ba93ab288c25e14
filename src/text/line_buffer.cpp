#include "text/line_buffer.h"

#include <algorithm>

#include "core/error_box.h"
#include "core/message_table.h"
#include "text/edit_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_segment.h"
#include "text/text_window.h"

namespace tarn {

namespace {

constexpr uint8_t indentation_scan_end = 80; // positions 0 to 79 give the indentation

void set_remembered_indentation(TextEditor& ed) {
    const auto& positions = ed.line_buffer.positions;
    uint8_t indentation = 0;
    for (uint8_t k = 0; k < indentation_scan_end; ++k) {
        if (positions[k] != ' ') {
            indentation = (k >= 1 && k <= 78) ? k : 0;
            break;
        }
    }
    ed.line_buffer.remembered_indentation = indentation;
}

// The characters of the cursor line in the text behind the part that the positions took: the
// first byte of them and how many there are.
struct Tail {
    uint16_t from = 0;
    uint16_t length = 0;
};

Tail text_tail(const TextEditor& ed) {
    const uint16_t start = ed.cursor.line_start;
    const uint16_t characters_end = line_characters_end(ed, start);
    const uint32_t from = uint32_t{start} +
                          std::min<uint32_t>(characters_end - start, line_length_max) +
                          ed.line_buffer.tail_taken;
    return Tail{static_cast<uint16_t>(from), static_cast<uint16_t>(characters_end - from)};
}

// Replaces the old_length bytes at pos by new_length bytes (the caller writes them); the room
// has been checked.
void resize_region(TextEditor& ed, uint16_t pos, uint16_t old_length, uint16_t new_length) {
    if (new_length > old_length) {
        static_cast<void>(open_gap(ed, static_cast<uint16_t>(pos + old_length),
                                   static_cast<uint16_t>(new_length - old_length)));
    } else if (new_length < old_length) {
        close_gap(ed, static_cast<uint16_t>(pos + new_length),
                  static_cast<uint16_t>(old_length - new_length));
    }
}

// Writes the line back: the positions (cut at their last non-blank when nothing follows them),
// the overflow and the rest of a long line, then CR LF. False, with the text unchanged, when the
// text has no room.
bool write_line_into_text(TextEditor& ed) {
    LineBuffer& buffer = ed.line_buffer;
    auto& positions = buffer.positions;
    WindowState& window = ed.window();
    const Tail rest_before = text_tail(ed);
    const bool longer_than_buffer = buffer.overflow_length > 0 || rest_before.length > 0;
    uint16_t head = line_length_max + buffer.overflow_length;
    if (!longer_than_buffer) {
        head = line_length_max;
        while (head > 0 && positions[head - 1] == ' ') {
            --head;
        }
        positions[head] = carriage_return; // the remembered indentation sees the line end
        positions[head + 1] = line_feed;
    }
    const uint32_t written = uint32_t{head} + rest_before.length + 2;
    if (text_bytes(ed)[ed.cursor.line_start] == end_of_text) {
        // A last line without CR LF above receives one first, or the two lines would run
        // together; a line written on the end line needs one byte more than its own length.
        if (!complete_last_line(ed, written + 1)) {
            return false;
        }
        const uint32_t end = window.end_offset;
        if (end + written > text_offset_limit || end + written >= window.text_limit) {
            return false;
        }
    }
    const uint16_t start = ed.cursor.line_start;
    const Tail rest = text_tail(ed);
    const uint16_t characters_end = static_cast<uint16_t>(rest.from + rest.length);
    const uint16_t line_end_bytes =
        static_cast<uint16_t>(next_line_start(ed, start) - characters_end);
    const uint32_t old_bytes = uint32_t{next_line_start(ed, start)} - start;
    if (written > old_bytes) {
        const uint32_t end = uint32_t{window.end_offset} + (written - old_bytes);
        if (end > text_offset_limit || end > window.text_limit) {
            return false;
        }
    }
    // The part before the rest and the line end change size; the one that shrinks goes first,
    // so that the text never needs more room than it has at the end.
    const uint16_t head_before = static_cast<uint16_t>(rest.from - start);
    if (head <= head_before) {
        resize_region(ed, start, head_before, head);
        resize_region(ed, static_cast<uint16_t>(characters_end - head_before + head),
                      line_end_bytes, 2);
    } else {
        resize_region(ed, characters_end, line_end_bytes, 2);
        resize_region(ed, start, head_before, head);
    }
    const std::span<uint8_t> text = text_bytes(ed);
    const auto out = text.begin() + start;
    std::copy_n(positions.begin(), std::min<int>(head, line_length_max), out);
    if (buffer.overflow_length > 0) {
        std::reverse_copy(buffer.overflow.begin(), buffer.overflow.begin() + buffer.overflow_length,
                          out + line_length_max);
    }
    out[head + rest.length] = carriage_return;
    out[head + rest.length + 1] = line_feed;
    recompute_end(ed);
    return true;
}

// The character that follows position 253 in the line, taken out of the overflow or the text's
// rest of the line; a blank when the line ends there.
uint8_t take_next_character(TextEditor& ed) {
    LineBuffer& buffer = ed.line_buffer;
    if (buffer.overflow_length > 0) {
        return buffer.overflow[--buffer.overflow_length];
    }
    const Tail rest = text_tail(ed);
    if (rest.length == 0) {
        return ' ';
    }
    ++buffer.tail_taken;
    return text_bytes(ed)[rest.from];
}

} // namespace

std::vector<uint8_t> text_as_edited(const TextEditor& ed) {
    const std::span<const uint8_t> text = text_bytes(ed);
    const WindowState& window = ed.window();
    std::vector<uint8_t> out(text.begin(), text.begin() + window.end_offset);
    if (!window.line_loaded) {
        return out;
    }
    const LineBuffer& buffer = ed.line_buffer;
    const uint16_t start = ed.cursor.line_start;
    const Tail rest = text_tail(ed);
    const bool longer_than_buffer = buffer.overflow_length > 0 || rest.length > 0;
    size_t head = line_length_max;
    if (!longer_than_buffer) {
        while (head > 0 && buffer.positions[head - 1] == ' ') {
            --head;
        }
    }
    std::vector<uint8_t> line(buffer.positions.begin(), buffer.positions.begin() + head);
    line.insert(line.end(), buffer.overflow.rbegin() + (overflow_size - buffer.overflow_length),
                buffer.overflow.rend());
    line.insert(line.end(), text.begin() + rest.from, text.begin() + rest.from + rest.length);
    line.push_back(carriage_return);
    line.push_back(line_feed);
    const bool on_end_line = start >= window.end_offset;
    const size_t replaced_end = on_end_line ? out.size() : next_line_start(ed, start);
    if (on_end_line && !out.empty() && out.back() != line_feed) {
        // A last line without CR LF above gets one, as a commit gives it.
        line.insert(line.begin(), {carriage_return, line_feed});
    }
    out.erase(out.begin() + std::min<size_t>(start, out.size()), out.begin() + replaced_end);
    out.insert(out.begin() + std::min<size_t>(start, out.size()), line.begin(), line.end());
    return out;
}

void clear_line_buffer(TextEditor& ed) {
    ed.line_buffer.positions = LineBuffer::blank_positions();
    ed.line_buffer.overflow_length = 0;
    ed.line_buffer.tail_taken = 0;
}

int overflow_room(const TextEditor& ed) {
    return overflow_size - ed.line_buffer.overflow_length;
}

void load_line(TextEditor& ed) {
    if (ed.window().line_loaded) {
        return;
    }
    const std::span<const uint8_t> text = text_bytes(ed);
    const uint16_t start = ed.cursor.line_start;
    const size_t characters =
        std::min<size_t>(line_characters_end(ed, start) - start, line_length_max);
    std::copy_n(text.begin() + start, characters, ed.line_buffer.positions.begin());
    ed.line_buffer.overflow_length = 0;
    ed.line_buffer.tail_taken = 0;
    ed.window().line_loaded = 1;
}

void put_char(TextEditor& ed, uint8_t character) {
    load_line(ed);
    // A 1Ah would end the text: it goes in as a blank, and the cell that shows the typed
    // character is drawn again.
    const bool replaced = character == end_of_text;
    if (replaced) {
        character = ' ';
    }
    LineBuffer& buffer = ed.line_buffer;
    auto& positions = buffer.positions;
    const uint8_t column = std::min<uint8_t>(ed.cursor.column, line_length_max - 1);
    if (buffer.insert_mode) {
        // What leaves position 253 is kept unless it is a blank that ends the line.
        const uint8_t pushed = positions[line_length_max - 1];
        if (pushed != ' ' || buffer.overflow_length > 0 || text_tail(ed).length > 0) {
            if (buffer.overflow_length == overflow_size) {
                show_message(ed, line_too_big);
                draw_cursor_line(ed);
                return;
            }
            buffer.overflow[buffer.overflow_length++] = pushed;
        }
        std::copy_backward(positions.begin() + column, positions.begin() + line_length_max - 1,
                           positions.begin() + line_length_max);
        positions[column] = character;
        draw_cursor_line(ed);
    } else {
        positions[column] = character;
        if (replaced) {
            draw_cursor_line(ed);
        }
    }
}

void delete_char(TextEditor& ed) {
    ed.window().change_flags = edited_flags;
    load_line(ed);
    auto& positions = ed.line_buffer.positions;
    const uint8_t column = std::min<uint8_t>(ed.cursor.column, line_length_max - 1);
    std::copy(positions.begin() + column + 1, positions.begin() + line_length_max,
              positions.begin() + column);
    positions[line_length_max - 1] = take_next_character(ed);
    draw_cursor_line(ed);
}

void delete_to_line_end(TextEditor& ed) {
    load_line(ed);
    LineBuffer& buffer = ed.line_buffer;
    std::fill(buffer.positions.begin() + ed.cursor.column,
              buffer.positions.begin() + line_length_max + 1, ' ');
    buffer.overflow_length = 0;
    buffer.tail_taken = static_cast<uint16_t>(buffer.tail_taken + text_tail(ed).length);
    draw_cursor_line(ed);
}

bool commit_line(TextEditor& ed) {
    cancel_marks(ed);
    const LineBuffer& buffer = ed.line_buffer;
    // A typed line feed (Ctrl+Enter) ends a line in the text: the line written back becomes two,
    // and the window is drawn again so that its rows show the lines the cursor steps over.
    const bool splits =
        std::find(buffer.positions.begin(), buffer.positions.end(), line_feed) !=
            buffer.positions.end() ||
        std::find(buffer.overflow.begin(), buffer.overflow.begin() + buffer.overflow_length,
                  line_feed) != buffer.overflow.begin() + buffer.overflow_length;
    const bool written = write_line_into_text(ed);
    if (!written) {
        show_message(ed, text_buffer_full);
    } else if (splits) {
        draw_window(ed);
    }
    set_remembered_indentation(ed);
    clear_line_buffer(ed);
    show_file_size(ed);
    ed.window().line_loaded = 0;
    return written;
}

bool commit_if_loaded(TextEditor& ed) {
    return !ed.window().line_loaded || commit_line(ed);
}

void discard_line(TextEditor& ed) {
    ed.window().line_loaded = 0;
    clear_line_buffer(ed);
    draw_window(ed);
}

} // namespace tarn
