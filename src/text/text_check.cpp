/*
 * A freshly read text is walked line by line; a CR followed by neither an LF nor the end of the
 * text makes it fail, and its segment is emptied. Tabs are looked for only in a text that passed,
 * and expand_tabs relies on that when it takes the byte after a CR for an LF. It reads from a
 * working copy and writes into the segment, restoring the former bytes if the result does not fit.
 */
#include "text/text_check.h"

#include <algorithm>

#include "core/message_table.h"
#include "core/screen_writer.h"
#include "text/text_editor.h"
#include "text/text_segment.h"

namespace tarn {

namespace {

constexpr uint8_t tab = 0x09;

// show_on_row replaces row 0. The second message, columns 10 to 69, covers the first, columns 24
// to 55.
const Descriptor expanding_message{attribute::reverse, 0, 24, " Expanding tabs, please wait... "};
const Descriptor no_memory_message{attribute::reverse, 0, 10,
                                   " Not enough memory available to expand tabs, press any key. "};

void show_on_row(TextEditor& ed, const Descriptor& message, uint8_t row) {
    Descriptor placed = message;
    placed.row = row;
    draw_descriptor(ed, placed);
}

void no_memory_for_tabs(TextEditor& ed, uint8_t message_row) {
    show_on_row(ed, no_memory_message, message_row);
    if (ed.pc.console.direct_input() == 0) {
        ed.pc.console.direct_input(); // an extended key counts as one key
    }
}

} // namespace

uint8_t check_text(TextEditor& ed, uint8_t message_row) {
    const std::span<const uint8_t> text = text_bytes(ed);
    // A place at or beyond the end of the segment counts as holding the end-of-text byte.
    const auto at = [&](size_t i) { return i < text.size() ? text[i] : end_of_text; };
    size_t p = 0;
    bool plain = false;
    for (;;) {
        // A line may be of any length: its CR is looked for up to the end of the text.
        size_t k = 0;
        while (at(p + k) != carriage_return && at(p + k) != end_of_text) {
            ++k;
        }
        size_t q = p + k;
        if (at(q) == carriage_return) {
            q = p + k + 1;
            if (at(q) == line_feed) {
                // q is at the LF, so an end at q + 2 leaves at most one byte after it, which
                // passes whatever it is.
                if (at(q + 2) == end_of_text) {
                    plain = true;
                    break;
                }
                p = q + 1;
                continue;
            }
        }
        // "ab" and a CR at the end of the text passes; "ab", CR, "cd" does not.
        plain = at(q) == end_of_text;
        break;
    }
    if (!plain) {
        fill_text_segment(ed);
        return not_an_ascii_file;
    }
    // The window's end_offset must already be that of this text.
    const uint16_t end = ed.window().end_offset;
    if (std::find(text.begin(), text.begin() + end, tab) != text.begin() + end) {
        expand_tabs(ed, message_row);
    }
    // Also 0 when the expansion gave up and the tabs remain.
    return 0;
}

void expand_tabs(TextEditor& ed, uint8_t message_row) {
    show_on_row(ed, expanding_message, message_row);
    const uint16_t end = ed.window().end_offset;
    // Paragraphs of 16 bytes, with room for the end mark: 31 bytes take 2, 32 take 3.
    const pc::Allocation work = ed.pc.memory.allocate(static_cast<uint16_t>(end / 16 + 1));
    if (!work.ok()) {
        no_memory_for_tabs(ed, message_row);
        return;
    }
    const std::span<uint8_t> copy = ed.pc.memory.block(work.segment);
    const std::span<uint8_t> text = text_bytes(ed);
    std::copy_n(text.begin(), end, copy.begin());
    copy[end] = end_of_text;

    const uint16_t limit = ed.window().text_limit;
    const uint8_t size = ed.tab_size();
    size_t out = 0;
    int column = 0;
    bool fits = true;
    const auto put = [&](uint8_t byte) {
        if (out >= limit) {
            fits = false;
            return;
        }
        text[out++] = byte;
    };
    for (size_t i = 0; fits && copy[i] != end_of_text; ++i) {
        const uint8_t byte = copy[i];
        if (byte == tab) {
            // Blanks up to the next tab stop: with size 8, column 3 gives 5 and column 8 gives 8.
            const int blanks = size - column % size;
            for (int b = 0; b < blanks; ++b) {
                put(' ');
            }
            column += blanks;
        } else if (byte == carriage_return) {
            // CR LF stays CR LF; a lone CR that ends the file stays one, as the file has it.
            put(carriage_return);
            column = 0;
            if (copy[i + 1] != end_of_text) {
                put(line_feed);
                ++i; // the byte after the CR
            }
        } else {
            put(byte);
            ++column;
        }
    }
    if (!fits) {
        no_memory_for_tabs(ed, message_row);
        std::copy_n(copy.begin(), end, text.begin());
        out = end;
    }
    // A failed expansion may have written past the old end, so the rest is filled again.
    // end_offset is not updated here.
    std::fill(text.begin() + out, text.end(), end_of_text);
    ed.pc.memory.release(work.segment);
}

} // namespace tarn
