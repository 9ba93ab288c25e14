#include "text/edit_buffer.h"

#include <algorithm>

#include "core/error_box.h"
#include "core/message_table.h"
#include "text/text_editor.h"

namespace tarn {

void release_edit_block(TextEditor& ed) {
    ed.pc.memory.release(ed.edit_buffer.large_block);
    ed.edit_buffer.large_block = 0;
    ed.edit_buffer.length = 0;
}

bool obtain_edit_block(TextEditor& ed, uint16_t n) {
    ed.edit_buffer.length = n;
    const pc::Allocation allocation = ed.pc.memory.allocate(static_cast<uint16_t>(n / 16 + 1));
    if (!allocation.ok()) {
        ed.edit_buffer.length = 0;
        return false;
    }
    ed.edit_buffer.large_block = allocation.segment;
    return true;
}

std::span<uint8_t> edit_buffer_bytes(TextEditor& ed) {
    EditBuffer& buffer = ed.edit_buffer;
    if (buffer.length <= small_store_bytes) {
        return std::span<uint8_t>(buffer.small_store).first(buffer.length);
    }
    return ed.pc.memory.block(buffer.large_block).first(buffer.length);
}

bool store_in_edit_buffer(TextEditor& ed, std::span<const uint8_t> bytes) {
    if (ed.edit_buffer.length > small_store_bytes) {
        release_edit_block(ed);
    }
    const auto n = static_cast<uint16_t>(bytes.size());
    if (n <= small_store_bytes) {
        ed.edit_buffer.length = n;
    } else if (!obtain_edit_block(ed, n)) {
        show_message(ed, out_of_memory);
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), edit_buffer_bytes(ed).begin());
    return true;
}

void cancel_marks(TextEditor& ed) {
    cancel_block_mark(ed);
    ed.words_mark.state = WordsMarkState::None;
}

void cancel_block_mark(TextEditor& ed) {
    ed.block_mark.state = BlockMarkState::None;
}

} // namespace tarn
