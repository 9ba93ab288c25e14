// Moving bytes through the host's read and write calls. A call may move fewer bytes than it was
// asked to, or be interrupted by a signal, so a transfer repeats it until every byte has moved;
// and a fault that the host planned for the operation (host.h) shapes it as a failing disk would.
#pragma once

#include <cerrno>
#include <cstddef>
#include <sys/types.h>

#include "pc/host.h"

namespace pc {

struct Transfer {
    size_t done_bytes = 0;
    int error = 0; // the host error that stopped it, or 0
};

// Repeats a host call, call(offset of the bytes still to move, their count), until count bytes
// have moved, it failed, or a call moved nothing (the end of the file for a read, a full disk
// for a write: moved_none_error).
template <class Call> Transfer transfer(size_t count, int moved_none_error, Call call) {
    Transfer transfer;
    while (transfer.done_bytes < count) {
        const ssize_t moved = call(transfer.done_bytes, count - transfer.done_bytes);
        if (moved > 0) {
            transfer.done_bytes += static_cast<size_t>(moved);
        } else if (moved == 0) {
            transfer.error = moved_none_error;
            break;
        } else if (errno != EINTR) {
            transfer.error = errno;
            break;
        }
    }
    return transfer;
}

// The same with the host's planned fault: a short transfer moves half the bytes and then stops
// as if the file ended or the disk were full; a device error part-way moves half the bytes and
// then fails as a broken device does. (A device error before any byte moves never gets here.)
template <class Call>
Transfer planned_transfer(FileFault fault, size_t count, int moved_none_error, Call call) {
    if (fault != FileFault::ShortTransfer && fault != FileFault::DeviceErrorPartWay) {
        return transfer(count, moved_none_error, call);
    }
    Transfer half = transfer(count / 2, moved_none_error, call);
    if (half.error == 0) {
        half.error = fault == FileFault::ShortTransfer ? moved_none_error : EIO;
    }
    return half;
}

} // namespace pc
