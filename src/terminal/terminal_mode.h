// The terminal's modes as TARN takes them and gives them back: raw input (no echo, no line
// editing, no signal or flow-control keys), the controls that switch the alternate screen and the
// key reports on and off, and the signal handlers that give the terminal back as it was found
// however the program ends, and take it again after a stop and continue. A signal that would end
// the program from outside (SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGALRM and the others
// whose default ends a process) is only noted and wakes the host, which ends the program once it
// has written the emergency copies; from the moment the ending begins every such signal is held
// (blocked) until they are written, and so are the ones that stop the process: a shell whose
// terminal closes passes its SIGHUP on while the kernel sends its own, and a desktop's logout sends
// SIGTERM and then SIGHUP, but only SIGKILL ends TARN before its copies are on the disk. A crash
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) gives the terminal back and ends it at once. SIGXFSZ
// is ignored, so that a write beyond the file-size limit fails as a write. A wait for the
// terminal's input sleeps in read() itself: each wake, and a timer of the process's first real-time
// signal (SIGRTMIN), ends it; this needs the process to have one thread, so that the signal comes
// to the one that reads. There is one terminal per process: the handlers keep what they restore in
// static storage, written before they are installed.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

namespace pc {

class TerminalMode {
  public:
    TerminalMode(int input_fd, int output_fd);
    ~TerminalMode();
    TerminalMode(const TerminalMode&) = delete;
    TerminalMode& operator=(const TerminalMode&) = delete;

    // Raw mode, then `enter` written; `leave` is what undoes `enter` (written before the
    // settings are restored). Installs the signal handlers. Does nothing when already taken.
    void take(const std::string& enter, const std::string& leave);
    // `leave`, the saved settings, the signal dispositions as they were. Safe to call again.
    void give_back();
    // The same at the end of the program, without waiting for output to drain, and writing
    // `leave` for a moment at most: the terminal may be gone or stuck.
    void give_back_at_once();
    // From now on `leave` is what undoes `enter` (the terminal told how it was found).
    void set_leave(const std::string& leave);
    bool taken() const;

    // Readable when a signal asks the host to look: the size changed (SIGWINCH) or the program
    // continued after a stop (and the screen must be drawn again). Reading it tells which.
    int wake_fd() const;
    struct Wakes {
        bool resized = false;
        bool continued = false;
    };
    Wakes take_wakes();

    // Reads the terminal's input, waiting for it as long as it takes, unless a signal wakes the
    // host or the time set by wake_reads_at() comes first: what read() returned, or nullopt when
    // woken. (A wake puts, for a moment, a descriptor at its end in the input's place, so that a
    // read about to start, or the one that the signal restarts, returns at once; the input is
    // back in its place when this returns.) A key so wakes the program inside read(), without
    // first returning from a poll() and then reading.
    std::optional<ssize_t> read_until_woken(char* buffer, size_t size);
    // Whether reads can be woken so: where not (the terminal is not taken, or the process had no
    // descriptor or timer to spare), the host waits in poll().
    bool reads_wake() const;
    // A read_until_woken() in progress then, or begun later, ends at this time of the steady
    // clock, or a little before (one time at once: a later call sets another, unless the time set
    // is at most a few milliseconds before the one asked for). False when no timer is set (the
    // terminal is not taken, or the timer failed): then a wait with a time must not sleep in
    // read().
    bool wake_reads_at(std::chrono::steady_clock::time_point when);

    // The signal that asks the program to end, once one came (0 before): the host ends the
    // program at its next look.
    int ending_signal() const;
    // The program is ending now: from here on every ending signal, and every signal that would
    // stop it, is held until it ends.
    void ending_begins();
    // The signal the program is to end by once its copies are written: the one that asked it to
    // end, else the first ending signal held since ending_begins() (0: none came).
    int held_signal() const;
    // After the terminal is given back: the signal does what it would have done without TARN
    // (the process ends by it). Returns only when the signal does not end the process.
    static void end_by(int signal_number);

    // The byte the terminal's line discipline uses for erase (what Backspace sends), as found.
    unsigned char erase_byte() const;
};

} // namespace pc
