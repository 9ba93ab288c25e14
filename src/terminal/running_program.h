// The program that TARN started and waits for, as the signal handlers see it: its process, the
// leader of a session of its own on a pseudo-terminal; the pipe by which SIGCHLD wakes the host
// when a child ended; and end_running_program(), with which every way of ending TARN ends the
// program first, so that no child outlives TARN.
#pragma once

#include <sys/types.h>

namespace pc {

// Puts the SIGCHLD handler in place (the one found is kept) and returns the descriptor that
// becomes readable whenever a child process ends; -1 when no pipe could be made.
int watch_child_ends();
// Puts the SIGCHLD handler back that was there before.
void stop_watching_child_ends();
// Empties the pipe after a wake.
void take_child_end_wakes();

// From now on `pid` runs: the leader of its own session, whose terminal is the pseudo-terminal
// of which terminal_fd is the master. -1 when nothing runs any more.
void note_running_program(pid_t pid, int terminal_fd);

// Ends the program that runs, if any, because TARN has to end on the signal signal_number:
// SIGHUP, SIGTERM, SIGINT and SIGQUIT are passed on to its process group and to the foreground
// process group of its terminal (a job started in a shell), any other (a crash) sends SIGHUP as a
// terminal that went away does. A program that has not ended a second later gets SIGHUP, half a
// second after that SIGKILL; it is reaped before this returns. Async-signal-safe.
void end_running_program(int signal_number);

} // namespace pc
