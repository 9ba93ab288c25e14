#include "terminal/terminal_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "pc/key_words.h"
#include "pc/keyboard_buffer.h"
#include "terminal_model.h"
#include "test_terminal.h"

using namespace pc;
using pc::test::Pty;
using pc::test::same_settings;
using pc::test::xterm;

namespace {

Screen blank_screen() {
    Screen screen;
    for (int offset = 0; offset < screen.bytes(); offset += 2) {
        screen.cells[offset] = ' ';
        screen.cells[offset + 1] = 0x17;
    }
    screen.cursor = Cursor{2, 0, 6, 7};
    return screen;
}

} // namespace

TEST(TerminalProfile, ColoursAndKindFromTheEnvironment) {
    struct Case {
        TerminalEnvironment environment;
        ColourDepth colours;
        bool monochrome;
        bool linux_console;
        bool utf8;
    };
    const Case cases[] = {
        {{"xterm-256color", "", "", "en_US.UTF-8", ""}, ColourDepth::Ansi16, false, false, true},
        {{"xterm-256color", "truecolor", "", "", ""}, ColourDepth::TrueColour, false, false, true},
        {{"tmux-256color", "24bit", "", "C", ""}, ColourDepth::TrueColour, false, false, true},
        {{"xterm-256color", "truecolor", "1", "", ""}, ColourDepth::Monochrome, true, false, true},
        {{"xterm", "", "", "de_DE.ISO-8859-1", ""}, ColourDepth::Ansi16, false, false, false},
        {{"linux", "", "", "C.utf8", ""}, ColourDepth::Ansi16, false, true, true},
        {{"dumb", "", "", "", ""}, ColourDepth::Monochrome, true, false, true},
        {{"vt100", "", "", "", ""}, ColourDepth::Monochrome, true, false, true},
        {{"", "", "", "", ""}, ColourDepth::Monochrome, true, false, true},
    };
    for (const Case& c : cases) {
        const TerminalProfile profile = terminal_profile(c.environment);
        EXPECT_EQ(profile.capabilities.colours, c.colours) << c.environment.term;
        EXPECT_EQ(profile.monochrome, c.monochrome) << c.environment.term;
        EXPECT_EQ(profile.linux_console, c.linux_console) << c.environment.term;
        EXPECT_EQ(profile.utf8, c.utf8) << c.environment.locale;
    }
    EXPECT_TRUE(terminal_profile({"linux", "", "", "", ""}).capabilities.bright_by_bold);
    EXPECT_EQ(terminal_profile({"linux", "", "", "", ""}).function_keys, FunctionKeys::Console);
    EXPECT_EQ(terminal_profile({"rxvt-unicode-256color", "", "", "", ""}).function_keys,
              FunctionKeys::Rxvt);
    // NO_COLOR set but empty does not count.
    EXPECT_FALSE(terminal_profile({"xterm", "", "", "", ""}).monochrome);
}

// The terminal's own scrolls as the profile knows them: tmux and VTE take xterm's SU and SD but
// not its SL and SR, which only xterm itself (XTERM_VERSION) is trusted with; the Linux console
// scrolls its region by line feeds; an unknown terminal is not scrolled.
TEST(TerminalHost, TheProfileKnowsTheTerminalsScrolls) {
    struct Case {
        TerminalEnvironment environment;
        bool region, up_down, sideways;
    };
    const Case cases[] = {
        {{"xterm-256color", "", "", "", "", "", "390"}, true, true, true},
        {{"xterm-256color", "", "", "", "7600", "", "390"}, true, true, false},
        {{"xterm-256color", "", "", "", ""}, true, true, false},
        {{"tmux-256color", "", "", "", "", "", "390"}, true, true, false},
        {{"linux", "", "", "", ""}, true, false, false},
        {{"screen", "", "", "", ""}, true, false, false},
        {{"st", "", "", "", ""}, true, true, false},
        {{"dumb", "", "", "", ""}, false, false, false},
        {{"", "", "", "", ""}, false, false, false},
    };
    for (const Case& c : cases) {
        const TerminalCapabilities capabilities = terminal_profile(c.environment).capabilities;
        EXPECT_EQ(capabilities.scroll_region, c.region) << c.environment.term;
        EXPECT_EQ(capabilities.scroll_up_down, c.up_down) << c.environment.term;
        EXPECT_EQ(capabilities.scroll_sideways, c.sideways)
            << c.environment.term << " " << c.environment.vte_version;
    }
}

TEST(TerminalHost, VideoModeFollowsTheProfile) {
    Pty pty;
    EXPECT_EQ(TerminalHost(pty.terminal(), pty.terminal(), xterm()).initial_video_mode(),
              colour_text_mode);
    EXPECT_EQ(TerminalHost(pty.terminal(), pty.terminal(), {"xterm", "", "1", "", ""})
                  .initial_video_mode(),
              monochrome_text_mode);
}

TEST(TerminalHost, BeforeTheDisplayIsTakenTextIsPlainAndTheTerminalUntouched) {
    Pty pty;
    const termios before = pty.settings();
    {
        TerminalHost host(pty.terminal(), pty.terminal(), xterm());
        Screen screen = blank_screen();
        host.present(screen, RowSet::all()); // nothing to show before the program set a video mode
        host.console_write("\r\nNot enough memory.\r\n\x01");
        EXPECT_TRUE(same_settings(pty.settings(), before));
    }
    // The DOS line ends become the host's (which the terminal turns into CR LF itself).
    EXPECT_EQ(pty.output(), "\r\nNot enough memory.\r\n☺");
}

TEST(TerminalHost, TakesRawModeAndTheAlternateScreenAndGivesThemBack) {
    Pty pty;
    const termios before = pty.settings();
    {
        TerminalHost host(pty.terminal(), pty.terminal(), xterm());
        host.take_display();
        const termios raw = pty.settings();
        EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
        EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
        // First the questions how the modes stand, then the modes.
        EXPECT_EQ(pty.output(),
                  "\x1B[?1049$p\x1B[?1$p\x1B[?66$p\x1B[?1036$p\x1B[?2004$p"
                  "\x1B[?1002$p\x1B[?1006$p\x1B[?25$p"
                  "\x1BP$q q\x1B\\\x1B[c"
                  "\x1B[?1049h\x1B[?1h\x1B=\x1B[?1036h\x1B[?2004h\x1B[?1002h\x1B[?1006h"
                  "\x1B[>4;1m\x1B[>1u\x1B[?u");
    }
    EXPECT_TRUE(same_settings(pty.settings(), before));
    // A terminal that answers nothing gets what resets every mode.
    EXPECT_EQ(pty.output(), "\x1B[<u\x1B[>4m\x1B[?1006l\x1B[?1002l\x1B[?2004l\x1B[?1036l"
                            "\x1B[?1l\x1B>\x1B[?2026l\x1B[0m\x1B[0 q\x1B[?25h\x1B[?1049l");
}

// Every mode is given back as the terminal said it found it: one found set stays set, one it does
// not know is left alone, the cursor gets its shape back. The answers give no key, and the ones
// that come late are read before the terminal is given back, so that none reaches the shell.
TEST(TerminalHost, GivesEachModeBackAsTheTerminalFoundIt) {
    const std::string answers = "\x1B[?1049;2$y\x1B[?1;0$y\x1B[?66;2$y\x1B[?1036;1$y"
                                "\x1B[?2004;2$y\x1B[?1002;2$y\x1B[?1006;1$y\x1B[?25;2$y"
                                "\x1BP1$r6 q\x1B\\\x1B[?62;22c";
    for (const bool late : {false, true}) {
        Pty pty;
        {
            TerminalHost host(pty.terminal(), pty.terminal(), xterm());
            host.take_display();
            pty.output();
            pty.type(answers);
            if (!late) {
                EXPECT_EQ(host.next_key(50), std::nullopt);
            }
        }
        EXPECT_EQ(pty.output(), "\x1B[<u\x1B[>4m\x1B[?1002l\x1B[?2004l\x1B>"
                                "\x1B[?2026l\x1B[0m\x1B[6 q\x1B[?25l\x1B[?1049l")
            << (late ? "late" : "at once");
        pollfd left = {pty.terminal(), POLLIN, 0};
        EXPECT_EQ(poll(&left, 1, 0), 0) << "nothing is left for the shell to read";
    }
}

// Where the profile knows Alt sends ESC by itself (VTE), its mode is never touched: resetting it
// would leave Alt switched off for the shell.
TEST(TerminalHost, LeavesAltAloneWhereItAlwaysSendsEscape) {
    Pty pty;
    {
        TerminalHost host(pty.terminal(), pty.terminal(), {"xterm-256color", "", "", "", "7600"});
        host.take_display();
        EXPECT_EQ(pty.output().find("1036"), std::string::npos);
    }
    EXPECT_EQ(pty.output().find("1036"), std::string::npos);
    // The Linux console answers nothing and is asked nothing.
    Pty console;
    {
        TerminalHost host(console.terminal(), console.terminal(), {"linux", "", "", "", ""});
        host.take_display();
        EXPECT_EQ(console.output().rfind("\x1B[?1049h", 0), 0u);
    }
    EXPECT_EQ(console.output(), "\x1B[?1000l\x1B[?2004l\x1B[?1036l\x1B[?2026l\x1B[0m\x1B[0 q"
                                "\x1B[?25h\x1B[?1049l");
}

TEST(TerminalHost, AsksForTheMouseUnlessToldNotToAndGivesItBackEachTime) {
    struct Case {
        TerminalEnvironment environment;
        const char* on; // nullptr: no report is asked for
        const char* off;
    };
    const Case cases[] = {
        {{"xterm-256color", "", "", "C.UTF-8", ""},
         "\x1B[?1002h\x1B[?1006h",
         "\x1B[?1006l\x1B[?1002l"},
        {{"linux", "", "", "C.UTF-8", ""}, "\x1B[?1000h", "\x1B[?1000l"},
        {{"xterm-256color", "", "", "C.UTF-8", "", "0"}, nullptr, nullptr},
        {{"xterm-256color", "", "", "C.UTF-8", "", "off"}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminal_profile(c.environment).mouse, c.on != nullptr);
        Pty pty;
        TerminalHost host(pty.terminal(), pty.terminal(), c.environment);
        host.take_display();
        const std::string entered = pty.output();
        host.suspend(); // as while a program runs
        const std::string left = pty.output();
        host.resume();
        const std::string again = pty.output();
        if (!c.on) {
            for (const char* mode : {"?1000", "?1002", "?1006"}) {
                for (const std::string& bytes : {entered, left, again}) {
                    EXPECT_EQ(bytes.find(mode), std::string::npos) << testing::PrintToString(bytes);
                }
            }
        } else {
            EXPECT_NE(entered.find(c.on), std::string::npos);
            EXPECT_NE(left.find(c.off), std::string::npos);
            EXPECT_LT(left.find(c.off), left.find("\x1B[?1049l")) << "before the normal screen";
            EXPECT_NE(again.find(c.on), std::string::npos);
        }
    }
}

TEST(TerminalHost, AMouseReportEndsTheWaitForAKey) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    pty.type("\x1B[<0;5;3M\x1B[<0;5;3ma");
    EXPECT_EQ(host.next_key(-1), std::nullopt) << "the mouse comes first";
    const std::optional<UserInput> pressed = host.take_input();
    ASSERT_TRUE(pressed && pressed->kind == UserInput::Kind::Mouse);
    EXPECT_EQ(pressed->mouse.action, MouseAction::Press);
    EXPECT_EQ(pressed->mouse.row, 2);
    EXPECT_EQ(pressed->mouse.column, 4);
    const std::optional<UserInput> released = host.take_input();
    ASSERT_TRUE(released && released->kind == UserInput::Kind::Mouse);
    EXPECT_EQ(released->mouse.action, MouseAction::Release);
    EXPECT_GE(released->mouse.time_ms, pressed->mouse.time_ms);
    EXPECT_FALSE(host.take_input()) << "a key comes next";
    EXPECT_EQ(host.next_key(-1), 0x1E61);
}

TEST(TerminalHost, DrawsTheScreenThenOnlyWhatChanged) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    pty.output();
    Screen screen = blank_screen();
    screen.cells[screen.offset(0, 0)] = 'T';
    host.present(screen, RowSet::all());
    test::TerminalModel model;
    model.apply(pty.output());
    EXPECT_EQ(model.row_text(0).substr(0, 2), "T ");
    screen.cells[screen.offset(2, 0)] = 'x';
    screen.cursor.column = 1;
    host.present(screen, RowSet::all());
    EXPECT_EQ(pty.output(), "x");
    host.present(screen, RowSet::all());
    EXPECT_EQ(pty.output(), "");
    // Only the rows the program names are looked at.
    screen.cells[screen.offset(5, 0)] = 'q';
    host.present(screen, RowSet{});
    EXPECT_EQ(pty.output(), "");
    host.present(screen, RowSet::single(5));
    EXPECT_NE(pty.output().find('q'), std::string::npos);
}

// Before a program runs, the terminal gets back its normal screen with the text that the editor
// showed up to the cursor, so that the program's output follows it; a cursor beyond the last
// column ends the copy at the end of its row.
TEST(TerminalHost, HandsTheScreenTextToAProgram) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    Screen screen = blank_screen();
    for (int column = 0; column < standard_screen.columns; ++column) {
        screen.cells[screen.offset(0, column)] = 'a';
        screen.cells[screen.offset(1, column)] = 'b';
    }
    screen.cursor = Cursor{0, 200, 6, 7};
    host.present(screen, RowSet::all());
    pty.output();
    KeyboardBuffer keyboard;
    EXPECT_TRUE(host.run_program(ProgramStart{"/bin/true", {}, "", "", nullptr}, keyboard));
    const std::string out = pty.output();
    const size_t text = out.find(std::string(standard_screen.columns, 'a'));
    ASSERT_NE(text, std::string::npos);
    EXPECT_EQ(out.substr(text + standard_screen.columns, 1), "\x1B")
        << "the row of b is not the cursor's";
    EXPECT_FALSE(host.run_program(ProgramStart{"/no/such/program", {}, "", "", nullptr}, keyboard));
}

TEST(TerminalHost, ReadsKeysAndSettlesALoneEscape) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    pty.type("a\x1B[1;5D\r");
    EXPECT_EQ(host.next_key(0), 0x1E61);
    EXPECT_EQ(host.next_key(0), key::ctrl_left);
    EXPECT_EQ(host.next_key(-1), key::enter);
    EXPECT_EQ(host.next_key(0), std::nullopt);
    pty.type("\x1B");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(host.next_key(-1), key::escape);
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(escape_timeout_ms));
    // A character without a code page 437 byte comes whole, before the key after it, and
    // without a beep.
    pty.output();
    pty.type("\xE2\x82\xAC"
             "b");
    EXPECT_EQ(host.next_key(-1), std::nullopt);
    const std::optional<UserInput> euro = host.take_input();
    ASSERT_TRUE(euro.has_value());
    EXPECT_EQ(euro->kind, UserInput::Kind::Character);
    EXPECT_EQ(euro->character, U'€');
    EXPECT_EQ(host.next_key(-1), 0x3062);
    EXPECT_EQ(pty.output(), "");
}

TEST(TerminalHost, APasteSplitOverTwoReadsIsOnePasteBeforeTheKeysAfterIt) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    pty.output();
    pty.type("x\x1B[200~one\r\ntwo \xE2\x82\xAC\xE2");
    EXPECT_EQ(host.next_key(0), 0x2D78);
    EXPECT_EQ(host.next_key(50), std::nullopt) << "the paste has not ended";
    EXPECT_FALSE(host.take_input());
    pty.type("\x95\x94\xE2\x82\xAC\nthree\x1B[20");
    EXPECT_EQ(host.next_key(50), std::nullopt);
    pty.type("1~z");
    EXPECT_EQ(host.next_key(-1), std::nullopt) << "a paste ends any wait";
    const std::optional<UserInput> input = host.take_input();
    ASSERT_TRUE(input && input->kind == UserInput::Kind::Paste);
    const Paste& paste = input->paste;
    EXPECT_EQ(paste.text, "one\r\ntwo \xC9\r\nthree");
    EXPECT_EQ(paste.utf8, "one\r\ntwo \xE2\x82\xAC\xE2\x95\x94\xE2\x82\xAC\r\nthree");
    EXPECT_FALSE(paste.left_out);
    EXPECT_EQ(pty.output(), "") << "no beep: a reader of UTF-8 takes every character";
    EXPECT_EQ(host.next_key(0), 0x2C7A);
}

TEST(TerminalHost, WaitsNoLongerThanTheTimeout) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(host.next_key(60), std::nullopt);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(60));
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
}

// The wait for a key sleeps in read() itself: what a signal asks for is still done at once, and
// a key typed meanwhile is read.
TEST(TerminalHost, ASignalWakesAWaitForAKeyAlone) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    host.present(blank_screen(), RowSet::all());
    pty.output();
    const pid_t parent = getpid();
    const pid_t helper = fork();
    if (helper == 0) {
        // Some time after the host sleeps: a resize, and a key once the host redrew for it.
        usleep(100'000);
        pty.resize(30, 90);
        kill(parent, SIGWINCH);
        const bool redrawn = pty.output_until("\x1B[2J").find("\x1B[2J") != std::string::npos;
        pty.type("k");
        _exit(redrawn ? 0 : 1);
    }
    ASSERT_GT(helper, 0);
    EXPECT_EQ(host.next_key(-1), 0x256B);
    int status = 0;
    ASSERT_EQ(waitpid(helper, &status, 0), helper);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "redrawn before the key";
}

// The timer that ends a wait is stopped with the terminal given back: its signal would end the
// process once the host's handlers are gone.
TEST(TerminalHost, GivingTheTerminalBackStopsTheWaitsTimer) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    pty.type("a");
    EXPECT_EQ(host.next_key(-1), 0x1E61);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(host.next_key(20), std::nullopt);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    pty.type("b");
    EXPECT_EQ(host.next_key(60), 0x3062) << "the key ends the wait before its time";
    host.suspend();
    usleep(150'000); // past the wait's time: the process lives on
    host.resume();
    pty.type("c");
    EXPECT_EQ(host.next_key(-1), 0x2E63);
}

TEST(TerminalHost, LockFlagsFromTheKittyProtocol) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    EXPECT_EQ(host.lock_flags(), 0);
    pty.type("\x1B[?1u\x1B[97;69u");
    EXPECT_EQ(host.next_key(-1), 0x1E01);
    EXPECT_EQ(host.lock_flags(), shift_caps_lock);
}

TEST(TerminalHost, AResizeRedrawsAndATooSmallTerminalGetsTheRequest) {
    Pty pty;
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    Screen screen = blank_screen();
    screen.cells[screen.offset(0, 0)] = 'T';
    host.present(screen, RowSet::all());
    pty.output();

    pty.resize(20, 70);
    raise(SIGWINCH);
    EXPECT_EQ(host.next_key(30), std::nullopt);
    test::TerminalModel small(20, 70);
    small.apply(pty.output());
    EXPECT_EQ(small.row_text(0).substr(0, 24), "TARN needs a terminal of");
    host.present(screen, RowSet::all());
    EXPECT_EQ(pty.output(), "") << "the request stays until the terminal is big enough";

    // Big enough again, and larger: the display offers the new size, and the wait with a
    // timeout ends for it, so that the program draws its screen at that size; what it presents
    // is drawn whole.
    pty.resize(30, 100);
    raise(SIGWINCH);
    EXPECT_EQ(host.next_key(30), std::nullopt);
    EXPECT_EQ(host.screen_size(), (ScreenSize{30, 100}));
    host.present(screen, RowSet{});
    test::TerminalModel big(30, 100);
    big.apply(pty.output());
    EXPECT_EQ(big.row_text(0).substr(0, 2), "T ");
}

// With the screen's size limited to 80 x 25 (TARN_SCREEN=80x25), a larger terminal keeps the
// 80 x 25 screen at its top left: a resize leaves the display's size, ends no wait, and the screen
// is drawn again as it stands.
TEST(TerminalHost, ALimitedScreenKeepsItsSizeThroughAResize) {
    Pty pty;
    pty.resize(40, 120);
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    EXPECT_EQ(host.screen_size(), (ScreenSize{40, 120}));
    host.limit_screen_size(standard_screen);
    EXPECT_EQ(host.screen_size(), standard_screen);
    host.take_display();
    Screen screen = blank_screen();
    screen.cells[screen.offset(0, 0)] = 'T';
    host.present(screen, RowSet::all());
    pty.output();

    pty.resize(50, 150);
    raise(SIGWINCH);
    EXPECT_EQ(host.next_key(30), std::nullopt);
    EXPECT_EQ(host.screen_size(), standard_screen);
    test::TerminalModel model(50, 150);
    model.apply(pty.output());
    EXPECT_EQ(model.row_text(0).substr(0, 2), "T ");
    EXPECT_EQ(model.row_text(0).substr(80), std::string(70, ' ')) << "the rest stays blank";
}

TEST(TerminalHost, KeysTypedWhileTooSmallWaitUntilItIsBigEnough) {
    Pty pty;
    pty.resize(20, 60);
    TerminalHost host(pty.terminal(), pty.terminal(), xterm());
    host.take_display();
    host.present(blank_screen(), RowSet::all());
    pty.type("ZZ");
    EXPECT_EQ(host.next_key(50), std::nullopt) << "no key is acted on unseen";
    EXPECT_EQ(host.next_key(0), std::nullopt);

    pty.resize(25, 80);
    raise(SIGWINCH);
    EXPECT_EQ(host.next_key(50), 0x2C5A); // then they come as typed
    EXPECT_EQ(host.next_key(0), 0x2C5A);
}

TEST(TerminalHost, SuspendGivesTheTerminalBackAndResumeRedraws) {
    Pty pty;
    const termios before = pty.settings();
    {
        TerminalHost host(pty.terminal(), pty.terminal(), xterm());
        host.take_display();
        host.present(blank_screen(), RowSet::all());
        pty.output();
        host.suspend();
        EXPECT_TRUE(same_settings(pty.settings(), before));
        EXPECT_NE(pty.output().find("\x1B[?1049l"), std::string::npos);
        // The program that ran meanwhile leaves the terminal without echo.
        termios changed = before;
        changed.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(pty.terminal(), TCSANOW, &changed);
        host.resume();
        const std::string back = pty.output();
        EXPECT_EQ(back.rfind("\x1B[?1049h", 0), 0u);
        EXPECT_NE(back.find("\x1B[2J"), std::string::npos) << "drawn anew";
    }
    EXPECT_TRUE(same_settings(pty.settings(), before)) << "as found at the start";
}

// The terminal is given back before the program dies of a signal, whether sent from outside or
// raised by a crash.
// A signal from outside is noted and ends the program at the host's next look; a crash ends it
// at once. Either way the terminal is given back and the signal ends the process.
TEST(TerminalHostDeathTest, SignalsGiveTheTerminalBack) {
    GTEST_FLAG_SET(death_test_style, "fast"); // the child must share the test's pty
    for (const int signal_number :
         {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGALRM, SIGSEGV, SIGABRT}) {
        Pty pty;
        const termios before = pty.settings();
        EXPECT_EXIT(
            {
                TerminalHost host(pty.terminal(), pty.terminal(), xterm());
                host.take_display();
                host.present(blank_screen(), RowSet::all());
                raise(signal_number);
                host.next_key(0);
            },
            testing::KilledBySignal(signal_number), "");
        EXPECT_TRUE(same_settings(pty.settings(), before)) << "signal " << signal_number;
        const std::string output = pty.output();
        ASSERT_GE(output.size(), 8u);
        EXPECT_EQ(output.substr(output.size() - 8), "\x1B[?1049l") << "signal " << signal_number;
    }
}

TEST(TerminalHostDeathTest, TerminateAndTheEndOfInputGiveTheTerminalBack) {
    GTEST_FLAG_SET(death_test_style, "fast"); // the child must share the test's pty
    Pty pty;
    const termios before = pty.settings();
    EXPECT_EXIT(
        {
            TerminalHost host(pty.terminal(), pty.terminal(), xterm());
            host.take_display();
            host.terminate(3);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_TRUE(same_settings(pty.settings(), before));

    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    close(pipe_fds[1]);
    EXPECT_EXIT(
        {
            TerminalHost host(pipe_fds[0], pty.terminal(), xterm());
            host.take_display();
            host.next_key(-1);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "");
    close(pipe_fds[0]);
}
