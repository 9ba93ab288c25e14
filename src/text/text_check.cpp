#include "text/text_check.h"

#include "core/message_table.h"
#include "core/screen_writer.h"
#include "text/text_editor.h"
#include "text/text_memory.h"

namespace tarn {

namespace {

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

bool no_memory_for_tabs(TextEditor& ed, uint8_t message_row) {
    show_on_row(ed, no_memory_message, message_row);
    if (ed.pc.console.direct_input() == 0) {
        ed.pc.console.direct_input(); // an extended key counts as one key
    }
    return false;
}

} // namespace

uint8_t check_text(const FileScan& scan) {
    return scan.lone_carriage_return ? not_an_ascii_file : 0;
}

bool expand_tabs(TextEditor& ed, uint8_t message_row, uint64_t length, uint64_t expanded_length) {
    show_on_row(ed, expanding_message, message_row);
    if (!in_text_segment(ed)) {
        return true;
    }
    // The rebuilt text is made from a copy of the text in a work block; it must stay within the
    // text limit.
    const pc::Allocation work =
        ed.pc.memory.allocate(static_cast<uint16_t>(length / pc::paragraph_bytes + 1));
    if (!work.ok()) {
        return no_memory_for_tabs(ed, message_row);
    }
    ed.pc.memory.release(work.segment);
    if (expanded_length > ed.window().text_limit) {
        return no_memory_for_tabs(ed, message_row);
    }
    return true;
}

} // namespace tarn
