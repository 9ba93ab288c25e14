// How the terminal host ends when something outside TARN ends it: a signal, or the terminal going
// away. The unsaved work is written first (a crash writes nothing), the terminal is given back as
// it was found, standard error names what was written, and the signal ends the process.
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

// Unsaved work that writes one file and names it; optionally the signal that comes while it is
// being written.
struct MarkerWork final : UnsavedWork {
    std::string path;
    int signal_meanwhile = 0;
    std::vector<std::string> save_unsaved_work() override {
        std::ofstream(path) << "started";
        if (signal_meanwhile != 0) {
            raise(signal_meanwhile);
        }
        std::ofstream(path) << "written";
        return {path};
    }
};

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

// A host on the pty that takes the screen, with the work installed, and then meets `end`.
template <class End> void run_host(const Pty& pty, MarkerWork& work, End end) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core); // the core-dumping signals end the test child quickly
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    host.set_unsaved_work(&work);
    end(host);
}

} // namespace

TEST(TerminalEndingDeathTest, ASignalFromOutsideWritesTheUnsavedWorkFirst) {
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
                    "tarn: unsaved text written to .*notes.txt.save")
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

// A second signal while the work is being written ends the program at once.
TEST(TerminalEndingDeathTest, ASecondSignalEndsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "fast");
    ::test::TempDir dir;
    Pty pty;
    const termios before = pty.settings();
    MarkerWork work;
    work.path = (dir / "notes.txt.save").string();
    work.signal_meanwhile = SIGTERM;
    EXPECT_EXIT(run_host(pty, work,
                         [&](TerminalHost& host) {
                             raise(SIGHUP);
                             host.next_key(-1);
                         }),
                testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(read_file(dir / "notes.txt.save"), "started");
    EXPECT_TRUE(same_settings(pty.settings(), before));
}

// The terminal's input ends (the window was closed): the work is written and TARN ends with 1.
TEST(TerminalEndingDeathTest, ALostTerminalWritesTheUnsavedWorkFirst) {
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
            host.set_unsaved_work(&work);
            host.next_key(-1);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "tarn: unsaved text written to .*TARN.save");
    close(pipe_fds[0]);
    EXPECT_EQ(read_file(dir / "TARN.save"), "written");
}
