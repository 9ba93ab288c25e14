// Printing in the background on the test host's captured printer: the bytes of each job, the
// job running beside the editing, the busy and the failing printer, and the commands that are
// refused while a job runs.
#include <gtest/gtest.h>

#include <string>

#include "core/message_table.h"
#include "key_script.h"
#include "scenario.h"
#include "tools/printing.h"

namespace tarn {
namespace {

using pc::PrinterState;
using testing::push_keys;
using testing::Scenario;
namespace key = pc::key;

constexpr char form_feed = '\x0C';

constexpr std::string_view three_lines = "one\r\ntwo\r\nthree\r\n";
const std::string three_lines_printed = std::string("\rone\r\ntwo\r\nthree\r") + form_feed;

// A scenario with a text loaded from a file, as far as printing can tell. A scenario that stops
// inside a box is read there and not run again: the box would not go on where it stopped.
struct PrintingScenario : Scenario {
    PrintingScenario() {
        start();
        load_text(three_lines);
        ed.window().change_flags = holds_text;
        blocks_at_start = pc.memory.block_count();
    }
    const std::string& printed() const { return host.printer.printed(); }
    int blocks_at_start = 0;
};

// The error box in bold with a message of one row, 23 cells wide.
void expect_error_box(const Scenario& s, std::string_view message) {
    const std::string rows = "\n╔═══════════════════════╗|\n║                       ║|\n║" +
                             std::string(message) +
                             "║|\n║                       ║|\n╚═══════════════════════╝|\n";
    EXPECT_SCREEN(s, {.row = 10,
                      .column = 27,
                      .rows = rows,
                      .attributes = R"(
                          bbbbbbbbbbbbbbbbbbbbbbbbb|
                          bbbbbbbbbbbbbbbbbbbbbbbbb|
                          bbbbbbbbbbbbbbbbbbbbbbbbb|
                          bbbbbbbbbbbbbbbbbbbbbbbbb|
                          bbbbbbbbbbbbbbbbbbbbbbbbb|
                          )",
                      .legend = {{'b', 0x0F}}});
}

TEST(Printing, PrintAllSendsTheTextWithoutItsLastByteThenAFormFeed) {
    PrintingScenario s;
    push_keys(s, {key::f5, "p"}).run();
    EXPECT_EQ(s.printed(), three_lines_printed);
    EXPECT_FALSE(is_printing(s.ed));
    EXPECT_EQ(s.host.printer.jobs_ended(), 1);
    EXPECT_EQ(s.pc.memory.block_count(), s.blocks_at_start); // the print buffer is given back
}

// The printer gets what the file would hold: the characters of a UTF-8 text as UTF-8, one byte
// on each idle pass; the line ends and the form feed as in any text.
TEST(Printing, AUtf8TextIsPrintedAsUtf8) {
    PrintingScenario s;
    s.load_text("caf\x82 \xB3\x07\r\n");
    push_keys(s, {key::f5, "p"}).run();
    EXPECT_EQ(s.printed(), "\rcaf\xC3\xA9 \xE2\x94\x82\x07\r\x0C");

    PrintingScenario dos;
    LineForm dos_lines = dos.ed.window().text.form();
    dos_lines.characters = FileCharacters::Cp437;
    dos.ed.window().text.set_form(dos_lines);
    dos.load_text("caf\x82 \xB3\x07\r\n");
    push_keys(dos, {key::f5, "p"}).run();
    EXPECT_EQ(dos.printed(), "\rcaf\x82 \xB3\x07\r\x0C");
}

TEST(Printing, PrintBlockSendsExactlyTheBlockAndKeepsItsMark) {
    PrintingScenario s;
    push_keys(s, {key::down, key::f10, key::down, key::f10, key::f5, "b"}).run();
    EXPECT_EQ(s.printed(), "\rtwo\r\nthree\r\n");
    EXPECT_EQ(s.ed.block_mark.state, BlockMarkState::Block);
    EXPECT_FALSE(is_printing(s.ed));
}

TEST(Printing, ALongLineIsPrintedWhole) {
    PrintingScenario s;
    const std::string line = std::string(1000, 'w') + "\r\n";
    s.load_text(line + std::string(three_lines));
    push_keys(s, {key::f10, key::f10, key::f5, "b"}).run();
    EXPECT_EQ(s.printed(), "\r" + line);
}

TEST(Printing, CommandsThatPrintNothing) {
    struct Case {
        const char* what;
        uint8_t change_flags;
        testing::KeyScript keys;
        const char* message; // what the error box shows, if anything
    };
    const Case cases[] = {
        {"Print All of a text that holds nothing", 0, {key::f5, "p"}, nullptr},
        {"Print Block without a mark", holds_text, {key::f5, "b"}, "    MARK BLOCK FIRST   "},
        {"Print Block with only its first line marked",
         holds_text,
         {key::f10, key::f5, "b"},
         "    MARK BLOCK FIRST   "},
        {"Print Block of a text that holds nothing",
         0,
         {key::f10, key::down, key::f10, key::f5, "b"},
         nullptr},
        {"Cancel without a job", holds_text, {key::f5, "c"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintingScenario s;
        s.ed.window().change_flags = c.change_flags;
        push_keys(s, c.keys).run();
        EXPECT_FALSE(is_printing(s.ed));
        EXPECT_EQ(s.printed(), "");
        if (c.message) {
            expect_error_box(s, c.message);
        } else {
            EXPECT_SCREEN(s, {.row = 10, .column = 27, .rows = " |"}); // no box
        }
    }
}

TEST(Printing, TheJobWaitsForABusyPrinterWhileEditingGoesOn) {
    PrintingScenario s;
    s.host.printer.set_state(PrinterState::Busy);
    push_keys(s, {key::f5, "p"}).run();
    EXPECT_TRUE(is_printing(s.ed));
    // The idle loop sleeps as without a job, never polling the printer: the host's wait ends
    // when the printer can take a byte (the clock stands at 12:00:00.00).
    EXPECT_EQ(s.host.last_wait_ms(), 60000);
    // The text printed is the copy taken by the command: later edits, and a second Print All,
    // do not change it.
    push_keys(s, {"X", key::down, key::f5, "p"}).run();
    EXPECT_EQ(s.text().substr(0, 5), "Xne\r\n"); // typed over the first letter
    EXPECT_EQ(s.printed(), "");
    s.host.printer.set_state(PrinterState::Ready);
    s.run();
    EXPECT_EQ(s.printed(), three_lines_printed);
    EXPECT_FALSE(is_printing(s.ed));
    // With the job over a new one starts.
    push_keys(s, {key::f5, "p"}).run();
    EXPECT_EQ(s.printed(), three_lines_printed + "\rX" + three_lines_printed.substr(2));
}

TEST(Printing, RunMenuAndQuitAreRefusedWhileAJobRuns) {
    struct Case {
        const char* what;
        testing::KeyScript keys;
    };
    const Case cases[] = {{"Run menu", {key::f6}}, {"Quit", {key::f2, "q"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintingScenario s;
        s.host.printer.set_state(PrinterState::Busy);
        push_keys(s, {key::f5, "p"}).run();
        push_keys(s, c.keys).run();
        EXPECT_SCREEN(s, {.row = 10, .column = 27, .rows = R"(
                              ╔═══════════════════════╗|
                              ║       PRINTING...     ║|
                              ║    CANCEL PRINT JOB   ║|
                              ║         FIRST         ║|
                              ╚═══════════════════════╝|
                              )"});
        // Neither a menu nor a cleared screen under the box.
        EXPECT_SCREEN(s, {.row = 2, .rows = "one  |"});
        EXPECT_FALSE(s.quit);
    }
}

TEST(Printing, CancelEndsTheJobAndQuitThenEndsTheProgram) {
    PrintingScenario s;
    s.host.printer.set_state(PrinterState::Busy);
    push_keys(s, {key::f5, "p", key::f6, key::escape, key::f5, "c"}).run();
    EXPECT_FALSE(is_printing(s.ed));
    EXPECT_EQ(s.host.printer.jobs_ended(), 1);
    EXPECT_EQ(s.pc.memory.block_count(), s.blocks_at_start);
    EXPECT_SCREEN(s, {.row = 0, .rows = "   F1 Hel|"}); // no Run menu left
    // After the cancel a new job starts, from its first byte.
    s.host.printer.set_state(PrinterState::Ready);
    push_keys(s, {key::f5, "p"}).run();
    EXPECT_EQ(s.printed(), three_lines_printed);
    push_keys(s, {key::f2, "q"}).run();
    EXPECT_TRUE(s.quit);
}

TEST(Printing, APrinterInErrorIsReportedThenAskedAbout) {
    // CHECK PRINTER when the job starts; the job waits.
    PrintingScenario check;
    check.host.printer.set_state(PrinterState::Failed);
    push_keys(check, {key::f5, "p"}).run();
    expect_error_box(check, "     CHECK PRINTER     ");
    EXPECT_TRUE(is_printing(check.ed));

    // The first byte meets the device error on the critical-error line.
    PrintingScenario asked;
    asked.host.printer.set_state(PrinterState::Failed);
    push_keys(asked, {key::f5, "p", key::escape}).run();
    EXPECT_SCREEN(asked, {.rows = R"(
           PRINTER ERROR    Retry operation(Y/N)? - Press ESC to return to DOS          |
        )",
                          .attributes = R"(
        bbbkkkkkkkkkkkkkbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        )",
                          .legend = {{'b', 0x0F}, {'k', 0x8F}}});

    // N gives the job up.
    PrintingScenario given_up;
    given_up.host.printer.set_state(PrinterState::Failed);
    push_keys(given_up, {key::f5, "p", key::escape, "n"}).run();
    EXPECT_FALSE(is_printing(given_up.ed));
    EXPECT_FALSE(given_up.ed.critical_error.flag);
    EXPECT_EQ(given_up.printed(), "");
    EXPECT_EQ(given_up.host.printer.jobs_ended(), 1);
    EXPECT_EQ(given_up.pc.memory.block_count(), given_up.blocks_at_start);
    // Row 0 is back.
    EXPECT_SCREEN(given_up, {.rows = R"(
           F1 Help      F2 Main      F3 Edit      F4 Search      F5 Print      F6 Run   |
        )"});

    // Y retries the same byte: nothing is lost or sent twice.
    PrintingScenario retried;
    retried.host.printer.fail_sends(2);
    push_keys(retried, {key::f5, "p", "y", "y"}).run();
    EXPECT_EQ(retried.printed(), three_lines_printed);
    EXPECT_FALSE(is_printing(retried.ed));
}

// A printer that took every byte and then could not print the job (a command that ended with an
// error) is asked about like any printer error: Y sends the whole job again, N gives it up. The
// idle passes of the main loop are made here one by one, so that the answer is read by the
// question and not by the editor.
TEST(Printing, AJobThePrinterCouldNotPrintIsAskedAbout) {
    struct Case {
        const char* answer;
        std::string printed;
    };
    const Case cases[] = {
        {"y", three_lines_printed + three_lines_printed},
        {"n", three_lines_printed},
    };
    for (const Case& c : cases) {
        PrintingScenario s;
        s.host.printer.fail_finishes(1);
        print_all(s.ed);
        s.type(c.answer);
        for (int pass = 0; pass < 1000 && is_printing(s.ed); ++pass) {
            print_step(s.ed);
        }
        EXPECT_EQ(s.printed(), c.printed) << c.answer;
        EXPECT_FALSE(is_printing(s.ed)) << c.answer;
        EXPECT_EQ(s.host.printer.jobs_ended(), 1) << c.answer;
        EXPECT_EQ(s.pc.memory.block_count(), s.blocks_at_start) << c.answer;
    }
    // The question is the printer's: it stands on row 0.
    PrintingScenario asked;
    asked.host.printer.fail_finishes(1);
    print_all(asked.ed);
    EXPECT_THROW(
        for (int pass = 0; pass < 1000; ++pass) { print_step(asked.ed); }, pc::ScriptEnded);
    EXPECT_NE(asked.row(0).find("PRINTER ERROR"), std::string::npos) << asked.row(0);
}

TEST(PrintingMemory, NoRoomForThePrintBuffer) {
    Scenario s(64); // the text segment takes all of it
    s.start();
    s.load_text("one\r\n");
    s.ed.window().change_flags = holds_text;
    push_keys(s, {key::f5, "p"}).run();
    expect_error_box(s, "     OUT OF MEMORY     ");
    EXPECT_FALSE(is_printing(s.ed));
}

TEST(PrintingFullText, AllOfAFullTextIsSentThoughItsCountExceedsSixteenBits) {
    Scenario s;
    s.start();
    std::string text;
    while (text.size() + 100 <= 65535) {
        text += std::string(98, static_cast<char>('a' + text.size() % 26));
        text += "\r\n";
    }
    text += std::string(65535 - text.size() - 2, 'z') + "\r\n";
    ASSERT_EQ(text.size(), 65535u);
    s.load_text(text);
    ASSERT_EQ(s.end_offset(), 65535);
    s.ed.window().change_flags = holds_text;
    push_keys(s, {key::f5, "p"}).run();
    const std::string& printed = s.host.printer.printed();
    ASSERT_EQ(printed.size(), 65536u);
    EXPECT_EQ(printed, "\r" + text.substr(0, 65534) + form_feed);
    EXPECT_FALSE(is_printing(s.ed));
}

} // namespace
} // namespace tarn
