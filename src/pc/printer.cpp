/*
 * Turns the host printer's three states into BIOS status bits and DOS output results. Only a
 * failure reaches the critical-error handler through Pc; a busy printer is reported back to the
 * caller, who must try again.
 */
#include "pc/printer.h"

#include "pc/pc.h"

namespace pc {

namespace {

// The error information of a printer that cannot print: an error on a device that is not a disk.
constexpr uint8_t printer_error_info = critical_not_disk;

class NoPrinter final : public PrinterDevice {
  public:
    PrinterState state() override { return PrinterState::Failed; }
    PrinterState send(uint8_t) override { return PrinterState::Failed; }
    void end_job() override {}
};

} // namespace

PrinterDevice& no_printer() {
    static NoPrinter printer;
    return printer;
}

Printer::Printer(Pc& pc) : m_pc(pc) {}

uint8_t Printer::status() {
    switch (m_pc.host.printer_device().state()) {
    case PrinterState::Ready:
        return printer_not_busy | printer_selected;
    case PrinterState::Busy:
        return printer_selected;
    case PrinterState::Failed:
        break;
    }
    // Gives 88h, against 90h for a ready printer and 10h for a busy one.
    return printer_not_busy | printer_io_error;
}

PrinterOutput Printer::output(uint8_t byte) {
    // The same byte is sent again for as long as the handler answers Retry.
    for (;;) {
        const PrinterState state = m_pc.host.printer_device().send(byte);
        if (state != PrinterState::Failed) {
            return taken(state);
        }
        if (!retry_asked()) {
            return PrinterOutput::Failed;
        }
    }
}

PrinterOutput Printer::finish_job() {
    const PrinterState state = m_pc.host.printer_device().finish_job();
    if (state != PrinterState::Failed) {
        return taken(state);
    }
    // No loop here: a retry needs the whole job again, which only the caller can supply.
    return retry_asked() ? PrinterOutput::Resend : PrinterOutput::Failed;
}

PrinterOutput Printer::taken(PrinterState state) {
    return state == PrinterState::Ready ? PrinterOutput::Sent : PrinterOutput::NotTaken;
}

bool Printer::retry_asked() {
    // Without a handler the answer is Ignore, which counts as no retry; an End answer never
    // returns here.
    return m_pc.critical_error(printer_error_info, device_character) == CriticalAnswer::Retry;
}

void Printer::end_job() {
    m_pc.host.printer_device().end_job();
}

} // namespace pc
