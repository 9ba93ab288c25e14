// The PC's printer services over a device, and the terminal host's printer: the setting of
// TARN_PRINTER, a file that the bytes are appended to, and commands that take the bytes, never
// start, go away or stop reading.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "pc/pc.h"
#include "pc/printer.h"
#include "support/temp_dir.h"
#include "terminal/host_printer.h"
#include "test_host/test_host.h"

namespace pc {
namespace {

// Answers every device error the same way and counts them.
struct Answering final : CriticalErrorHandler {
    explicit Answering(CriticalAnswer answer_) : answer(answer_) {}
    CriticalAnswer device_error(uint8_t error_info, uint16_t device_attributes) override {
        ++calls;
        last_info = error_info;
        last_attributes = device_attributes;
        return answer;
    }
    CriticalAnswer answer;
    int calls = 0;
    uint8_t last_info = 0;
    uint16_t last_attributes = 0;
};

TEST(Printer, StatusBitsForEachState) {
    struct Case {
        PrinterState state;
        uint8_t status;
    };
    // A failed printer is not busy, so that the next byte meets its error.
    const Case cases[] = {
        {PrinterState::Ready, 0x90}, {PrinterState::Busy, 0x10}, {PrinterState::Failed, 0x88}};
    for (const Case& c : cases) {
        TestHost host;
        Pc pc(host);
        host.printer.set_state(c.state);
        EXPECT_EQ(pc.printer.status(), c.status) << static_cast<int>(c.state);
    }
}

TEST(Printer, OutputGoesThroughTheCriticalErrorHandler) {
    struct Case {
        CriticalAnswer answer;
        PrinterOutput output;
        const char* printed;
        int calls;
    };
    const Case cases[] = {
        {CriticalAnswer::Retry, PrinterOutput::Sent, "x", 1},
        {CriticalAnswer::Ignore, PrinterOutput::Failed, "", 1},
    };
    for (const Case& c : cases) {
        TestHost host;
        Pc pc(host);
        Answering handler(c.answer);
        pc.critical_error_handler = &handler;
        host.printer.fail_sends(1);
        EXPECT_EQ(pc.printer.output('x'), c.output);
        EXPECT_EQ(host.printer.printed(), c.printed);
        EXPECT_EQ(handler.calls, c.calls);
        EXPECT_EQ(handler.last_info & critical_not_disk, critical_not_disk); // the printer
        EXPECT_EQ(handler.last_attributes & device_character, device_character);
    }
    // A busy printer keeps the byte for later without an error.
    TestHost host;
    Pc pc(host);
    host.printer.set_state(PrinterState::Busy);
    EXPECT_EQ(pc.printer.output('x'), PrinterOutput::NotTaken);
    EXPECT_EQ(host.printer.printed(), "");
}

TEST(HostPrinter, SettingOfTarnPrinter) {
    struct Case {
        std::string_view text;
        bool pipe;
        std::vector<std::string> command;
        std::string path;
    };
    const Case cases[] = {
        {"", true, {"lp"}, ""},
        {"|lp", true, {"lp"}, ""},
        {"| lpr  -P office\t-h ", true, {"lpr", "-P", "office", "-h"}, ""},
        {"|", true, {}, ""},
        {"/dev/usb/lp0", false, {}, "/dev/usb/lp0"},
        {"printed output.txt", false, {}, "printed output.txt"}, // a name may hold blanks
        {" |lp", false, {}, " |lp"},
    };
    for (const Case& c : cases) {
        const PrinterSetting setting = parse_printer_setting(c.text);
        EXPECT_EQ(setting.pipe, c.pipe) << c.text;
        EXPECT_EQ(setting.command, c.command) << c.text;
        EXPECT_EQ(setting.path, c.path) << c.text;
    }
}

// Sends the bytes as the print step does: only while the printer is ready.
void send_all(HostPrinter& printer, std::string_view bytes) {
    for (const char c : bytes) {
        ASSERT_EQ(printer.state(), PrinterState::Ready);
        ASSERT_EQ(printer.send(static_cast<uint8_t>(c)), PrinterState::Ready);
    }
}

// After a job's last byte, as the print step does: looks until the printer is no longer at the job
// (for at most 10 seconds); the state it then has. The wait for keys would wait for busy_fd.
PrinterState finish(HostPrinter& printer) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    PrinterState state = printer.finish_job();
    while (state == PrinterState::Busy && std::chrono::steady_clock::now() < deadline) {
        if (printer.busy_fd() >= 0) {
            pollfd exited{printer.busy_fd(), printer.busy_events(), 0};
            ::poll(&exited, 1, 1000);
        }
        state = printer.finish_job();
    }
    return state;
}

// Whether the process has children that have not been collected: a test runs in a process of
// its own, so any child is a printer command.
bool has_children() {
    return ::waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD;
}

TEST(HostPrinter, AFileGetsEachJobAppended) {
    test::TempDir dir;
    dir.write("printed", "before\n");
    HostPrinter printer((dir / "printed").string());
    send_all(printer, "\rone\x0C");
    printer.end_job();
    send_all(printer, "\rtwo");
    printer.end_job();
    EXPECT_EQ(dir.read("printed"), "before\n\rone\x0C\rtwo");

    HostPrinter missing((dir / "no such directory" / "printed").string());
    EXPECT_EQ(missing.state(), PrinterState::Failed);
    EXPECT_EQ(missing.send('x'), PrinterState::Failed);
}

TEST(HostPrinter, ACommandFoundInPathGetsEachJobAsARunOfItsOwn) {
    test::TempDir dir;
    const std::string first = (dir / "first").string();
    const std::string second = (dir / "second").string();
    // The command line names the output file, so each job is known by the file it went to.
    HostPrinter one("|tee " + first);
    send_all(one, "\rfirst job\x0C");
    EXPECT_EQ(finish(one), PrinterState::Ready);
    one.end_job();
    EXPECT_EQ(dir.read("first"), "\rfirst job\x0C");

    // Two runs of the command, the second started after the first has written its job.
    HostPrinter two("|tee -a " + second);
    send_all(two, "a");
    EXPECT_EQ(finish(two), PrinterState::Ready);
    two.end_job();
    EXPECT_EQ(dir.read("second"), "a");
    send_all(two, "b");
    EXPECT_EQ(finish(two), PrinterState::Ready);
    two.end_job();
    EXPECT_EQ(dir.read("second"), "ab");
    EXPECT_FALSE(has_children());
}

// A job is printed only when its command ends well: one that ends with another status, before or
// after it read the job, or is killed, has not printed it.
TEST(HostPrinter, ACommandThatEndsBadlyHasNotPrintedTheJob) {
    for (const char* setting :
         {"|false", "|sh -c 'cat >/dev/null; exit 3'", "|sh -c 'kill -9 $$'"}) {
        HostPrinter printer(setting);
        if (printer.state() == PrinterState::Ready) {
            static_cast<void>(printer.send('x'));
        }
        EXPECT_EQ(finish(printer), PrinterState::Failed) << setting;
        printer.end_job();
        EXPECT_FALSE(has_children()) << setting;
    }
}

// A job given up while its command is still at work ends the command, and so does the end of
// the editor: nothing is left running, and nothing is waited for.
TEST(HostPrinter, AJobGivenUpEndsItsCommand) {
    {
        HostPrinter slow("|sleep 30");
        send_all(slow, "\rjob");
        EXPECT_EQ(slow.finish_job(), PrinterState::Busy);
        EXPECT_GE(slow.busy_fd(), 0); // the wait for keys ends when the command does
        slow.end_job();
        EXPECT_FALSE(has_children());
    }
    {
        HostPrinter left("|sleep 30");
        send_all(left, "\rjob");
    } // the editor ends with the job under way
    EXPECT_FALSE(has_children());
}

// Sends bytes as the print step does, for at most 10 seconds, until the printer fails; the last
// state found.
PrinterState send_until_failed(HostPrinter& printer) {
    PrinterState state = PrinterState::Ready;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (state != PrinterState::Failed && std::chrono::steady_clock::now() < deadline) {
        state = printer.state();
        if (state == PrinterState::Ready) {
            state = printer.send('x');
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return state;
}

TEST(HostPrinter, CommandsThatFail) {
    // One that cannot be started, and an empty one.
    for (const char* setting : {"|tarn-no-such-printer-command", "|"}) {
        HostPrinter printer(setting);
        EXPECT_EQ(printer.state(), PrinterState::Failed) << setting;
        EXPECT_EQ(printer.send('x'), PrinterState::Failed) << setting;
    }
    // One that ends without reading: the printer breaks, and the editor lives on (no SIGPIPE).
    HostPrinter gone("|true");
    EXPECT_EQ(send_until_failed(gone), PrinterState::Failed);
}

// A command that ends in the middle of a job is not started again behind the user's back, byte
// after byte: the printer stays in error until the error is asked about, and a retry of that byte
// starts a new run.
TEST(HostPrinter, ACommandThatEndsIsStartedAgainOnlyByARetry) {
    HostPrinter printer("|head -c 1");
    ASSERT_EQ(send_until_failed(printer), PrinterState::Failed);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(printer.state(), PrinterState::Failed) << pass;
    }
    // The send that meets the error, then its retry: a new run takes the byte.
    EXPECT_EQ(printer.send('x'), PrinterState::Failed);
    EXPECT_EQ(printer.send('x'), PrinterState::Ready);
    printer.end_job();
}

TEST(HostPrinter, ACommandThatStopsReadingMakesThePrinterBusy) {
    HostPrinter stalled("|sleep 3");
    PrinterState state = PrinterState::Ready;
    size_t sent = 0;
    for (; sent < 4 * 1024 * 1024 && state == PrinterState::Ready; ++sent) {
        state = stalled.send('x');
    }
    EXPECT_EQ(state, PrinterState::Busy); // the full pipe, never a blocked editor
    EXPECT_EQ(stalled.state(), PrinterState::Busy);
    // While busy the pipe is there to be waited for, and it cannot take a byte yet; once a wait
    // has seen it ready, or the printer is found ready, it is not waited for any more.
    ASSERT_GE(stalled.busy_fd(), 0);
    pollfd output{stalled.busy_fd(), POLLOUT, 0};
    EXPECT_EQ(::poll(&output, 1, 0), 0);
    stalled.busy_ended();
    EXPECT_EQ(stalled.busy_fd(), -1);
    EXPECT_EQ(stalled.state(), PrinterState::Busy);
    EXPECT_GE(stalled.busy_fd(), 0);
    stalled.end_job();
    EXPECT_EQ(stalled.busy_fd(), -1);
}

} // namespace
} // namespace pc
