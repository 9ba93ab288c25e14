// How the terminal host ends when something outside TARN ends it: a signal, or the terminal going
// away. The emergency copies are written first (a crash writes nothing), while every other ending
// signal waits; then the terminal is given back as it was found, standard error names what was
// written, and the first signal ends the process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include "support/temp_dir.h"
#include "terminal/terminal_host.h"
#include "test_terminal.h"

using namespace pc;
using pc::test::Pty;
using pc::test::same_settings;
using pc::test::xterm;

namespace {

// A writer of one copy that names it; optionally the signal that comes while it is being
// written, and a second text that could be kept nowhere.
struct MarkerWork final : EmergencyCopyWriter {
    std::string path;
    int signal_meanwhile = 0;
    bool second_text_lost = false;
    std::vector<EmergencyCopy> write_emergency_copies() noexcept override {
        std::ofstream(path) << "started";
        if (signal_meanwhile != 0) {
            raise(signal_meanwhile);
        }
        std::ofstream(path) << "written";
        std::vector<EmergencyCopy> copies = {{"/somewhere/notes.txt", path, 0}};
        if (second_text_lost) {
            copies.push_back({"/full/side.txt", "", ENOSPC});
        }
        return copies;
    }
};

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

// A host on the pty that takes the screen, with the work installed, and then meets `end`.
template <class End> void run_host(Pty& pty, MarkerWork& work, End end) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core); // the core-dumping signals end the test child quickly
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    pty.answer_nothing_more();
    host.set_emergency_copy_writer(&work);
    end(host);
}

} // namespace

TEST(TerminalEndingDeathTest, ASignalFromOutsideWritesTheCopiesFirst) {
    GTEST_FLAG_SET(death_test_style, "fast"); // the child must share the test's pty
    for (const int signal_number : {SIGHUP, SIGTERM, SIGQUIT, SIGINT, SIGUSR1, SIGUSR2, SIGALRM,
                                    SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR, SIGSYS, SIGTRAP}) {
        ::test::TempDir dir;
        Pty pty;
        const termios before = pty.settings();
        MarkerWork work;
        work.path = (dir / "notes.txt.save").string();
        EXPECT_EXIT(run_host(pty, work,
                             [&](TerminalHost& host) {
                                 raise(signal_number); // noted, and handled at the next look
                                 host.next_key(-1);
                             }),
                    testing::KilledBySignal(signal_number),
                    "tarn: emergency copy of /somewhere/notes.txt written to .*notes.txt.save")
            << "signal " << signal_number;
        EXPECT_EQ(read_file(dir / "notes.txt.save"), "written") << "signal " << signal_number;
        EXPECT_TRUE(same_settings(pty.settings(), before)) << "signal " << signal_number;
    }
}

TEST(TerminalEndingDeathTest, ACrashWritesNothing) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        ::test::TempDir dir;
        Pty pty;
        const termios before = pty.settings();
        MarkerWork work;
        work.path = (dir / "notes.txt.save").string();
        EXPECT_EXIT(run_host(pty, work, [&](TerminalHost&) { raise(signal_number); }),
                    testing::KilledBySignal(signal_number), "")
            << "signal " << signal_number;
        EXPECT_FALSE(dir.exists("notes.txt.save")) << "signal " << signal_number;
        EXPECT_TRUE(same_settings(pty.settings(), before)) << "signal " << signal_number;
    }
}

// A second signal while the copies are being written waits for them: a shell whose terminal
// closes passes SIGHUP on as the kernel sends its own, a logout sends SIGTERM and SIGHUP. The
// first signal ends the program.
TEST(TerminalEndingDeathTest, ASecondSignalWaitsForTheCopies) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const struct {
        int first;
        int second;
    } cases[] = {{SIGHUP, SIGHUP}, {SIGTERM, SIGHUP}, {SIGINT, SIGTERM}, {SIGHUP, SIGTSTP}};
    for (const auto& signals : cases) {
        ::test::TempDir dir;
        Pty pty;
        const termios before = pty.settings();
        MarkerWork work;
        work.path = (dir / "notes.txt.save").string();
        work.signal_meanwhile = signals.second;
        EXPECT_EXIT(run_host(pty, work,
                             [&](TerminalHost& host) {
                                 raise(signals.first);
                                 host.next_key(-1);
                             }),
                    testing::KilledBySignal(signals.first), "emergency copy of")
            << signals.first << " then " << signals.second;
        EXPECT_EQ(read_file(dir / "notes.txt.save"), "written");
        EXPECT_TRUE(same_settings(pty.settings(), before));
    }
}

// A text that could be kept nowhere is named, and the exit status is 1 whatever the signal.
TEST(TerminalEndingDeathTest, ATextKeptNowhereEndsWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "fast");
    ::test::TempDir dir;
    Pty pty;
    MarkerWork work;
    work.path = (dir / "notes.txt.save").string();
    work.second_text_lost = true;
    EXPECT_EXIT(run_host(pty, work,
                         [&](TerminalHost& host) {
                             raise(SIGTERM);
                             host.next_key(-1);
                         }),
                testing::ExitedWithCode(EXIT_FAILURE),
                "no emergency copy of /full/side.txt could be written \\(No space left on "
                "device\\): its changes are lost");
}

// The terminal's input ends (the window was closed): the work is written and TARN ends with 1.
TEST(TerminalEndingDeathTest, ALostTerminalWritesTheCopiesFirst) {
    GTEST_FLAG_SET(death_test_style, "fast");
    ::test::TempDir dir;
    Pty pty;
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    close(pipe_fds[1]);
    MarkerWork work;
    work.path = (dir / "TARN.save").string();
    EXPECT_EXIT(
        {
            TerminalHost host(pipe_fds[0], pty.terminal(), xterm());
            host.take_display();
            host.set_emergency_copy_writer(&work);
            host.next_key(-1);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "tarn: emergency copy of .* written to .*TARN.save");
    EXPECT_EQ(read_file(dir / "TARN.save"), "written");
    work.signal_meanwhile = SIGHUP;
    EXPECT_EXIT(
        {
            TerminalHost host(pipe_fds[0], pty.terminal(), xterm());
            host.take_display();
            host.set_emergency_copy_writer(&work);
            host.next_key(-1);
        },
        testing::KilledBySignal(SIGHUP), "emergency copy of");
    close(pipe_fds[0]);
}
