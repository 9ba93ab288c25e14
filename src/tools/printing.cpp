#include "tools/printing.h"

#include <algorithm>
#include <span>

#include "core/error_box.h"
#include "core/message_table.h"
#include "pc/memory_arena.h"
#include "pc/printer.h"
#include "text/text_segment.h"
#include "tools/tools_editor.h"

namespace tarn {

namespace {

constexpr uint8_t form_feed = 0x0C;

// The print buffer for a job of length bytes of text, or nothing after "OUT OF MEMORY". It holds
// length / 16 + 1 paragraphs, room for the text and one more byte.
std::span<uint8_t> obtain_print_buffer(ToolsEditor& ed, uint16_t length) {
    const pc::Allocation allocation =
        ed.pc.memory.allocate(static_cast<uint16_t>(length / pc::paragraph_bytes + 1));
    if (!allocation.ok()) {
        show_message(ed, out_of_memory);
        return {};
    }
    ed.print_job.buffer = allocation.segment;
    return ed.pc.memory.block(allocation.segment);
}

// The job starts with its first byte; a printer that reports an I/O error is told about, and the
// job waits for it all the same.
void start_job(ToolsEditor& ed, uint32_t count) {
    PrintJob& job = ed.print_job;
    job.active = true;
    job.next_index = 0;
    job.remaining_bytes = count;
    job.total_bytes = count;
    job.characters = ed.window().file_form.characters;
    job.character_bytes_sent = 0;
    if (ed.pc.printer.status() & pc::printer_io_error) {
        show_message(ed, check_printer);
    }
}

void end_job(ToolsEditor& ed) {
    PrintJob& job = ed.print_job;
    job.active = false;
    job.remaining_bytes = 0;
    static_cast<void>(ed.pc.memory.release(job.buffer));
    job.buffer = 0;
    ed.pc.printer.end_job();
}

bool window_holds_text(const ToolsEditor& ed) {
    return (ed.window().change_flags & ::tarn::holds_text) != 0;
}

} // namespace

void print_all(ToolsEditor& ed) {
    if (ed.print_job.active || !window_holds_text(ed)) {
        return;
    }
    // The text's last byte (the line feed that ends it) is not sent; a text with no bytes at all
    // has nothing to send.
    const uint16_t length = ed.window().end_offset;
    if (length == 0) {
        return;
    }
    const std::span<uint8_t> buffer = obtain_print_buffer(ed, length);
    if (buffer.empty()) {
        return;
    }
    const std::span<const uint8_t> text = text_bytes(ed);
    buffer[0] = carriage_return;
    std::copy_n(text.begin(), length - 1, buffer.begin() + 1);
    buffer[length] = form_feed;
    start_job(ed, uint32_t{length} + 1);
}

void print_block(ToolsEditor& ed) {
    if (ed.print_job.active) {
        return;
    }
    const BlockMark& mark = ed.block_mark;
    if (mark.state != BlockMarkState::Block) {
        show_message(ed, mark_block_first);
        return;
    }
    if (!window_holds_text(ed)) {
        return;
    }
    // A mark is cancelled by every change of the text, so it lies inside it; one that did not
    // could name no bytes to print.
    if (mark.block_start >= mark.block_end || mark.block_end > ed.window().end_offset) {
        show_message(ed, mark_block_first);
        return;
    }
    const uint16_t length = static_cast<uint16_t>(mark.block_end - mark.block_start);
    const std::span<uint8_t> buffer = obtain_print_buffer(ed, length);
    if (buffer.empty()) {
        return;
    }
    const std::span<const uint8_t> text = text_bytes(ed);
    buffer[0] = carriage_return;
    std::copy_n(text.begin() + mark.block_start, length, buffer.begin() + 1);
    start_job(ed, uint32_t{length} + 1);
}

void cancel_print(ToolsEditor& ed) {
    if (ed.print_job.active) {
        end_job(ed);
    }
}

bool print_step(ToolsEditor& ed) {
    PrintJob& job = ed.print_job;
    if (!job.active) {
        return false;
    }
    bool sent = false;
    bool failed = false;
    if (job.remaining_bytes == 0) {
        // Every byte is sent: the job ends once the printer has printed it.
        switch (ed.pc.printer.finish_job()) {
        case pc::PrinterOutput::Sent:
            end_job(ed);
            break;
        case pc::PrinterOutput::NotTaken:
            break;
        case pc::PrinterOutput::Resend:
            job.next_index = 0;
            job.remaining_bytes = job.total_bytes;
            job.character_bytes_sent = 0;
            sent = true; // the job goes on at once
            break;
        case pc::PrinterOutput::Failed:
            failed = true;
            break;
        }
    } else if (ed.pc.printer.status() & pc::printer_not_busy) {
        const uint8_t character = ed.pc.memory.block(job.buffer)[job.next_index];
        const EncodedCharacter& encoded = character_encoding(job.characters)[character];
        switch (ed.pc.printer.output(encoded.bytes[job.character_bytes_sent])) {
        case pc::PrinterOutput::Sent:
            sent = true;
            if (++job.character_bytes_sent < encoded.length) {
                break; // the rest of the character on the next passes
            }
            job.character_bytes_sent = 0;
            ++job.next_index;
            --job.remaining_bytes;
            break;
        case pc::PrinterOutput::NotTaken:
        case pc::PrinterOutput::Resend:
            break;
        case pc::PrinterOutput::Failed:
            failed = true; // given up at the critical-error line
            break;
        }
    }
    if (failed || ed.critical_error.flag) {
        cancel_print(ed);
    }
    ed.critical_error.flag = false;
    return sent;
}

bool is_printing(const ToolsEditor& ed) {
    return ed.print_job.active;
}

} // namespace tarn
