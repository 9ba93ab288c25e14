#include "tools/printing.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/error_box.h"
#include "core/message_table.h"
#include "pc/memory_arena.h"
#include "pc/printer.h"
#include "text/text_lines.h"
#include "text/text_memory.h"
#include "tools/tools_editor.h"

namespace tarn {

namespace {

constexpr uint8_t form_feed = 0x0C;

// The print buffer for a job of length bytes of text, or nothing after "OUT OF MEMORY": room for
// the text and one more byte. Without extended memory it is a DOS block of length / 16 + 1
// paragraphs; with it, extended memory.
std::span<uint8_t> obtain_print_buffer(ToolsEditor& ed, uint64_t length) {
    PrintJob& job = ed.print_job;
    if (ed.pc.xms.present()) {
        job.large_buffer = ed.pc.xms.allocate(length + 1);
        if (!job.large_buffer) {
            show_message(ed, out_of_memory);
            return {};
        }
        return job.large_buffer.bytes();
    }
    const pc::Allocation allocation =
        ed.pc.memory.allocate(static_cast<uint16_t>(length / pc::paragraph_bytes + 1));
    if (!allocation.ok()) {
        show_message(ed, out_of_memory);
        return {};
    }
    job.buffer = allocation.segment;
    return ed.pc.memory.block(allocation.segment);
}

// The bytes of the print buffer.
std::span<uint8_t> print_buffer(ToolsEditor& ed) {
    PrintJob& job = ed.print_job;
    return job.large_buffer ? job.large_buffer.bytes() : ed.pc.memory.block(job.buffer);
}

// The job starts with its first byte; a printer that reports an I/O error is told about, and the
// job waits for it all the same.
void start_job(ToolsEditor& ed, uint64_t count) {
    PrintJob& job = ed.print_job;
    job.active = true;
    job.next_index = 0;
    job.remaining_bytes = count;
    job.total_bytes = count;
    if (ed.pc.printer.status() & pc::printer_io_error) {
        show_message(ed, check_printer);
    }
}

void end_job(ToolsEditor& ed) {
    PrintJob& job = ed.print_job;
    job.active = false;
    job.remaining_bytes = 0;
    if (job.buffer != 0) {
        static_cast<void>(ed.pc.memory.release(job.buffer));
        job.buffer = 0;
    }
    job.large_buffer.release();
    ed.pc.printer.end_job();
}

bool window_holds_text(const ToolsEditor& ed) {
    return (ed.window().change_flags & ::tarn::holds_text) != 0;
}

// Prints the characters of count lines of the active text from line number first: a CR first,
// the lines as the screen shows them, and for the whole text a form feed in the place of its
// last byte (the line feed that ends it).
void print_lines(ToolsEditor& ed, uint64_t first, uint64_t count, bool whole_text) {
    std::vector<uint8_t> text;
    append_screen_text(active_text(ed), first - 1, count, text, active_text(ed).form().characters);
    if (whole_text) {
        if (text.empty()) {
            return; // a text with no bytes at all has nothing to send
        }
        text.pop_back();
    }
    const size_t length = text.size() + (whole_text ? 1 : 0);
    const std::span<uint8_t> buffer = obtain_print_buffer(ed, length);
    if (buffer.empty()) {
        return;
    }
    buffer[0] = carriage_return;
    std::copy(text.begin(), text.end(), buffer.begin() + 1);
    if (whole_text) {
        buffer[length] = form_feed;
    }
    start_job(ed, length + 1);
}

} // namespace

void print_all(ToolsEditor& ed) {
    if (ed.print_job.active || !window_holds_text(ed)) {
        return;
    }
    // The text's last byte (the line feed that ends it) is not sent.
    print_lines(ed, 1, active_text(ed).line_count(), true);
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
    // could name no lines to print.
    if (mark.block_start >= mark.block_end || mark.block_end > end_line_number(ed)) {
        show_message(ed, mark_block_first);
        return;
    }
    print_lines(ed, mark.block_start, mark.block_end - mark.block_start, false);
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
            sent = true; // the job goes on at once
            break;
        case pc::PrinterOutput::Failed:
            failed = true;
            break;
        }
    } else if (ed.pc.printer.status() & pc::printer_not_busy) {
        switch (ed.pc.printer.output(print_buffer(ed)[job.next_index])) {
        case pc::PrinterOutput::Sent:
            sent = true;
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
