// The terminal's modes as TARN takes them and gives them back: raw input (no echo, no line
// editing, no signal or flow-control keys), the controls that switch the alternate screen and the
// key reports on and off, and the signal handlers that give the terminal back as it was found
// however the program ends (SIGTERM, SIGHUP, SIGINT, SIGQUIT from outside, a crash) and take it
// again after a stop and continue. There is one terminal per process: the handlers keep what
// they restore in static storage, written before they are installed.
#pragma once

#include <string>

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
    bool taken() const;

    // Readable when a signal asks the host to look: the size changed (SIGWINCH) or the program
    // continued after a stop (and the screen must be drawn again). Reading it tells which.
    int wake_fd() const;
    struct Wakes {
        bool resized = false;
        bool continued = false;
    };
    Wakes take_wakes();

    // The byte the terminal's line discipline uses for erase (what Backspace sends), as found.
    unsigned char erase_byte() const;
};

} // namespace pc
