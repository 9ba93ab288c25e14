/*
 * Keeps one block of lines as raw bytes, together with the line form they are in. Storing goes
 * through make_room, which drops the old block before it gets memory for the new one; the bytes
 * are copied in afterwards. Reading hands out a fresh vector and converts only when the held form
 * differs from the wanted one. Cancelling a mark leaves the buffer as it is.
 */
#include "text/edit_buffer.h"

#include <algorithm>
#include <cstring>

#include "core/error_box.h"
#include "core/message_table.h"
#include "text/text_editor.h"
#include "text/text_lines.h"

namespace tarn {

namespace {

// Makes the edit buffer hold byte_count bytes of lines that count length in a text's size, in
// the form: its memory is extended memory, or without it host memory beside a DOS block (for a
// block above 256 bytes) that is what the block takes of DOS memory. False after "OUT OF MEMORY",
// with the buffer empty.
bool make_room(TextEditor& ed, uint64_t length, size_t byte_count, const LineForm& form) {
    // The old block goes first, so a failure further down loses the old lines as well.
    release_edit_block(ed);
    EditBuffer& buffer = ed.edit_buffer;
    if (!ed.pc.xms.present() && length > small_store_bytes) {
        // DOS hands out memory in paragraphs of 16 bytes: 300 bytes take 300 / 16 + 1 = 19 of
        // them, and an exact multiple of 16 takes one more than it fills.
        const pc::Allocation allocation =
            ed.pc.memory.allocate(static_cast<uint16_t>(length / pc::paragraph_bytes + 1));
        if (!allocation.ok()) {
            show_message(ed, out_of_memory);
            return false;
        }
        buffer.large_block = allocation.segment;
    }
    if (byte_count > 0) {
        buffer.bytes = ed.pc.xms.present() ? ed.pc.xms.allocate(byte_count)
                                           : pc::MemoryBlock::host_block(byte_count);
        if (!buffer.bytes) {
            // A DOS block may already be held at this point, and this gives it back too.
            release_edit_block(ed);
            show_message(ed, out_of_memory);
            return false;
        }
    }
    buffer.length = length;
    buffer.byte_count = byte_count;
    buffer.form = form;
    return true;
}

std::span<const uint8_t> held_bytes(const EditBuffer& buffer) {
    return {buffer.bytes.data(), buffer.byte_count};
}

} // namespace

// May be called on an empty buffer: segment 0 stands for no DOS block, and clearing it keeps a
// second call from releasing the same block again. The form is left as it was.
void release_edit_block(TextEditor& ed) {
    EditBuffer& buffer = ed.edit_buffer;
    if (buffer.large_block != 0) {
        ed.pc.memory.release(buffer.large_block);
        buffer.large_block = 0;
    }
    buffer.bytes.release();
    buffer.byte_count = 0;
    buffer.length = 0;
}

// The bytes must not lie in the edit buffer itself, since make_room releases its memory before
// they are copied.
bool store_in_edit_buffer(TextEditor& ed, std::span<const uint8_t> bytes) {
    if (!make_room(ed, bytes.size(), bytes.size(), screen_text_form)) {
        return false;
    }
    if (!bytes.empty()) {
        std::memcpy(ed.edit_buffer.bytes.data(), bytes.data(), bytes.size());
    }
    return true;
}

bool store_lines_in_edit_buffer(TextEditor& ed, uint64_t first, uint64_t count) {
    const TextStore& text = active_text(ed);
    const LineForm& form = text.form();
    uint64_t length = 0;
    size_t byte_count = 0;
    // The first pass only measures, so that memory is taken once and in full. Line numbers start
    // at 1 and pieces at 0, hence first - 1.
    text.for_each_piece(first - 1, count, [&](std::span<const uint8_t> piece, bool plain) {
        length += lines_size(piece, form, plain);
        byte_count += piece.size();
    });
    if (!make_room(ed, length, byte_count, form)) {
        return false;
    }
    uint8_t* out = ed.edit_buffer.bytes.data();
    text.for_each_piece(first - 1, count, [&](std::span<const uint8_t> piece, bool) {
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    });
    return true;
}

std::vector<uint8_t> edit_buffer_text(const TextEditor& ed) {
    const EditBuffer& buffer = ed.edit_buffer;
    const std::span<const uint8_t> bytes = held_bytes(buffer);
    if (buffer.form == screen_text_form) {
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    std::vector<uint8_t> text;
    convert_lines(bytes, buffer.form, screen_text_form, false, text);
    return text;
}

std::vector<uint8_t> edit_buffer_lines(const TextEditor& ed) {
    const EditBuffer& buffer = ed.edit_buffer;
    const std::span<const uint8_t> bytes = held_bytes(buffer);
    const LineForm& form = active_text(ed).form();
    std::vector<uint8_t> lines;
    if (buffer.form == form) {
        lines.assign(bytes.begin(), bytes.end());
        // The copy is byte for byte, so a 1Ah is still in it here.
        std::replace(lines.begin(), lines.end(), end_of_text, uint8_t{' '});
    } else {
        lines.reserve(bytes.size());
        convert_lines(bytes, buffer.form, form, true, lines);
    }
    return lines;
}

void cancel_marks(TextEditor& ed) {
    cancel_block_mark(ed);
    ed.words_mark.state = WordsMarkState::None;
}

// Only the state changes; the old line numbers stay in the mark and must not be read while it is
// None.
void cancel_block_mark(TextEditor& ed) {
    ed.block_mark.state = BlockMarkState::None;
}

} // namespace tarn
