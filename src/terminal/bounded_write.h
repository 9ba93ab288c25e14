// Writes that never wait long, for the end of the program, when the terminal may be gone (its
// writes fail at once) or stuck (a terminal that reads nothing more would hold a blocking write
// for ever), and for what a signal handler writes.
#pragma once

#include <cstddef>

namespace pc {

// Writes what it can of the bytes to fd within timeout_ms: it waits for room with poll() and
// writes no more at a time than a pipe or a terminal takes without blocking. Async-signal-safe.
void write_within(int fd, const char* bytes, size_t length, int timeout_ms);

// A descriptor of its own (close-on-exec) for the terminal that fd writes to, on which writes
// never block (the flag set on it leaves fd's own open file alone); -1 when fd is no terminal or
// it cannot be opened.
int nonblocking_terminal_descriptor(int fd);

} // namespace pc
