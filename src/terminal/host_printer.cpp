#include "terminal/host_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

extern char** environ;

namespace pc {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Writes one byte with SIGPIPE held back: a command that has gone away makes the write fail with
// EPIPE instead of ending the editor, and the signal it raised is taken away unseen.
ssize_t write_without_sigpipe(int fd, uint8_t byte) {
    sigset_t pipe_signal;
    sigset_t old_mask;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
    const ssize_t written = ::write(fd, &byte, 1);
    const int write_error = errno;
    if (written < 0 && write_error == EPIPE) {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGPIPE) == 1) {
            const timespec no_wait{0, 0};
            sigtimedwait(&pipe_signal, nullptr, &no_wait);
        }
    }
    pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    errno = write_error;
    return written;
}

// A descriptor that becomes readable when the process ends, or -1 where the system has none.
int process_exit_fd(pid_t process) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, process, 0));
#else
    static_cast<void>(process);
    return -1;
#endif
}

// How long a command that was told to end (SIGTERM) may take before it is killed.
constexpr int end_grace_ms = 200;
constexpr int end_poll_ms = 5;

} // namespace

PrinterSetting parse_printer_setting(std::string_view text) {
    if (text.empty()) {
        text = default_printer_setting;
    }
    PrinterSetting setting;
    if (text.front() != '|') {
        setting.path = std::string(text);
        return setting;
    }
    setting.pipe = true;
    size_t at = 1;
    while (at < text.size()) {
        while (at < text.size() && is_blank(text[at])) {
            ++at;
        }
        const size_t start = at;
        while (at < text.size() && !is_blank(text[at])) {
            ++at;
        }
        if (at > start) {
            setting.command.emplace_back(text.substr(start, at - start));
        }
    }
    return setting;
}

std::string printer_setting_from_environment() {
    const char* value = std::getenv("TARN_PRINTER");
    if (value == nullptr || *value == 0) {
        return std::string(default_printer_setting);
    }
    return value;
}

HostPrinter::HostPrinter(std::string_view setting) : m_setting(parse_printer_setting(setting)) {}

HostPrinter::~HostPrinter() {
    close_output();
    stop_commands();
}

PrinterState HostPrinter::state() {
    m_busy = false;
    if (m_broken) {
        return PrinterState::Failed;
    }
    if (m_fd < 0 && !start()) {
        return PrinterState::Failed;
    }
    pollfd output{m_fd, POLLOUT, 0};
    if (::poll(&output, 1, 0) < 0) {
        m_busy = true; // interrupted: look again on the next pass
        return PrinterState::Busy;
    }
    if (output.revents & (POLLERR | POLLHUP | POLLNVAL)) {
        // The command has gone away. It is not started again behind the user's back: the next
        // byte meets the error, and only a retry of that starts a new run.
        close_output();
        m_broken = true;
        return PrinterState::Failed;
    }
    m_busy = (output.revents & POLLOUT) == 0;
    return m_busy ? PrinterState::Busy : PrinterState::Ready;
}

PrinterState HostPrinter::send(uint8_t byte) {
    m_busy = false;
    if (m_broken) {
        m_broken = false; // this failure is the one asked about; a retry starts the command
        return PrinterState::Failed;
    }
    if (m_fd < 0 && !start()) {
        return PrinterState::Failed;
    }
    if (write_without_sigpipe(m_fd, byte) == 1) {
        return PrinterState::Ready;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
        m_busy = true;
        return PrinterState::Busy;
    }
    close_output();
    return PrinterState::Failed;
}

PrinterState HostPrinter::finish_job() {
    m_busy = false;
    close_output(); // the command gets the end of its input
    if (m_job_command < 0) {
        return PrinterState::Ready; // a file or a device has taken every byte
    }
    int status = 0;
    const pid_t ended = ::waitpid(m_job_command, &status, WNOHANG);
    if (ended == 0) {
        // Still at work: the wait for keys also waits for its end.
        if (m_exit_fd < 0) {
            m_exit_fd = process_exit_fd(m_job_command);
        }
        m_busy = true;
        return PrinterState::Busy;
    }
    std::erase(m_started, m_job_command);
    m_job_command = -1;
    close_exit_fd();
    const bool printed = ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return printed ? PrinterState::Ready : PrinterState::Failed;
}

void HostPrinter::end_job() {
    m_broken = false;
    close_output();
    stop_commands();
}

bool HostPrinter::start() {
    reap();
    if (m_setting.pipe) {
        return start_command();
    }
    m_fd = ::open(m_setting.path.c_str(),
                  O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    return m_fd >= 0;
}

bool HostPrinter::start_command() {
    if (m_setting.command.empty()) {
        return false;
    }
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    std::vector<char*> arguments;
    for (std::string& word : m_setting.command) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    // The command reads the pipe and writes nowhere; it runs in a process group of its own, with
    // the signals at their defaults, so that the terminal's keys never reach it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t no_signals;
    sigset_t default_signals;
    sigemptyset(&no_signals);
    sigemptyset(&default_signals);
    for (const int signal_number : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGXFSZ}) {
        sigaddset(&default_signals, signal_number);
    }
    posix_spawnattr_setsigmask(&attributes, &no_signals);
    posix_spawnattr_setsigdefault(&attributes, &default_signals);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                              POSIX_SPAWN_SETPGROUP);
    pid_t child = 0;
    const int spawn_error =
        posix_spawnp(&child, arguments[0], &actions, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (spawn_error != 0) {
        ::close(ends[1]);
        return false;
    }
    m_started.push_back(child);
    m_job_command = child;
    close_exit_fd();
    m_fd = ends[1];
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    return true;
}

int HostPrinter::busy_fd() const {
    if (!m_busy) {
        return -1;
    }
    return m_fd >= 0 ? m_fd : m_exit_fd;
}

short HostPrinter::busy_events() const {
    return m_fd >= 0 ? POLLOUT : POLLIN;
}

void HostPrinter::busy_ended() {
    m_busy = false;
}

void HostPrinter::close_output() {
    m_busy = false;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

void HostPrinter::reap() {
    // The job's command is left to finish_job, which needs its status.
    std::erase_if(m_started, [this](pid_t child) {
        int status = 0;
        return child != m_job_command && ::waitpid(child, &status, WNOHANG) != 0;
    });
}

void HostPrinter::stop_commands() {
    for (const pid_t child : m_started) {
        ::kill(-child, SIGTERM); // the command runs in a process group of its own
    }
    for (int waited_ms = 0; !m_started.empty(); waited_ms += end_poll_ms) {
        std::erase_if(m_started, [](pid_t child) {
            int status = 0;
            return ::waitpid(child, &status, WNOHANG) != 0;
        });
        if (m_started.empty()) {
            break;
        }
        if (waited_ms >= end_grace_ms) {
            for (const pid_t child : m_started) {
                ::kill(-child, SIGKILL);
                int status = 0;
                ::waitpid(child, &status, 0);
            }
            m_started.clear();
            break;
        }
        ::usleep(end_poll_ms * 1000);
    }
    m_job_command = -1;
    close_exit_fd();
}

void HostPrinter::close_exit_fd() {
    if (m_exit_fd >= 0) {
        ::close(m_exit_fd);
        m_exit_fd = -1;
    }
}

} // namespace pc
