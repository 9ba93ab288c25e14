#include "terminal/bounded_write.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace pc {

namespace {

// What a write may hand over at once: a pipe with room for anything takes PIPE_BUF whole, and a
// terminal that polls writable has at least this much room.
constexpr size_t piece_bytes = 256;
constexpr long room_wait_ns = 10'000'000;

long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1'000'000;
}

} // namespace

void write_within(int fd, const char* bytes, size_t length, int timeout_ms) {
    const long deadline = now_ms() + timeout_ms;
    while (length > 0 && fd >= 0) {
        const long left_ms = deadline - now_ms();
        pollfd ready = {fd, POLLOUT, 0};
        const int polled = poll(&ready, 1, static_cast<int>(std::max(0L, left_ms)));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0 || (ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            return; // no room in time, or the terminal is gone
        }
        const ssize_t written = write(fd, bytes, std::min(length, piece_bytes));
        if (written > 0) {
            bytes += written;
            length -= static_cast<size_t>(written);
        } else if (written == 0 || (errno != EINTR && errno != EAGAIN) || left_ms <= 0) {
            return;
        } else if (errno == EAGAIN) {
            const timespec pause{0, room_wait_ns}; // less room than a piece: it comes soon
            nanosleep(&pause, nullptr);
        }
    }
}

int nonblocking_terminal_descriptor(int fd) {
    char name[PATH_MAX];
    if (isatty(fd) == 0 || ttyname_r(fd, name, sizeof name) != 0) {
        return -1;
    }
    return open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

} // namespace pc
