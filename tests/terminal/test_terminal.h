// A pseudo-terminal for the terminal host's tests: the host gets the terminal side, the test plays
// the terminal emulator on the other.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "terminal/terminal_profile.h"

namespace pc::test {

class Pty {
  public:
    Pty() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(m_master);
        unlockpt(m_master);
        m_slave = open(ptsname(m_master), O_RDWR | O_NOCTTY);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        resize(25, 80);
    }
    ~Pty() {
        close(m_slave);
        close(m_master);
    }
    int terminal() const { return m_slave; }
    std::string name() const { return ptsname(m_master); }

    void type(std::string_view bytes) {
        ASSERT_EQ(write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // The answer a terminal that knows none of the host's questions about its modes gives: the
    // device attributes alone, which tell that nothing more comes.
    void answer_nothing_more() { type("\x1B[?62c"); }
    // All the bytes the host wrote so far.
    std::string output() {
        std::string text;
        char buffer[8192];
        pollfd fd = {m_master, POLLIN, 0};
        while (poll(&fd, 1, 20) > 0) {
            const ssize_t got = read(m_master, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<size_t>(got));
        }
        return text;
    }
    // What the terminal was sent until it holds the needle, or the time ran out: for output that
    // comes only after the other side has been scheduled, which a loaded machine may delay.
    std::string output_until(std::string_view needle, int timeout_ms = 5000) {
        std::string text;
        char buffer[8192];
        pollfd fd = {m_master, POLLIN, 0};
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (text.find(needle) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline && poll(&fd, 1, 20) >= 0) {
            if ((fd.revents & POLLIN) == 0) {
                continue;
            }
            const ssize_t got = read(m_master, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<size_t>(got));
        }
        return text;
    }
    void resize(int rows, int columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ioctl(m_master, TIOCSWINSZ, &size);
    }
    termios settings() const {
        termios t{};
        tcgetattr(m_slave, &t);
        return t;
    }

  private:
    int m_master = -1;
    int m_slave = -1;
};

inline bool same_settings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), b.c_cc);
}

inline TerminalEnvironment xterm() {
    return TerminalEnvironment{"xterm-256color", "", "", "C.UTF-8", ""};
}

} // namespace pc::test
