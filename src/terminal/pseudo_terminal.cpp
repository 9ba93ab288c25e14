/*
 * Opens a master and slave pair, starts a program on the slave, and reads back from the slave what
 * that program left unread. A start forks with signals blocked, and the child reports a failed
 * setup or exec through a pipe that a successful exec closes, so the parent knows the outcome
 * before start() returns. The object owns both descriptors: a move hands them over, and the
 * destructor closes those still held.
 */
#include "terminal/pseudo_terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pc {

namespace {

// Signals that a program started from TARN gets at their defaults, whatever TARN does with them.
constexpr int default_signals[] = {SIGPIPE, SIGXFSZ, SIGINT,  SIGQUIT, SIGTERM,  SIGHUP,
                                   SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGWINCH, SIGCONT};

void set_close_on_exec(int fd) {
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

// In the child between fork() and exec(): only async-signal-safe calls.
[[noreturn]] void become_program(int slave, int error_pipe, const char* path, char* const argv[],
                                 char* const envp[], const char* directory) {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    for (const int signal_number : default_signals) {
        sigaction(signal_number, &default_action, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // The order matters: only a session leader without a controlling terminal can take one, so
    // setsid() precedes TIOCSCTTY. The copies that dup2() makes do not carry the slave's
    // close-on-exec flag and so outlive the exec. The first step that fails ends the chain with
    // its errno still set.
    if (setsid() >= 0 && ioctl(slave, TIOCSCTTY, 0) == 0 && dup2(slave, STDIN_FILENO) >= 0 &&
        dup2(slave, STDOUT_FILENO) >= 0 && dup2(slave, STDERR_FILENO) >= 0 &&
        (directory == nullptr || directory[0] == 0 || chdir(directory) == 0)) {
        execve(path, argv, envp);
    }
    const int error = errno;
    const ssize_t ignored = write(error_pipe, &error, sizeof error);
    (void)ignored;
    // Unlike exit(), this runs no exit handlers and flushes no stdio buffers, both of which the
    // child has as copies of the parent's.
    _exit(127);
}

} // namespace

std::optional<PseudoTerminal> PseudoTerminal::open(const termios* settings, const winsize* size) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        return std::nullopt;
    }
    set_close_on_exec(master);
    char name[128];
    if (grantpt(master) != 0 || unlockpt(master) != 0 ||
        ptsname_r(master, name, sizeof name) != 0) {
        ::close(master);
        return std::nullopt;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        ::close(master);
        return std::nullopt;
    }
    // Only the master is made non-blocking; the slave is a separate open file, so the program's
    // own reads still block as usual.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    if (settings != nullptr) {
        tcsetattr(slave, TCSANOW, settings);
    }
    PseudoTerminal terminal(master, slave);
    if (size != nullptr) {
        terminal.set_size(*size);
    }
    return terminal;
}

PseudoTerminal::PseudoTerminal(PseudoTerminal&& other) noexcept
    : m_master(other.m_master), m_slave(other.m_slave) {
    // With -1 left behind, the destructor of the moved-from object closes nothing.
    other.m_master = other.m_slave = -1;
}

PseudoTerminal::~PseudoTerminal() {
    if (m_slave >= 0) {
        ::close(m_slave);
    }
    if (m_master >= 0) {
        ::close(m_master);
    }
}

PseudoTerminal::Started PseudoTerminal::start(const char* path, char* const argv[],
                                              char* const envp[], const char* directory) {
    Started started;
    int error_pipe[2];
    if (pipe(error_pipe) != 0) {
        started.error = errno;
        return started;
    }
    set_close_on_exec(error_pipe[0]);
    set_close_on_exec(error_pipe[1]);
    // No handler of TARN's may run in the child before it has put the defaults back.
    sigset_t all;
    sigset_t kept;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &kept);
    const pid_t pid = fork();
    if (pid == 0) {
        become_program(m_slave, error_pipe[1], path, argv, envp, directory);
    }
    // Kept at once, because sigprocmask() and close() may overwrite errno before it is reported.
    const int fork_error = errno;
    sigprocmask(SIG_SETMASK, &kept, nullptr);
    ::close(error_pipe[1]);
    if (pid < 0) {
        ::close(error_pipe[0]);
        started.error = fork_error;
        return started;
    }
    // The pipe closes at the exec; an error number comes through it when there was none.
    int exec_error = 0;
    ssize_t got = 0;
    // Blocks until the child execs or fails. This end of file can only come because the parent has
    // already closed its own copy of the write end.
    while ((got = read(error_pipe[0], &exec_error, sizeof exec_error)) < 0 && errno == EINTR) {
    }
    ::close(error_pipe[0]);
    // A read of 0 bytes means that the exec closed the pipe; a whole int means that the child is
    // exiting with 127, so it is reaped here and `pid` stays -1.
    if (got == static_cast<ssize_t>(sizeof exec_error)) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        started.error = exec_error;
        return started;
    }
    started.pid = pid;
    return started;
}

void PseudoTerminal::set_size(const winsize& size) {
    ioctl(m_master, TIOCSWINSZ, &size);
}

std::string PseudoTerminal::take_unread_input() {
    termios settings{};
    if (tcgetattr(m_slave, &settings) != 0) {
        return {};
    }
    // Without line editing every byte that waits can be read, a line not yet ended too.
    settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    // With both at 0, a read returns 0 at once when nothing waits, which ends the loop below
    // instead of blocking it.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    // TCSANOW leaves the waiting input alone; TCSAFLUSH would discard the very bytes to be taken.
    tcsetattr(m_slave, TCSANOW, &settings);
    std::string input;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(m_slave, buffer, sizeof buffer)) > 0) {
        input.append(buffer, static_cast<size_t>(got));
    }
    return input;
}

} // namespace pc
