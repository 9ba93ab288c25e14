#include "terminal/running_program.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace pc {

namespace {

constexpr long first_grace_ms = 1000; // for the signal passed on
constexpr long hangup_grace_ms = 500; // for SIGHUP, before SIGKILL
constexpr long wait_step_ns = 10'000'000;

// Written before the handlers can see them; read from handlers.
volatile sig_atomic_t running_pid = -1;
volatile sig_atomic_t running_terminal = -1;
int wake_read = -1;
int wake_write = -1;
struct sigaction kept_child_action {};
bool watching = false;

void on_child_end(int) {
    const int saved_errno = errno;
    if (wake_write >= 0) {
        const char reason = 'x';
        const ssize_t ignored = write(wake_write, &reason, 1);
        (void)ignored; // a full pipe already holds a wake
    }
    errno = saved_errno;
}

long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1'000'000;
}

// Whether the program ended (and was reaped) within the time.
bool reaped_within(pid_t pid, long ms) {
    const long deadline = now_ms() + ms;
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid || (got < 0 && errno == ECHILD)) {
            return true;
        }
        if (now_ms() >= deadline) {
            return false;
        }
        const timespec step{0, wait_step_ns};
        nanosleep(&step, nullptr);
    }
}

// The signal to the program's process group and to the job in the foreground of its terminal; a
// stopped process is continued so that it can act on it.
void signal_program(pid_t pid, int terminal_fd, int signal_number) {
    kill(-pid, signal_number);
    kill(-pid, SIGCONT);
    const pid_t foreground = terminal_fd >= 0 ? tcgetpgrp(terminal_fd) : -1;
    if (foreground > 0 && foreground != pid) {
        kill(-foreground, signal_number);
        kill(-foreground, SIGCONT);
    }
}

} // namespace

int watch_child_ends() {
    if (wake_read < 0) {
        int fds[2];
        if (pipe(fds) != 0) {
            return -1;
        }
        for (const int fd : fds) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        wake_read = fds[0];
        wake_write = fds[1];
    }
    if (!watching) {
        struct sigaction action {};
        action.sa_handler = on_child_end;
        action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
        sigemptyset(&action.sa_mask);
        sigaction(SIGCHLD, &action, &kept_child_action);
        watching = true;
    }
    return wake_read;
}

void stop_watching_child_ends() {
    if (watching) {
        sigaction(SIGCHLD, &kept_child_action, nullptr);
        watching = false;
    }
    take_child_end_wakes();
}

void take_child_end_wakes() {
    char reasons[64];
    while (wake_read >= 0 && read(wake_read, reasons, sizeof reasons) > 0) {
    }
}

void note_running_program(pid_t pid, int terminal_fd) {
    running_terminal = terminal_fd;
    running_pid = pid;
}

void end_running_program(int signal_number) {
    const pid_t pid = running_pid;
    const int terminal_fd = running_terminal;
    if (pid <= 0) {
        return;
    }
    running_pid = -1;
    const bool passed_on = signal_number == SIGHUP || signal_number == SIGTERM ||
                           signal_number == SIGINT || signal_number == SIGQUIT;
    signal_program(pid, terminal_fd, passed_on ? signal_number : SIGHUP);
    if (reaped_within(pid, first_grace_ms)) {
        return;
    }
    // A shell ignores SIGTERM, and on SIGHUP it ends its jobs too.
    signal_program(pid, terminal_fd, SIGHUP);
    if (reaped_within(pid, hangup_grace_ms)) {
        return;
    }
    signal_program(pid, terminal_fd, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace pc
