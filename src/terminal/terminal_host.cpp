#include "terminal/terminal_host.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/kd.h>
#endif

#include "pc/child_keyboard.h"
#include "pc/cp437.h"
#include "terminal/bounded_write.h"
#include "terminal/emergency_copy_report.h"
#include "terminal/program_relay.h"
#include "terminal/pseudo_terminal.h"
#include "terminal/running_program.h"
#include "terminal/terminal_modes.h"

namespace pc {

namespace {

DecoderOptions decoder_options(const TerminalProfile& profile, uint8_t erase_byte) {
    DecoderOptions options;
    options.erase_byte = erase_byte == 0x08 ? 0x08 : 0x7F;
    options.utf8 = profile.utf8;
    options.function_keys = profile.function_keys;
    return options;
}

// The console's keyboard lock state (KDGKBLED), when the terminal is a Linux virtual console.
std::optional<uint8_t> console_lock_flags([[maybe_unused]] int fd) {
#ifdef __linux__
    char leds = 0;
    if (ioctl(fd, KDGKBLED, &leds) == 0) {
        uint8_t flags = 0;
        if (leds & LED_CAP) {
            flags |= shift_caps_lock;
        }
        if (leds & LED_NUM) {
            flags |= shift_num_lock;
        }
        return flags;
    }
#endif
    return std::nullopt;
}

// The modifiers held down on a Linux virtual console (TIOCLINUX subcode 6), which sends the
// cursor keys alike with and without Ctrl.
uint8_t console_modifiers([[maybe_unused]] int fd) {
#ifdef __linux__
    char state = 6;
    if (ioctl(fd, TIOCLINUX, &state) == 0) {
        uint8_t modifiers = 0;
        if (state & 0x01) {
            modifiers |= modifier_shift;
        }
        if (state & 0x04) {
            modifiers |= modifier_ctrl;
        }
        if (state & 0x08) {
            modifiers |= modifier_alt;
        }
        return modifiers;
    }
#endif
    return 0;
}

// How long the report of the emergency copies may take to reach standard error.
constexpr int report_timeout_ms = 500;
// How long the terminal is given, when TARN gives it back, to answer the questions about its
// modes that it has not answered yet: the answers must not reach the shell as typed keys.
constexpr int answer_wait_ms = 200;

// How often the lock keys of a Linux virtual console are looked at while the program waits.
constexpr int console_lock_watch_ms = 250;

int milliseconds_between(std::chrono::steady_clock::time_point from,
                         std::chrono::steady_clock::time_point to) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

} // namespace

TerminalHost::TerminalHost(int input_fd, int output_fd)
    : TerminalHost(input_fd, output_fd, process_environment()) {}

TerminalHost::TerminalHost(int input_fd, int output_fd, const TerminalEnvironment& environment)
    : m_input_fd(input_fd),
      m_output_fd(output_fd),
      m_profile(terminal_profile(environment)),
      m_mode(input_fd, output_fd),
      m_decoder_options(decoder_options(m_profile, m_mode.erase_byte())),
      m_decoder(m_decoder_options) {
    m_console_keyboard = console_lock_flags(input_fd).has_value();
    update_size();
    m_display_resized = false; // the program starts at this size
}

TerminalHost::~TerminalHost() {
    if (m_mode.taken()) {
        wait_for_answers();
    }
    m_mode.give_back();
}

uint8_t TerminalHost::initial_video_mode() const {
    return m_profile.monochrome ? monochrome_text_mode : colour_text_mode;
}

void TerminalHost::take_display() {
    if (m_display_taken) {
        return;
    }
    m_display_taken = true;
    update_size();
    // The first take asks how the terminal's modes stand, so that they are given back so.
    m_mode.take(enter_sequence(m_profile, true), leave_sequence(m_profile, m_found));
    m_found.questions_asked = !m_profile.linux_console;
    m_terminal_shows = false;
    m_state = TerminalState{};
}

void TerminalHost::suspend() {
    if (!m_display_taken || m_suspended) {
        return;
    }
    wait_for_answers();
    m_mode.give_back();
    m_suspended = true;
}

void TerminalHost::resume() {
    if (!m_suspended) {
        return;
    }
    m_mode.give_back(); // the relay's raw mode, when a program ran
    m_suspended = false;
    update_size();
    m_mode.take(enter_sequence(m_profile, false), leave_sequence(m_profile, m_found));
    redraw();
}

void TerminalHost::take_answers() {
    bool changed = false;
    while (const std::optional<TerminalAnswer> answer = m_decoder.take_answer()) {
        switch (answer->kind) {
        case TerminalAnswer::Kind::Mode:
            m_found.note_mode(answer->mode, answer->value);
            break;
        case TerminalAnswer::Kind::CursorShape:
            m_found.note_cursor_shape(answer->value);
            break;
        case TerminalAnswer::Kind::DeviceAttributes:
            m_found.all_answered = true;
            break;
        }
        changed = true;
    }
    if (changed) {
        m_mode.set_leave(leave_sequence(m_profile, m_found));
    }
}

void TerminalHost::wait_for_answers() {
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(answer_wait_ms);
    while (m_found.questions_asked && !m_found.all_answered && !m_input_closed) {
        const int left_ms = milliseconds_between(Clock::now(), until);
        pollfd input = {m_input_fd, POLLIN, 0};
        if (left_ms <= 0 || poll(&input, 1, left_ms) <= 0) {
            return;
        }
        read_input(false);
    }
}

void TerminalHost::limit_screen_size(ScreenSize largest) {
    m_size_limit = text_mode_size(largest);
    m_display_size = standard_screen;
    update_size();
    m_display_resized = false;
}

void TerminalHost::update_size() {
    winsize size{};
    if (ioctl(m_output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        m_profile.capabilities.rows = size.ws_row;
        m_profile.capabilities.columns = size.ws_col;
    }
    // A terminal too small for the screen leaves the display as it was: the screen comes back
    // as it stood once the terminal is large enough again.
    if (m_profile.capabilities.big_enough()) {
        const ScreenSize display =
            text_mode_size({std::min(m_profile.capabilities.rows, m_size_limit.rows),
                            std::min(m_profile.capabilities.columns, m_size_limit.columns)});
        if (!(display == m_display_size)) {
            m_display_size = display;
            m_display_resized = true;
        }
    }
}

void TerminalHost::redraw() {
    m_terminal_shows = false;
    m_state = TerminalState{};
    if (m_have_shown) {
        present(m_shown, RowSet{});
    }
}

void TerminalHost::take_rows(const Screen& screen) {
    if (&screen != &m_shown && !(screen.size == m_shown.size)) {
        m_shown = screen;
    } else if (&screen != &m_shown) {
        const int rows = screen.rows();
        const auto row_bytes = static_cast<size_t>(screen.row_bytes());
        for (int row = m_untaken_rows.next(0, rows); row < rows;
             row = m_untaken_rows.next(row + 1, rows)) {
            const size_t offset = static_cast<size_t>(row) * row_bytes;
            std::copy_n(screen.cells.begin() + static_cast<std::ptrdiff_t>(offset), row_bytes,
                        m_shown.cells.begin() + static_cast<std::ptrdiff_t>(offset));
        }
        m_shown.cursor = screen.cursor;
        m_shown.mode = screen.mode;
    }
    m_untaken_rows = RowSet{};
    m_have_shown = true;
}

void TerminalHost::present(const Screen& screen, const RowSet& changed_rows) {
    m_untaken_rows |= changed_rows;
    if (!m_display_taken || m_suspended) {
        take_rows(screen); // the terminal is not the program's: it is drawn anew when it is
        m_terminal_shows = false;
        return;
    }
    if (!m_profile.capabilities.big_enough()) {
        take_rows(screen);
        if (m_terminal_shows || !m_state.cursor) {
            write_out(render_too_small(m_profile.capabilities, m_state));
            m_terminal_shows = false;
        }
        return;
    }
    m_output.clear();
    if (!m_terminal_shows || !m_have_shown || screen.mode != m_shown.mode ||
        !(screen.size == m_shown.size)) {
        m_untaken_rows = RowSet::all();
        take_rows(screen);
        render_screen(m_output, nullptr, m_shown, m_profile.capabilities, m_state);
        m_terminal_shows = true;
    } else if (!m_untaken_rows.empty() || !(screen.cursor == m_shown.cursor)) {
        // The host's copy is what the terminal shows: the update is drawn from it before the
        // changed rows are taken into it.
        render_screen(m_output, &m_shown, screen, m_profile.capabilities, m_state, m_untaken_rows);
        take_rows(screen);
    }
    write_out(m_output);
}

void TerminalHost::handle_wakes() {
    const TerminalMode::Wakes wakes = m_mode.take_wakes();
    if (!m_display_taken || m_suspended) {
        return;
    }
    if (wakes.resized || wakes.continued) {
        const TerminalCapabilities before = m_profile.capabilities;
        update_size();
        const bool same_size = before.rows == m_profile.capabilities.rows &&
                               before.columns == m_profile.capabilities.columns;
        if (wakes.continued || !same_size) {
            // What the terminal shows is not known now: it is drawn anew at the next present,
            // or at once by the wait.
            m_terminal_shows = false;
            m_state = TerminalState{};
            m_redraw_due = true;
        }
    }
}

bool TerminalHost::read_input(bool until_woken) {
    char buffer[4096];
    ssize_t got = 0;
    if (until_woken) {
        const std::optional<ssize_t> result = m_mode.read_until_woken(buffer, sizeof buffer);
        if (!result) {
            return false;
        }
        got = *result;
    } else {
        got = read(m_input_fd, buffer, sizeof buffer);
    }
    if (got > 0) {
        if (m_console_keyboard) {
            m_decoder.set_held_modifiers(console_modifiers(m_input_fd));
        }
        m_decoder.feed(std::string_view(buffer, static_cast<size_t>(got)));
        m_last_input = Clock::now();
        take_answers();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        m_input_closed = true;
    }
    return true;
}

std::optional<uint16_t> TerminalHost::next_key(int timeout_ms) {
    const Clock::time_point start = Clock::now();
    for (;;) {
        if (const int refused = m_decoder.take_refused()) {
            for (int i = 0; i < refused; ++i) {
                beep();
            }
        }
        // Keys typed while the terminal is too small wait in the decoder until it is big enough,
        // so that none is acted on unseen.
        const bool holding = keys_held();
        if (!holding) {
            if (const std::optional<uint16_t> word = m_decoder.take_key()) {
                return word;
            }
        }
        if (!holding && (m_decoder.paste_waiting() || m_decoder.mouse_waiting() ||
                         m_decoder.character_waiting())) {
            return std::nullopt;
        }
        // The program lays its screen out anew for the display's new size where it waits with a
        // timeout (its idle wait), and presents it; a wait for a key alone shows the screen as it
        // stands. A look without waiting leaves the resize to the wait that follows it.
        if (m_display_resized && timeout_ms > 0) {
            m_display_resized = false;
            m_redraw_due = false;
            return std::nullopt;
        }
        if (m_redraw_due) {
            m_redraw_due = false;
            redraw();
        }
        if (const int signal_number = m_mode.ending_signal()) {
            end_by_signal(signal_number);
        }
        if (m_input_closed) {
            // The terminal is gone (its input ended): there is no one left to type a key.
            end_with_emergency_copies(EXIT_FAILURE);
        }
        const Clock::time_point now = Clock::now();
        int wait_ms = -1;
        if (timeout_ms >= 0) {
            wait_ms = std::max(0, timeout_ms - milliseconds_between(start, now));
        }
        const int settle_ms = m_decoder.settle_in_ms();
        if (settle_ms >= 0) {
            const int left_ms = std::max(0, settle_ms - milliseconds_between(m_last_input, now));
            wait_ms = wait_ms < 0 ? left_ms : std::min(wait_ms, left_ms);
        }
        // The console's lock keys send nothing: it is looked at now and then, so that the
        // indicators follow while the program waits.
        const bool watch_locks = m_console_keyboard && !m_decoder.lock_flags() &&
                                 (wait_ms < 0 || wait_ms > console_lock_watch_ms);
        if (watch_locks) {
            wait_ms = console_lock_watch_ms;
        }
        // A wait with a timeout (the idle wait of the main loop) also waits for a busy printer;
        // a wait for a key alone never ends without one.
        const int printer_fd = timeout_ms >= 0 ? m_printer.busy_fd() : -1;
        // Nothing but the terminal to wait for: the program sleeps in read() itself, which a key
        // ends soonest; a signal or the wait's time ends it too.
        if (wait_ms != 0 && printer_fd < 0 && !watch_locks && settle_ms < 0 && !holding &&
            m_mode.reads_wake() &&
            (wait_ms < 0 || m_mode.wake_reads_at(now + std::chrono::milliseconds(wait_ms)))) {
            if (read_input(true)) {
                continue;
            }
            handle_wakes();
        } else {
            // poll() passes over the entries that have no descriptor.
            pollfd fds[3] = {{m_input_fd, POLLIN, 0},
                             {m_mode.wake_fd(), POLLIN, 0},
                             {printer_fd, m_printer.busy_events(), 0}};
            const int ready = poll(fds, 3, wait_ms);
            if (ready == 0 && watch_locks) {
                const uint8_t before = m_reported_locks;
                if (lock_flags() != before) {
                    return std::nullopt; // no key, but the indicators must be drawn again
                }
            }
            if (ready > 0 && (fds[1].revents & POLLIN)) {
                handle_wakes();
            }
            // The printer can take a byte (or it broke): the program's next idle pass sees to
            // it.
            const bool printer_ready = ready > 0 && fds[2].revents != 0;
            if (printer_ready) {
                m_printer.busy_ended();
            }
            if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
                read_input(false);
                continue;
            }
            if (printer_ready) {
                return std::nullopt;
            }
        }
        if (settle_ms >= 0) {
            // No byte came: the time since the last one settles an incomplete sequence. What is
            // less than a millisecond counts at the next look.
            const int passed_ms = milliseconds_between(m_last_input, Clock::now());
            m_decoder.time_passed(passed_ms);
            m_last_input += std::chrono::milliseconds(passed_ms);
        }
        // A sequence settles within moments and is waited for; a paste that has not ended yet
        // waits no longer than the caller does, and input held while the terminal is too small
        // waits for it to grow.
        if ((m_decoder.inputs_waiting() > 0 && !holding) ||
            (m_decoder.settle_in_ms() >= 0 && !m_decoder.in_paste())) {
            continue;
        }
        if (timeout_ms >= 0 && milliseconds_between(start, Clock::now()) >= timeout_ms) {
            return std::nullopt;
        }
    }
}

std::optional<UserInput> TerminalHost::take_input() {
    if (keys_held()) {
        return std::nullopt;
    }
    if (const std::optional<char32_t> character = m_decoder.take_character()) {
        return UserInput::of_character(*character);
    }
    const bool paste = m_decoder.paste_waiting();
    if (!paste && !m_decoder.mouse_waiting()) {
        return std::nullopt;
    }
    if (paste) {
        return UserInput::of_paste(std::move(*m_decoder.take_paste()));
    }
    MouseReport report = *m_decoder.take_mouse_report();
    report.time_ms = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
            .count());
    return UserInput::of_mouse(report);
}

bool TerminalHost::keys_held() const {
    return m_display_taken && !m_suspended && !m_profile.capabilities.big_enough();
}

uint8_t TerminalHost::lock_flags() const {
    if (const std::optional<uint8_t> flags = m_decoder.lock_flags()) {
        m_reported_locks = *flags;
    } else if (m_console_keyboard) {
        m_reported_locks = console_lock_flags(m_input_fd).value_or(0);
    } else {
        m_reported_locks = 0;
    }
    return m_reported_locks;
}

LocalTime TerminalHost::local_time() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec != m_local_second) {
        tm local{};
        localtime_r(&now.tv_sec, &local);
        m_local_time.hours = static_cast<uint8_t>(local.tm_hour);
        m_local_time.minutes = static_cast<uint8_t>(local.tm_min);
        m_local_time.seconds = static_cast<uint8_t>(std::min(local.tm_sec, 59));
        m_local_second = now.tv_sec;
    }
    LocalTime time = m_local_time;
    time.hundredths = static_cast<uint8_t>(now.tv_nsec / 10'000'000);
    return time;
}

void TerminalHost::beep() {
    write_out("\a");
}

void TerminalHost::console_write(std::string_view bytes) {
    if (m_display_taken) {
        return; // from now on console output goes to the screen
    }
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const auto byte = static_cast<uint8_t>(c);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            continue; // a DOS line end; the terminal (or a file) gets the host's own
        }
        // The teletype's controls act; every other byte is its glyph.
        if (byte == 0x07 || byte == 0x08 || byte == 0x0A || byte == 0x0D) {
            text += c;
        } else {
            text += cp437_utf8(byte);
        }
    }
    write_out(text);
}

void TerminalHost::terminate(int exit_status) {
    end_running_program(SIGHUP);
    m_printer.end_job(); // a printer command still at work ends with the program
    wait_for_answers();
    m_mode.give_back();
    std::exit(exit_status);
}

void TerminalHost::end_with_emergency_copies(int exit_status) {
    end_after_saving(exit_status, 0);
}

void TerminalHost::end_by_signal(int signal_number) {
    end_after_saving(128 + signal_number, signal_number);
}

void TerminalHost::end_after_saving(int exit_status, int signal_number) {
    // From here on the signals that would end or stop the program wait until the copies are
    // written and the terminal is given back.
    m_mode.ending_begins();
    end_running_program(signal_number != 0 ? signal_number : SIGHUP);
    const std::vector<EmergencyCopy> copies = write_emergency_copies();
    m_printer.end_job();
    wait_for_answers();
    m_mode.give_back_at_once();
    const int ending_signal = signal_number != 0 ? signal_number : m_mode.held_signal();
    tell_standard_error(copies);
    if (!every_copy_written(copies)) {
        std::exit(EXIT_FAILURE); // a text is lost: the status says so, whatever the signal
    }
    if (ending_signal != 0) {
        TerminalMode::end_by(ending_signal);
    }
    std::exit(exit_status);
}

void TerminalHost::tell_standard_error(const std::vector<EmergencyCopy>& copies) noexcept {
    try {
        char here[PATH_MAX];
        const std::string report =
            emergency_copy_report(copies, ::getcwd(here, sizeof here) != nullptr ? here : "");
        // Standard error is the terminal, as a rule, which may be gone or stuck by now.
        const int at_once = nonblocking_terminal_descriptor(STDERR_FILENO);
        write_within(at_once >= 0 ? at_once : STDERR_FILENO, report.data(), report.size(),
                     report_timeout_ms);
        if (at_once >= 0) {
            ::close(at_once);
        }
    } catch (...) { // no memory for the report: the exit status still tells a loss
    }
}

void TerminalHost::write_out(std::string_view bytes) {
    int stalls = 0;
    while (!bytes.empty()) {
        const ssize_t written = write(m_output_fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<size_t>(written));
            stalls = 0;
        } else if (written < 0 && errno == EAGAIN && stalls < 1000) {
            pollfd fd = {m_output_fd, POLLOUT, 0};
            poll(&fd, 1, 100);
            ++stalls;
        } else if (!(written < 0 && errno == EINTR)) {
            // The terminal is gone: the program ends at its next wait, as when its input ends.
            m_input_closed = true;
            return;
        }
    }
}

std::string TerminalHost::screen_text_to_cursor() const {
    if (!m_have_shown) {
        return {};
    }
    const Screen& screen = m_shown;
    std::string text;
    for (int row = 0; row <= screen.cursor.row && row < screen.rows(); ++row) {
        std::string line;
        // A cursor put beyond the last column stops the copy at the row's end.
        const int columns = row == screen.cursor.row
                                ? std::min<int>(screen.cursor.column, screen.columns())
                                : screen.columns();
        for (int column = 0; column < columns; ++column) {
            line += cp437_utf8(screen.character(row, column));
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        text += line;
        if (row < screen.cursor.row) {
            text += "\r\n";
        }
    }
    return text;
}

void TerminalHost::take_terminal_back() {
    if (m_suspended) {
        resume();
    } else {
        m_mode.give_back(); // the display was never taken: the terminal stays as it was found
    }
}

bool TerminalHost::run_program(const ProgramStart& start, KeyboardBuffer& keyboard) {
    std::vector<std::string> environment_strings = environment();
    std::vector<char*> argv;
    argv.reserve(start.arguments.size() + 2);
    argv.push_back(const_cast<char*>(start.path.c_str()));
    for (const std::string& argument : start.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(environment_strings.size() + 1);
    for (std::string& entry : environment_strings) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    // The terminal goes back to the state it was found in, with the text the editor showed, and
    // the program gets a terminal of its own with the real one's settings and size. The real one
    // stays in raw mode, so that every byte reaches the relay, and every control the program
    // writes reaches the terminal.
    const std::string before = screen_text_to_cursor();
    suspend();
    write_out(before);
    termios settings{};
    const bool have_settings = tcgetattr(m_input_fd, &settings) == 0;
    winsize size{};
    const bool have_size =
        ioctl(m_output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0;
    m_mode.take("", "");
    std::optional<PseudoTerminal> program_terminal =
        PseudoTerminal::open(have_settings ? &settings : nullptr, have_size ? &size : nullptr);
    const int child_end_fd = watch_child_ends();
    const PseudoTerminal::Started started =
        program_terminal ? program_terminal->start(start.path.c_str(), argv.data(), envp.data(),
                                                   start.directory.c_str())
                         : PseudoTerminal::Started{};
    if (started.pid < 0) {
        stop_watching_child_ends();
        take_terminal_back();
        return false;
    }
    note_running_program(started.pid, program_terminal->master());
    ChildKeyboard child_keyboard(keyboard);
    ProgramRelay relay(RelayTerminal{m_input_fd, m_output_fd,
                                     [this](std::string_view bytes) { write_out(bytes); }, m_mode,
                                     m_decoder_options.erase_byte, m_decoder_options.utf8},
                       m_decoder, child_keyboard, start.output);
    const ProgramRelay::Ending ending = relay.run(*program_terminal, started.pid, child_end_fd);
    note_running_program(-1, -1);
    stop_watching_child_ends();
    program_terminal.reset();
    if (const int signal_number = m_mode.ending_signal()) {
        end_by_signal(signal_number); // the program was ended by the signal already
    }
    if (ending.terminal_gone) {
        end_with_emergency_copies(EXIT_FAILURE); // no one is left to type a key
    }
    // What the program never read was typed for whatever reads next.
    m_decoder.feed(relay.take_left_over());
    m_last_input = Clock::now();

    if (!start.closing_message.empty()) {
        std::string message;
        for (const char c : start.closing_message) {
            message += c == '\n' ? std::string_view("\r\n") : cp437_utf8(static_cast<uint8_t>(c));
        }
        write_out("\r\n" + message);
        // Any key ends the wait; a paste or a report of the mouse that comes first is passed over.
        while (!next_key(-1)) {
            static_cast<void>(m_decoder.take_paste());
            static_cast<void>(m_decoder.take_mouse_report());
            static_cast<void>(m_decoder.take_character());
        }
        write_out("\r\n");
    }
    take_terminal_back();
    return true;
}

} // namespace pc
