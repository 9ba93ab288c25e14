// How a DOS file service meets a device error. Every host call a service makes goes through
// here: the host may plan a fault for the operation first (a broken device, in a test), and a
// device error that the call meets goes to the critical-error handler the program installed.
// Retry undoes what the failed try moved and makes the call again; Ignore lets the service go
// on as if the call had succeeded; End ends the program. Without a handler the service fails.
#pragma once

#include <cerrno>
#include <cstdint>

#include "pc/dos_errors.h"
#include "pc/host.h"

namespace pc {

struct Pc;

// Whether a call reads from the disk or writes to it, as the critical-error handler is told.
enum class DiskAccess : uint8_t { Read, Write };

// How the tries of a call ended.
enum class RetryEnd : uint8_t {
    Done,    // a try ran to its end: it succeeded, or failed with an error of the request itself
    Ignored, // the handler answered Ignore: the service goes on as if the call had succeeded
    Failed,  // no handler, or the handler ended the program: the service fails
};

struct [[nodiscard]] Retried {
    RetryEnd end = RetryEnd::Done;
    int error = 0; // Done: 0 when the call succeeded, else its host error (never a device error)
    bool succeeded() const { return end == RetryEnd::Done && error == 0; }
};

class DeviceRetry {
  public:
    explicit DeviceRetry(Pc& pc) : m_pc(pc) {}

    // Tries the call, attempt(the fault the host planned for this try) giving 0 or the host
    // error it met, until a try meets no device error or the handler gives up; before each
    // retry, undo() puts back what the failed try moved (the file pointer), so that a try that
    // failed part-way leaves the file as if it had never been made.
    template <class Attempt, class Undo>
    Retried run(FileOperation operation, DiskAccess access, Attempt attempt, Undo undo) {
        for (;;) {
            const FileFault fault = planned_fault(operation);
            const int error = fault == FileFault::DeviceError ? EIO : attempt(fault);
            if (error == 0 || !is_device_error(error)) {
                return {RetryEnd::Done, error};
            }
            switch (ask(access)) {
            case Answer::Retry:
                undo();
                break;
            case Answer::Ignore:
                return {RetryEnd::Ignored, error};
            case Answer::Fail:
                return {RetryEnd::Failed, error};
            }
        }
    }
    // The same for a call that moves nothing a retry would have to undo.
    template <class Attempt>
    Retried run(FileOperation operation, DiskAccess access, Attempt attempt) {
        return run(operation, access, attempt, [] {});
    }
    // For a service whose host calls meet no device error the host can tell apart: only the
    // planned device errors, offered to the handler until a try meets none.
    Retried planned_only(FileOperation operation, DiskAccess access) {
        return run(operation, access, [](FileFault) { return 0; });
    }

  private:
    enum class Answer : uint8_t { Retry, Ignore, Fail };

    FileFault planned_fault(FileOperation operation);
    // The handler's answer to a device error; Fail without a handler or when it ended the program.
    Answer ask(DiskAccess access);

    Pc& m_pc;
};

} // namespace pc
