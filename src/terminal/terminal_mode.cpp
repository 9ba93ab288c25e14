#include "terminal/terminal_mode.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <termios.h>
#include <unistd.h>

#include "terminal/bounded_write.h"
#include "terminal/running_program.h"

namespace pc {

namespace {

// Signals from outside whose default would end the program: they are noted, and the host ends
// the program once its emergency copies are written.
constexpr int ending_signals[] = {
    SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
    SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR,  SIGSYS,  SIGTRAP, SIGPIPE,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Signals of a crash: memory can no longer be trusted, so nothing is written; a program that
// TARN started and waits for is ended, the terminal is given back, then the signal does what it
// would have done without TARN.
constexpr int crash_signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int other_signals[] = {SIGWINCH, SIGTSTP, SIGCONT, SIGXFSZ};
constexpr size_t handled_signal_count =
    std::size(ending_signals) + std::size(crash_signals) + std::size(other_signals);

constexpr char wake_resized = 'w';
constexpr char wake_continued = 'c';
constexpr char wake_ending = 'e';
// Signals that would stop the process, or act on the terminal, while it ends.
constexpr int held_while_ending[] = {SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT, SIGWINCH};
// How long the end of the program writes `leave` to a terminal that takes nothing.
constexpr int leave_timeout_ms = 500;

// A wake timer set for up to this much before the time asked for is kept: the read ends early,
// and the wait that follows sets the timer again. (Waits for the clock's next minute ask for times
// that differ by the clock's hundredths.)
constexpr auto wake_time_slack = std::chrono::milliseconds(20);

// Everything the handlers need, filled in before they are installed. Only async-signal-safe
// calls touch it from a handler: write(), tcsetattr(), sigaction(), raise(), dup2().
struct Saved {
    int input_fd = -1;
    int output_fd = -1;
    int output_at_once = -1; // the output's terminal, on a descriptor whose writes never block
    termios settings{};      // as found
    termios raw{};           // as TARN wants it
    bool have_settings = false;
    char enter[512]{};
    size_t enter_length = 0;
    char leave[512]{};
    size_t leave_length = 0;
    volatile sig_atomic_t taken = 0;
    int wake_read = -1;
    int wake_write = -1;
    bool handlers_installed = false;
    struct sigaction old_actions[handled_signal_count] {};
    bool exit_hook = false;
    volatile sig_atomic_t ending_signal = 0; // the signal that asked to end, once one came
    // The input's own descriptor, also while a wake stands in its place (the settings are set
    // through it), and a pipe's read end without writers, which a read finds at its end.
    int terminal_fd = -1;
    int ended_input = -1;
    volatile sig_atomic_t reading = 0;    // read_until_woken() reads
    volatile sig_atomic_t read_ended = 0; // a wake put ended_input in the input's place
    volatile sig_atomic_t woken = 0;      // a wake came that the host has not seen yet
    // The timer that wakes a read at its time, with the signal it sends.
    timer_t wake_timer{};
    bool have_wake_timer = false;
    int wake_timer_signal = 0;
    struct sigaction old_wake_timer_action {};
    std::optional<std::chrono::steady_clock::time_point> wake_time; // while the timer is set
};

Saved saved;

// The descriptor the terminal's settings are read and set through.
int settings_fd() {
    return saved.terminal_fd >= 0 ? saved.terminal_fd : saved.input_fd;
}

// The output for what the handlers and the end write: never blocked for long.
void write_all(const char* bytes, size_t length) {
    write_within(saved.output_at_once >= 0 ? saved.output_at_once : saved.output_fd, bytes, length,
                 leave_timeout_ms);
}

// Async-signal-safe: a read_until_woken() in progress, or about to begin, returns at once.
void end_read() {
    saved.woken = 1;
    if (saved.reading && !saved.read_ended && saved.ended_input >= 0) {
        saved.read_ended = 1;
        dup2(saved.ended_input, saved.input_fd);
    }
}

void wake(char reason) {
    if (saved.wake_write >= 0) {
        const ssize_t ignored = write(saved.wake_write, &reason, 1);
        (void)ignored; // a full pipe already holds a wake
    }
    end_read();
}

void on_wake_timer(int) {
    const int saved_errno = errno;
    end_read();
    errno = saved_errno;
}

// Async-signal-safe.
void restore_now() {
    if (!saved.taken) {
        return;
    }
    saved.taken = 0;
    write_all(saved.leave, saved.leave_length);
    if (saved.have_settings) {
        tcsetattr(settings_fd(), TCSANOW, &saved.settings);
    }
}

// Async-signal-safe.
void enter_now() {
    if (saved.have_settings) {
        tcsetattr(settings_fd(), TCSANOW, &saved.raw);
    }
    write_all(saved.enter, saved.enter_length);
    saved.taken = 1;
}

// Async-signal-safe: the signal's default action, delivered at once (the process ends or stops
// here).
void raise_with_default_action(int signal_number) {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    raise(signal_number);
}

// Async-signal-safe.
void end_at_once(int signal_number) {
    end_running_program(signal_number);
    restore_now();
    raise_with_default_action(signal_number);
}

void on_ending_signal(int signal_number) {
    const int saved_errno = errno;
    if (saved.ending_signal == 0) {
        saved.ending_signal = signal_number; // the first decides how the program ends
    }
    // A program that TARN waits for gets the signal first and is gone before the host looks.
    end_running_program(signal_number);
    wake(wake_ending);
    errno = saved_errno;
}

void on_crash_signal(int signal_number) {
    end_at_once(signal_number);
}

void on_resize(int) {
    const int saved_errno = errno;
    wake(wake_resized);
    errno = saved_errno;
}

void install(int signal_number, void (*handler)(int), int flags);

void on_stop(int) {
    const int saved_errno = errno;
    const bool was_taken = saved.taken;
    restore_now();
    raise_with_default_action(SIGTSTP); // stops here until SIGCONT
    install(SIGTSTP, on_stop, SA_RESTART);
    if (was_taken) {
        enter_now();
        wake(wake_continued);
    }
    errno = saved_errno;
}

void on_continue(int) {
    // After a stop that TARN did not see (SIGSTOP) the shell may have changed the settings.
    const int saved_errno = errno;
    if (saved.taken) {
        if (saved.have_settings) {
            tcsetattr(settings_fd(), TCSANOW, &saved.raw);
        }
        wake(wake_continued);
    }
    errno = saved_errno;
}

void install(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

void install_handlers() {
    if (saved.handlers_installed) {
        return;
    }
    size_t index = 0;
    for (const int signal_number : ending_signals) {
        sigaction(signal_number, nullptr, &saved.old_actions[index++]);
    }
    for (const int signal_number : crash_signals) {
        sigaction(signal_number, nullptr, &saved.old_actions[index++]);
    }
    for (const int signal_number : other_signals) {
        sigaction(signal_number, nullptr, &saved.old_actions[index++]);
    }
    // A signal the program was started with ignoring (nohup) stays ignored.
    for (size_t i = 0; i < std::size(ending_signals); ++i) {
        if (saved.old_actions[i].sa_handler != SIG_IGN) {
            install(ending_signals[i], on_ending_signal, SA_RESTART | SA_NODEFER);
        }
    }
    for (size_t i = 0; i < std::size(crash_signals); ++i) {
        if (saved.old_actions[std::size(ending_signals) + i].sa_handler != SIG_IGN) {
            install(crash_signals[i], on_crash_signal, SA_RESETHAND | SA_NODEFER);
        }
    }
    install(SIGXFSZ, SIG_IGN, 0);
    install(SIGWINCH, on_resize, SA_RESTART);
    install(SIGTSTP, on_stop, SA_RESTART);
    install(SIGCONT, on_continue, SA_RESTART);
    if (saved.have_wake_timer) {
        sigaction(saved.wake_timer_signal, nullptr, &saved.old_wake_timer_action);
        install(saved.wake_timer_signal, on_wake_timer, SA_RESTART);
        sigset_t timer_signal;
        sigemptyset(&timer_signal);
        sigaddset(&timer_signal, saved.wake_timer_signal);
        sigprocmask(SIG_UNBLOCK, &timer_signal, nullptr); // a blocked one would never end a wait
    }
    saved.handlers_installed = true;
}

void stop_wake_timer() {
    if (saved.have_wake_timer && saved.wake_time) {
        const itimerspec stopped{};
        timer_settime(saved.wake_timer, 0, &stopped, nullptr);
    }
    saved.wake_time.reset();
}

void remove_handlers() {
    if (!saved.handlers_installed) {
        return;
    }
    size_t index = 0;
    for (const int signal_number : ending_signals) {
        sigaction(signal_number, &saved.old_actions[index++], nullptr);
    }
    for (const int signal_number : crash_signals) {
        sigaction(signal_number, &saved.old_actions[index++], nullptr);
    }
    for (const int signal_number : other_signals) {
        sigaction(signal_number, &saved.old_actions[index++], nullptr);
    }
    if (saved.have_wake_timer) {
        stop_wake_timer(); // its signal would end the process now
        sigaction(saved.wake_timer_signal, &saved.old_wake_timer_action, nullptr);
    }
    saved.handlers_installed = false;
}

size_t copy_bytes(char* target, size_t capacity, const std::string& bytes) {
    const size_t length = std::min(capacity, bytes.size());
    std::memcpy(target, bytes.data(), length);
    return length;
}

} // namespace

TerminalMode::TerminalMode(int input_fd, int output_fd) {
    saved.input_fd = input_fd;
    saved.output_fd = output_fd;
    if (saved.output_at_once < 0) {
        saved.output_at_once = nonblocking_terminal_descriptor(output_fd);
    }
    saved.have_settings = tcgetattr(input_fd, &saved.settings) == 0;
    if (saved.wake_read < 0) {
        int fds[2];
        if (pipe(fds) == 0) {
            for (const int fd : fds) {
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
                fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
            saved.wake_read = fds[0];
            saved.wake_write = fds[1];
        }
    }
    if (saved.terminal_fd < 0) {
        saved.terminal_fd = fcntl(input_fd, F_DUPFD_CLOEXEC, 3);
        int fds[2];
        if (saved.terminal_fd >= 0 && pipe2(fds, O_CLOEXEC) == 0) {
            close(fds[1]);
            saved.ended_input = fds[0];
        }
    }
    if (!saved.have_wake_timer && saved.ended_input >= 0) {
        sigevent event{};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGRTMIN;
        saved.have_wake_timer = timer_create(CLOCK_MONOTONIC, &event, &saved.wake_timer) == 0;
        saved.wake_timer_signal = SIGRTMIN;
    }
    if (!saved.exit_hook) {
        // Also when something calls exit() without unwinding to the host's destructor.
        std::atexit(restore_now);
        saved.exit_hook = true;
    }
}

TerminalMode::~TerminalMode() {
    give_back();
    if (saved.wake_read >= 0) {
        close(saved.wake_read);
        close(saved.wake_write);
        saved.wake_read = saved.wake_write = -1;
    }
    if (saved.have_wake_timer) {
        timer_delete(saved.wake_timer);
        saved.have_wake_timer = false;
    }
    for (int* fd : {&saved.ended_input, &saved.terminal_fd, &saved.output_at_once}) {
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    }
}

void TerminalMode::take(const std::string& enter, const std::string& leave) {
    if (saved.taken) {
        return;
    }
    // The settings stay those found when the host started, also after a program that ran
    // meanwhile left the terminal otherwise: they are what the program ends with.
    if (saved.have_settings) {
        termios raw = saved.settings;
        raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                              ICRNL | IXON | IXOFF | IXANY | INPCK);
        raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
        raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
        raw.c_cflag |= CS8;
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        saved.raw = raw;
    }
    saved.enter_length = copy_bytes(saved.enter, sizeof saved.enter, enter);
    saved.leave_length = copy_bytes(saved.leave, sizeof saved.leave, leave);
    install_handlers();
    enter_now();
}

void TerminalMode::give_back() {
    if (saved.taken) {
        // Let the last screen update reach the terminal before the settings change.
        if (saved.have_settings) {
            tcdrain(saved.output_fd);
        }
        restore_now();
    }
    remove_handlers();
}

void TerminalMode::give_back_at_once() {
    restore_now();
    remove_handlers();
}

void TerminalMode::set_leave(const std::string& leave) {
    // Not while a handler might write it.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    saved.leave_length = copy_bytes(saved.leave, sizeof saved.leave, leave);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool TerminalMode::taken() const {
    return saved.taken != 0;
}

int TerminalMode::wake_fd() const {
    return saved.wake_read;
}

TerminalMode::Wakes TerminalMode::take_wakes() {
    saved.woken = 0; // before the pipe is read: a wake after that is seen again
    Wakes wakes;
    char reasons[64];
    ssize_t got = 0;
    while (saved.wake_read >= 0 && (got = read(saved.wake_read, reasons, sizeof reasons)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            wakes.resized |= reasons[i] == wake_resized;
            wakes.continued |= reasons[i] == wake_continued;
        }
    }
    return wakes;
}

std::optional<ssize_t> TerminalMode::read_until_woken(char* buffer, size_t size) {
    saved.read_ended = 0;
    saved.reading = 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    // A wake from here on ends the read; one that came before is seen here.
    const bool woken_before = saved.woken != 0;
    ssize_t got = -1;
    if (!woken_before) {
        got = read(saved.input_fd, buffer, size);
    }
    const int read_errno = errno;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    saved.reading = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const bool ended = saved.read_ended != 0;
    if (ended) {
        dup2(saved.terminal_fd, saved.input_fd);
    }
    if (woken_before || (ended && got <= 0)) {
        saved.woken = 0;
        return std::nullopt;
    }
    errno = read_errno;
    return got; // bytes read before a wake are the terminal's: the wake is seen next time
}

bool TerminalMode::reads_wake() const {
    return saved.ended_input >= 0 && saved.have_wake_timer && saved.handlers_installed;
}

bool TerminalMode::wake_reads_at(std::chrono::steady_clock::time_point when) {
    if (!saved.have_wake_timer || !saved.handlers_installed) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (saved.wake_time && *saved.wake_time > now && *saved.wake_time <= when &&
        when - *saved.wake_time <= wake_time_slack) {
        return true; // never later than asked
    }
    const auto since_epoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::max(when, now).time_since_epoch());
    itimerspec at{};
    at.it_value.tv_sec = static_cast<time_t>(since_epoch.count() / 1'000'000'000);
    at.it_value.tv_nsec = static_cast<long>(since_epoch.count() % 1'000'000'000);
    if (at.it_value.tv_sec == 0 && at.it_value.tv_nsec == 0) {
        at.it_value.tv_nsec = 1; // zero would stop the timer
    }
    if (timer_settime(saved.wake_timer, TIMER_ABSTIME, &at, nullptr) != 0) {
        saved.wake_time.reset();
        return false;
    }
    saved.wake_time = when;
    return true;
}

int TerminalMode::ending_signal() const {
    return saved.ending_signal;
}

void TerminalMode::ending_begins() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal_number : ending_signals) {
        sigaddset(&held, signal_number);
    }
    for (const int signal_number : held_while_ending) {
        sigaddset(&held, signal_number);
    }
    if (saved.have_wake_timer) {
        sigaddset(&held, saved.wake_timer_signal);
    }
    sigprocmask(SIG_BLOCK, &held, nullptr);
}

int TerminalMode::held_signal() const {
    if (saved.ending_signal > 0) {
        return saved.ending_signal;
    }
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    for (const int signal_number : ending_signals) {
        if (sigismember(&pending, signal_number) == 1) {
            return signal_number;
        }
    }
    return 0;
}

void TerminalMode::end_by(int signal_number) {
    end_at_once(signal_number);
}

unsigned char TerminalMode::erase_byte() const {
    if (!saved.have_settings || saved.settings.c_cc[VERASE] == _POSIX_VDISABLE) {
        return 0x7F;
    }
    return saved.settings.c_cc[VERASE];
}

} // namespace pc
