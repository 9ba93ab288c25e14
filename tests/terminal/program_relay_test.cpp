// Programs started through the terminal host: each runs on a pseudo-terminal of its own, which the
// host relays to the real one (played here by the test, with a person typing in a thread while
// the host waits for the program).
#include "terminal/program_relay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <regex>
#include <thread>

#include "pc/key_words.h"
#include "support/macro_like_hook.h"
#include "terminal/terminal_host.h"
#include "test_terminal.h"

using namespace pc;
using pc::test::Pty;

namespace {

constexpr uint16_t key_x = 0x2D78, key_y = 0x1579;

// The person at the terminal: reads what it shows and types.
class Person {
  public:
    explicit Person(Pty& pty) : m_pty(pty) {}
    // Reads until the text is shown (a few seconds at most).
    bool wait_for(std::string_view text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (m_seen.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            m_seen += m_pty.output();
        }
        return true;
    }
    void type(std::string_view bytes) { m_pty.type(bytes); }
    void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(4 * escape_timeout_ms)); }
    // Everything the terminal showed.
    std::string seen() { return m_seen += m_pty.output(); }

  private:
    Pty& m_pty;
    std::string m_seen;
};

struct ProgramRun {
    bool started = false;
    std::string shown;
};

// Runs the program through the host while the person does what `acts` says.
ProgramRun run_with(TerminalHost& host, Pty& pty, KeyboardBuffer& keyboard, const std::string& path,
                    const std::vector<std::string>& arguments, std::function<void(Person&)> acts,
                    std::string_view closing_message = "", ProgramOutput* output = nullptr,
                    const std::string& directory = "") {
    Person person(pty);
    std::thread at_the_terminal([&] { acts(person); });
    ProgramRun run;
    run.started = host.run_program(
        ProgramStart{path, arguments, directory, closing_message, output}, keyboard);
    at_the_terminal.join();
    run.shown = person.seen();
    return run;
}

ProgramRun run_shell(TerminalHost& host, Pty& pty, KeyboardBuffer& keyboard,
                     const std::string& script, std::function<void(Person&)> acts,
                     std::string_view closing_message = "") {
    return run_with(host, pty, keyboard, "/bin/sh", {"-c", script}, std::move(acts),
                    closing_message);
}

} // namespace

TEST(ProgramRelay, TheProgramHasATerminalOfItsOwnOfTheRealOnesSizeAndEveryResize) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), pc::test::xterm());
    host.take_display();
    KeyboardBuffer keyboard;
    const ProgramRun run =
        run_shell(host, pty, keyboard,
                  "stty size; tty; echo \"session $(cut -d' ' -f6 /proc/$$/stat) of "
                  "$$\"; echo ready; read line; stty size",
                  [&](Person& person) {
                      ASSERT_TRUE(person.wait_for("ready"));
                      pty.resize(30, 100);
                      raise(SIGWINCH);
                      person.pause();
                      person.type("\r");
                  });
    ASSERT_TRUE(run.started);
    EXPECT_NE(run.shown.find("25 80\r\n"), std::string::npos) << run.shown;
    EXPECT_NE(run.shown.find("30 100\r\n"), std::string::npos) << run.shown;
    std::smatch session;
    ASSERT_TRUE(std::regex_search(run.shown, session, std::regex("session (\\d+) of (\\d+)")));
    EXPECT_EQ(session[1], session[2]) << "the leader of a session of its own";
    std::smatch tty;
    ASSERT_TRUE(std::regex_search(run.shown, tty, std::regex("/dev/\\S+")));
    EXPECT_NE(tty.str(), pty.name());
}

// A key reaches the program as the very bytes typed (a character without a code page 437 byte
// too), unless the hook replaced it: then the program gets the bytes an xterm sends for the keys
// put in its place, and nothing for a key the hook took away. Without a hook the bytes pass as
// they are.
TEST(ProgramRelay, KeysReachTheProgramAsTypedOrAsTheHookLeftThem) {
    struct Case {
        bool hooked;
        std::string received;
    };
    const Case cases[] = {
        {true, "61"
               "1b4f41"
               "7879"
               "e282ac"
               "6203"},
        {false, "61"
                "1b4f41"
                "1b5b313b3250"
                "e282ac"
                "1b"
                "6203"},
    };
    for (const Case& c : cases) {
        Pty pty;
        TerminalHost host(pty.terminal(), pty.terminal(), pc::test::xterm());
        host.take_display();
        test::MacroLikeHook hook({key_x, key_y});
        KeyboardBuffer keyboard;
        if (c.hooked) {
            keyboard.set_hook(&hook);
        }
        const std::string script = "stty raw -echo; echo ready; head -c " +
                                   std::to_string(c.received.size() / 2) +
                                   " | od -An -tx1 | tr -d ' \\n'; echo ' received'";
        const ProgramRun run = run_shell(host, pty, keyboard, script, [](Person& person) {
            ASSERT_TRUE(person.wait_for("ready"));
            person.type("a\x1BOA\x1B[1;2P\xE2\x82\xAC"); // a, Up, Shift+F1, the euro sign
            person.pause();
            person.type("\x1B"); // Esc
            person.pause();
            person.type("b\x03"); // b and Ctrl+C, a byte like any other to a raw program
        });
        ASSERT_TRUE(run.started);
        EXPECT_NE(run.shown.find(c.received + " received"), std::string::npos)
            << (c.hooked ? "hooked: " : "not hooked: ") << run.shown;
    }
}

TEST(ProgramRelay, TheProgramReadsTheWaitingKeysFirstAndWhatItNeverReadIsTheEditors) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), pc::test::xterm());
    host.take_display();
    KeyboardBuffer keyboard;
    keyboard.put(0x1970); // p, put there by a macro before the program started
    // The person types once the program runs: keys typed while TARN hands its terminal over are
    // turned by the terminal's own line editing.
    const ProgramRun run = run_shell(
        host, pty, keyboard, "echo ready; read line; echo \"got $line\"", [](Person& person) {
            ASSERT_TRUE(person.wait_for("ready"));
            person.type("abc\rxy\rz");
        });
    ASSERT_TRUE(run.started);
    EXPECT_NE(run.shown.find("got pabc"), std::string::npos) << run.shown;
    // The line editing of the program's terminal made LF of the second CR: Enter all the same.
    EXPECT_EQ(host.next_key(0), 0x2D78);
    EXPECT_EQ(host.next_key(0), 0x1579);
    EXPECT_EQ(host.next_key(0), key::enter);
    EXPECT_EQ(host.next_key(0), 0x2C7A);
    EXPECT_EQ(host.next_key(0), std::nullopt);
}

TEST(ProgramRelay, AMouseReportLeftFromTheEditorIsPassedOverAndTheKeysBehindItAreTheProgramsFirst) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), pc::test::xterm());
    host.take_display();
    pty.type("\x1B[<0;5;5mq"); // the release of the click that started the program, then a key
    ASSERT_EQ(host.next_key(20), std::nullopt) << "the report comes first";
    KeyboardBuffer keyboard;
    const ProgramRun run = run_shell(
        host, pty, keyboard, "echo ready; read line; echo \"got $line\"", [](Person& person) {
            ASSERT_TRUE(person.wait_for("ready"));
            person.type("\r");
        });
    ASSERT_TRUE(run.started);
    EXPECT_NE(run.shown.find("got q"), std::string::npos) << run.shown;
    EXPECT_EQ(host.take_input(), std::nullopt);
}

TEST(ProgramRelay, TheClosingMessageWaitsForOneWholeKey) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), pc::test::xterm());
    host.take_display();
    KeyboardBuffer keyboard;
    const ProgramRun run = run_with(
        host, pty, keyboard, "/bin/true", {},
        [](Person& person) {
            ASSERT_TRUE(person.wait_for("continue."));
            person.type("\x1B[Aq"); // Up answers, q is typed ahead for the editor
        },
        "Press any key to\ncontinue.");
    ASSERT_TRUE(run.started);
    EXPECT_NE(run.shown.find("\r\nPress any key to\r\ncontinue.\r\n"), std::string::npos)
        << run.shown;
    EXPECT_EQ(host.next_key(0), 0x1071);
    const termios raw = pty.settings();
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG), 0u) << "the editor's raw mode is back";
    EXPECT_NE(run.shown.rfind("\x1B[?1049h"), std::string::npos) << "and its screen";
}

TEST(ProgramRelay, TheUnreadInputIsGivenAsItWasSent) {
    EXPECT_EQ(recovered_input("b\nc", "ab\rc"), "b\rc");
    EXPECT_EQ(recovered_input("bc", "abc"), "bc");
    EXPECT_EQ(recovered_input("", "abc"), "");
    EXPECT_EQ(recovered_input("xc", "abc"), "xc") << "not what was sent: as it is";
    EXPECT_EQ(recovered_input("abcd", "bcd"), "abcd");
}

// What the program writes is shown as it stands and read line by line beside it, without the
// terminal's controls; it runs in the directory it was given.
TEST(ProgramRelay, TheOutputIsReadAsItIsShown) {
    struct Lines : ProgramOutput {
        std::vector<std::string> lines;
        int ends = 0;
        void take_line(std::string_view line) override { lines.emplace_back(line); }
    };
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), pc::test::xterm());
    host.take_display();
    KeyboardBuffer keyboard;
    Lines output;
    const ProgramRun run = run_with(
        host, pty, keyboard, "/bin/sh",
        {"-c", "pwd; printf '\\033[01;31mhello.c:4:2:\\033[m error\\n'; printf 'last'"},
        [](Person& person) { ASSERT_TRUE(person.wait_for("last")); }, "", &output, "/usr");
    ASSERT_TRUE(run.started);
    EXPECT_NE(run.shown.find("\x1B[01;31mhello.c:4:2:\x1B[m error"), std::string::npos);
    EXPECT_EQ(output.lines, (std::vector<std::string>{"/usr", "hello.c:4:2: error", "last"}));
}
