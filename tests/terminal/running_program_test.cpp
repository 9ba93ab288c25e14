// Ending the program that TARN waits for when TARN itself has to end: the signal is passed on,
// a program that ignores it is ended all the same, and it is reaped before TARN goes.
#include "terminal/running_program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "terminal/pseudo_terminal.h"

using namespace pc;

namespace {

// Starts sh -c script on a pseudo-terminal of its own, noted as the program that runs.
pid_t start_noted(PseudoTerminal& terminal, const char* script) {
    char sh[] = "/bin/sh";
    char c[] = "-c";
    std::string text = script;
    char* argv[] = {sh, c, text.data(), nullptr};
    char* envp[] = {nullptr};
    const PseudoTerminal::Started started = terminal.start(sh, argv, envp);
    EXPECT_GT(started.pid, 0) << started.error;
    note_running_program(started.pid, terminal.master());
    return started.pid;
}

// Whether the program wrote "ready" (within a few seconds).
bool shows_ready(int master) {
    std::string shown;
    pollfd fd{master, POLLIN, 0};
    while (shown.find("ready") == std::string::npos && poll(&fd, 1, 5000) > 0) {
        char buffer[256];
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        shown.append(buffer, static_cast<size_t>(got));
    }
    return shown.find("ready") != std::string::npos;
}

bool gone(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) < 0 && errno == ECHILD;
}

} // namespace

TEST(RunningProgram, EndsWithTheSignalOrAfterItAndIsReaped) {
    const char* scripts[] = {
        "echo ready; exec sleep 100",                                 // ends on SIGTERM
        "trap '' TERM; echo ready; while :; do sleep 0.05; done",     // on the SIGHUP after it
        "trap '' TERM HUP; echo ready; while :; do sleep 0.05; done", // on SIGKILL
    };
    for (const char* script : scripts) {
        std::optional<PseudoTerminal> terminal = PseudoTerminal::open(nullptr, nullptr);
        ASSERT_TRUE(terminal);
        const pid_t pid = start_noted(*terminal, script);
        ASSERT_TRUE(shows_ready(terminal->master()));
        end_running_program(SIGTERM);
        EXPECT_TRUE(gone(pid)) << script;
        EXPECT_EQ(kill(pid, 0), -1) << script;
    }
    end_running_program(SIGTERM); // nothing runs: nothing happens
}

TEST(RunningProgram, AProgramThatCannotBeStartedGivesItsError) {
    std::optional<PseudoTerminal> terminal = PseudoTerminal::open(nullptr, nullptr);
    ASSERT_TRUE(terminal);
    char path[] = "/no/such/program";
    char* argv[] = {path, nullptr};
    char* envp[] = {nullptr};
    const PseudoTerminal::Started started = terminal->start(path, argv, envp);
    EXPECT_EQ(started.pid, -1);
    EXPECT_EQ(started.error, ENOENT);
}
