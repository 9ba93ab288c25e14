// The printer as the host has it: a device that takes one byte at a time, can be busy, and can
// fail. The PC's printer services (printer.h) stand on it; each host brings its own.
#pragma once

#include <cstdint>

namespace pc {

enum class PrinterState : uint8_t {
    Ready,  // the printer takes a byte now
    Busy,   // it cannot take one yet; the byte waits
    Failed, // it cannot be started, or it broke
};

class PrinterDevice {
  public:
    virtual ~PrinterDevice() = default;

    // Whether a byte sent now would be taken. A printer that is not started yet is started here.
    virtual PrinterState state() = 0;
    // Sends one byte: Ready when it was taken, Busy when it was not and can be sent again later,
    // Failed when the printer cannot take it at all.
    virtual PrinterState send(uint8_t byte) = 0;
    // The job's last byte has been taken: whether the printer has printed the job. Ready once it
    // has, Busy while it is still at it, Failed when it could not (a command that ended with an
    // error or was killed). A printer that prints what it takes is done at once.
    virtual PrinterState finish_job() { return PrinterState::Ready; }
    // The job is over (finished or given up): a printer that prints only what it holds as a
    // whole, as a print spooler does, is given the job now; one still at a job given up stops.
    virtual void end_job() = 0;
};

// The device of a host with no printer: it always fails.
PrinterDevice& no_printer();

} // namespace pc
