// The printer services of the PC: the BIOS printer status (INT 17h function 02h, printer 0) and
// DOS printer output (INT 21h function 05h), whose device errors go to the critical-error handler.
#pragma once

#include <cstdint>

#include "pc/printer_device.h"

namespace pc {

struct Pc;

// Bits of the BIOS printer status byte.
inline constexpr uint8_t printer_not_busy = 0x80;
inline constexpr uint8_t printer_selected = 0x10;
inline constexpr uint8_t printer_io_error = 0x08;

// What DOS printer output did with the byte.
enum class PrinterOutput : uint8_t {
    Sent,
    NotTaken, // the printer was busy after all: the byte was not sent and can be sent again
    Failed,   // a device error that the critical-error handler did not retry away
    Resend,   // the printer lost the job and the user wants it sent again from its first byte
};

class Printer {
  public:
    explicit Printer(Pc& pc);

    // INT 17h function 02h. A failed printer reports an I/O error without being busy, so that
    // the next output meets the error and the critical-error handler can ask about it.
    uint8_t status();
    // INT 21h function 05h. DOS would wait for a busy printer; this one never blocks the caller.
    PrinterOutput output(uint8_t byte);
    // After the job's last byte: Sent once the printer has printed the job, NotTaken while it is
    // still at it. A printer that could not print it asks the critical-error handler: Resend
    // when the user wants to try again, Failed when not.
    PrinterOutput finish_job();
    // The job is over: the host's printer gets what it was sent.
    void end_job();

  private:
    // What a printer that did not fail did with the byte or the job.
    static PrinterOutput taken(PrinterState state);
    // A printer that failed, asked about on the critical-error line: true when the user retries.
    bool retry_asked();

    Pc& m_pc;
};

} // namespace pc
