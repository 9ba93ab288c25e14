// A pseudo-terminal of TARN's own for a program it starts: the program runs as the leader of a new
// session with the pseudo-terminal as its controlling terminal, TARN holds the master, and both
// sides stay open until the program has ended, so that the input it never read can be taken back.
#pragma once

#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>

namespace pc {

class PseudoTerminal {
  public:
    // A new pseudo-terminal with the line settings and the size given (a missing one keeps the
    // system's defaults); nothing when the system has none to give.
    static std::optional<PseudoTerminal> open(const termios* settings, const winsize* size);

    PseudoTerminal(PseudoTerminal&& other) noexcept;
    PseudoTerminal& operator=(PseudoTerminal&&) = delete;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    // The master, non-blocking: what the program writes is read here, and its input written.
    int master() const { return m_master; }

    // Starts the program (path, its argument vector and environment, each ended by a null) on
    // the terminal's other side as its standard input, output and error, in a session of its own,
    // with the signals at their defaults, in the directory (where TARN runs when it is null or
    // empty). The pid, or the error that kept it from starting.
    struct Started {
        pid_t pid = -1;
        int error = 0;
    };
    Started start(const char* path, char* const argv[], char* const envp[],
                  const char* directory = nullptr);

    void set_size(const winsize& size);

    // Once the program has ended: the input that waits on the terminal unread, taken away (the
    // terminal's line editing may have turned a carriage return into a line feed).
    std::string take_unread_input();

  private:
    PseudoTerminal(int master, int slave) : m_master(master), m_slave(slave) {}

    int m_master = -1;
    int m_slave = -1; // kept open, O_NOCTTY: the program's unread input stays to be taken back
};

} // namespace pc
