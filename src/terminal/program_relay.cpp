#include "terminal/program_relay.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "terminal/running_program.h"
#include "terminal/xterm_key_bytes.h"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t input_chunk_bytes = 4096;
// A flood of output is passed on in pieces of up to this: fewer writes than the 4 KB a
// pseudo-terminal gives at a time, and small enough that the terminal goes on reading meanwhile
// (with 64 KB a file came through a third slower).
constexpr size_t output_chunk_bytes = 16384;
// What is kept of the bytes sent, to take the unread input back: more than a terminal's input
// queue holds.
constexpr size_t sent_kept_bytes = 8192;
// The keys that wait when a program starts are written once its first output has been followed by
// this quiet time, or after the longest hold.
constexpr int first_output_quiet_ms = 30;
constexpr int longest_hold_ms = 1000;
// How often a program's end is looked for when no pipe tells of it.
constexpr int end_look_ms = 100;
// Turns of reading the output that waits once the program has ended (a job it left in the
// background may go on writing).
constexpr int final_output_reads = 256;

int milliseconds_since(Clock::time_point from) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from).count());
}

int milliseconds_until(Clock::time_point to) {
    return std::max(
        0,
        static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(to - Clock::now()).count()));
}

bool same_input(char sent, char unread) {
    return sent == unread || (sent == '\r' && unread == '\n');
}

} // namespace

std::string recovered_input(std::string_view unread, std::string_view sent) {
    if (unread.size() <= sent.size()) {
        const std::string_view tail = sent.substr(sent.size() - unread.size());
        if (std::equal(tail.begin(), tail.end(), unread.begin(), same_input)) {
            return std::string(tail);
        }
    }
    return std::string(unread);
}

ProgramRelay::ProgramRelay(RelayTerminal terminal, KeyDecoder& decoder, ChildKeyboard& keyboard,
                           ProgramOutput* output)
    : m_terminal(std::move(terminal)),
      m_decoder(decoder),
      m_keyboard(keyboard),
      m_output_reader(output) {}

void ProgramRelay::type_key(uint16_t word, std::string_view typed) {
    const std::optional<std::vector<uint16_t>> replaced = m_keyboard.type(word);
    if (!replaced && !typed.empty()) {
        m_to_program += typed;
        return;
    }
    for (const uint16_t key : replaced ? *replaced : std::vector<uint16_t>{word}) {
        m_to_program += xterm_key_bytes(key, m_terminal.erase_byte, m_terminal.utf8);
    }
}

void ProgramRelay::take_passages() {
    while (std::optional<KeyPassage> passage = m_decoder.take_passage()) {
        if (passage->word) {
            type_key(*passage->word, passage->bytes);
        } else {
            m_to_program += passage->bytes;
        }
    }
}

void ProgramRelay::write_to_program(int master) {
    while (!m_to_program.empty()) {
        const ssize_t written = write(master, m_to_program.data(), m_to_program.size());
        if (written <= 0) {
            return; // full (or interrupted): the next turn writes on
        }
        m_sent.append(m_to_program, 0, static_cast<size_t>(written));
        m_to_program.erase(0, static_cast<size_t>(written));
    }
    if (m_sent.size() > 2 * sent_kept_bytes) {
        m_sent.erase(0, m_sent.size() - sent_kept_bytes);
    }
}

// What the program has written by now (up to a piece), to the terminal in one write.
bool ProgramRelay::pass_output(int master) {
    m_output.resize(output_chunk_bytes);
    size_t length = 0;
    while (length < m_output.size()) {
        const ssize_t got = read(master, m_output.data() + length, m_output.size() - length);
        if (got <= 0) {
            break;
        }
        length += static_cast<size_t>(got);
    }
    if (length == 0) {
        return false;
    }
    const std::string_view output(m_output.data(), length);
    m_terminal.write(output);
    if (m_output_reader) {
        m_output_reader->write(output);
    }
    return true;
}

void ProgramRelay::forward_size(PseudoTerminal& program_terminal) {
    winsize size{};
    if (ioctl(m_terminal.size_fd, TIOCGWINSZ, &size) == 0) {
        program_terminal.set_size(size);
    }
}

ProgramRelay::Ending ProgramRelay::run(PseudoTerminal& program_terminal, pid_t pid,
                                       int child_end_fd) {
    Ending ending;
    const int master = program_terminal.master();
    const bool hooked = m_keyboard.hooked();
    m_decoder.keep_bytes(hooked);
    // The program reads first what waits already: the keys in the BIOS buffer, then the keys and
    // the bytes that the decoder holds. A report of the mouse among them (the release of the
    // click that started the program, say) was the editor's and means nothing to the program.
    for (const uint16_t word : m_keyboard.take_waiting()) {
        m_to_program += xterm_key_bytes(word, m_terminal.erase_byte, m_terminal.utf8);
    }
    for (;;) {
        if (const std::optional<uint16_t> word = m_decoder.take_key()) {
            type_key(*word, {});
        } else if (!m_decoder.take_mouse_report()) {
            break;
        }
    }
    if (!hooked) {
        m_to_program += m_decoder.take_unfinished();
    }
    // They are held back until the program has shown what it shows first (a shell its prompt),
    // as a program that reads them only then would echo them after it.
    std::string waiting = std::move(m_to_program);
    m_to_program.clear();
    const Clock::time_point start = Clock::now();
    Clock::time_point release_waiting = start + std::chrono::milliseconds(longest_hold_ms);

    Clock::time_point last_input = start;
    char buffer[input_chunk_bytes];
    for (;;) {
        if (!waiting.empty() && Clock::now() >= release_waiting) {
            m_to_program = std::move(waiting);
            waiting.clear();
        }
        write_to_program(master);
        const int settle_ms = hooked ? m_decoder.settle_in_ms() : -1;
        int wait_ms = settle_ms < 0 ? -1 : std::max(0, settle_ms - milliseconds_since(last_input));
        if (child_end_fd < 0) {
            wait_ms = wait_ms < 0 ? end_look_ms : std::min(wait_ms, end_look_ms);
        }
        if (!waiting.empty()) {
            const int release_ms = milliseconds_until(release_waiting);
            wait_ms = wait_ms < 0 ? release_ms : std::min(wait_ms, release_ms);
        }
        // While the program has not taken what it was sent, the terminal's input waits there.
        const bool take_input = m_to_program.empty() && waiting.empty();
        pollfd fds[4] = {
            {take_input ? m_terminal.input_fd : -1, POLLIN, 0},
            {master, static_cast<short>(m_to_program.empty() ? POLLIN : POLLIN | POLLOUT), 0},
            {m_terminal.mode.wake_fd(), POLLIN, 0},
            {child_end_fd, POLLIN, 0},
        };
        const int ready = poll(fds, 4, wait_ms);
        if (ready < 0 && errno != EINTR) {
            end_running_program(SIGHUP); // nothing can be relayed any more
            break;
        }
        if (m_terminal.mode.ending_signal() != 0) {
            break; // the signal that ends TARN has ended the program already
        }
        if (fds[3].revents != 0 || child_end_fd < 0) {
            take_child_end_wakes();
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ending.status = status;
                break;
            }
        }
        if ((fds[2].revents & POLLIN) && m_terminal.mode.take_wakes().resized) {
            forward_size(program_terminal);
        }
        if ((fds[1].revents & POLLIN) && pass_output(master) && !waiting.empty()) {
            release_waiting = std::min(
                release_waiting, Clock::now() + std::chrono::milliseconds(first_output_quiet_ms));
        }
        if (fds[0].revents != 0) {
            const ssize_t got = read(m_terminal.input_fd, buffer, sizeof buffer);
            if (got > 0) {
                const std::string_view bytes(buffer, static_cast<size_t>(got));
                if (hooked) {
                    m_decoder.feed(bytes);
                    last_input = Clock::now();
                } else {
                    m_to_program += bytes;
                }
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                // The terminal went away: the program goes with it, as with any terminal.
                end_running_program(SIGHUP);
                ending.terminal_gone = true;
                break;
            }
        } else if (ready == 0 && settle_ms >= 0) {
            // No byte came: the time since the last one settles an incomplete sequence.
            m_decoder.time_passed(milliseconds_since(last_input));
            last_input = Clock::now();
        }
        if (hooked) {
            take_passages();
        }
    }

    // What the program wrote before it ended is shown; what it never read is TARN's again.
    for (int i = 0; i < final_output_reads && pass_output(master); ++i) {
    }
    if (m_output_reader) {
        m_output_reader->end();
    }
    m_left_over = recovered_input(program_terminal.take_unread_input(), m_sent);
    m_left_over += m_to_program;
    m_left_over += waiting;
    m_to_program.clear();
    if (hooked) {
        m_left_over += m_decoder.take_unfinished();
    }
    m_decoder.keep_bytes(false);
    m_decoder.take_refused(); // characters the program got as they were typed
    return ending;
}

} // namespace pc
