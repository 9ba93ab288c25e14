// The headless host: keys, pastes and mouse reports come from a script, the clock is fixed and
// moved by the test, the lock keys are set by the test, and the screen, the beeps, the console
// output and the printed bytes are there to be read. When the program waits for a key the script
// does not hold, the host throws ScriptEnded, which ends the scenario at that wait with the screen
// as it stands.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host.h"
#include "pc/user_input.h"

namespace pc {

// Thrown by the test host when the program waits for a key and the script is used up.
struct ScriptEnded {};
// Thrown by the test host when the program ends itself through terminate().
struct ProgramEnded {
    int exit_status = 0;
};

// The captured printer: the bytes it took, the jobs it was given, and a state the test sets.
class CapturedPrinter final : public PrinterDevice {
  public:
    // From now on the printer is in this state (Ready at the start).
    void set_state(PrinterState state) { m_state = state; }
    // The next count sends fail, whatever the state.
    void fail_sends(int count) { m_failing_sends = count; }
    // The next count jobs are still being printed when their last byte is sent, for busy_count
    // looks each, and then fail as a command that ends with an error.
    void fail_finishes(int count, int busy_count = 0) {
        m_failing_finishes = count;
        m_busy_finishes = busy_count;
    }
    const std::string& printed() const { return m_printed; }
    int jobs_ended() const { return m_jobs_ended; }

    PrinterState state() override { return m_state; }
    PrinterState send(uint8_t byte) override;
    PrinterState finish_job() override;
    void end_job() override { ++m_jobs_ended; }

  private:
    PrinterState m_state = PrinterState::Ready;
    int m_failing_sends = 0;
    int m_failing_finishes = 0;
    int m_busy_finishes = 0;
    std::string m_printed;
    int m_jobs_ended = 0;
};

class TestHost : public Host {
  public:
    explicit TestHost(uint8_t video_mode = colour_text_mode);

    // The script.
    void push_key(uint16_t key_word) { m_script.push_back({UserInput::of_key(key_word), {}}); }
    // Each character as the key a US keyboard gives for it.
    void type(std::string_view text);
    // A character that no key word holds, as a terminal sends it whole.
    void push_character(char32_t character) {
        m_script.push_back({UserInput::of_character(character), {}});
    }
    // A paste of the bytes a terminal sends between the brackets of a paste (UTF-8, with CR LF,
    // LF or CR line ends), after the keys scripted so far.
    void push_paste(std::string_view bytes) {
        m_script.push_back({UserInput::of_paste(paste_from_terminal(bytes)), {}});
    }
    // A report of the mouse, after_ms after the one scripted before it (its time is set so).
    void push_mouse(MouseReport report, uint32_t after_ms = 1000) {
        m_mouse_time_ms += after_ms;
        report.time_ms = m_mouse_time_ms;
        m_script.push_back({UserInput::of_mouse(report), {}});
    }
    // The display takes this size at this point of the script: the next wait with a timeout ends
    // for it (as soon as it is reached), a wait for a key goes on to the next key.
    void push_resize(ScreenSize size) { m_script.push_back(ScriptStep{{}, size}); }
    // The display's size from now on (the standard screen at the start).
    void set_screen_size(ScreenSize size) { m_screen_size = size; }
    // The keys, pastes, mouse reports and resizes of the script not yet taken.
    size_t keys_left() const { return m_script.size(); }

    void set_time(LocalTime time) { m_time = time; }
    void set_lock_flags(uint8_t flags) { m_lock_flags = flags; }

    // Programs the editor started (the DOS service has found them to be programs): each call's
    // path, arguments and directory, and the keys the program read. A program runs "to its end"
    // at once, reading the keys that wait in the BIOS buffer and then those of
    // type_in_program(), each stored in the buffer on its way so that the keyboard hook sees it,
    // and writing what write_in_program() gave.
    struct ProgramRun {
        std::string path;
        std::vector<std::string> arguments;
        std::string directory;
        std::string closing_message;
        std::vector<uint16_t> keys_read;
    };
    // The keys the user types while the next program runs.
    void type_in_program(std::vector<uint16_t> keys) { m_typed_in_program = std::move(keys); }
    // What the next program writes to its terminal, in pieces as the host would relay them.
    void write_in_program(std::vector<std::string> pieces) {
        m_written_in_program = std::move(pieces);
    }
    // The display takes this size while the next program runs.
    void resize_in_program(ScreenSize size) { m_resize_in_program = size; }
    const std::vector<ProgramRun>& programs_run() const { return m_programs_run; }
    void set_environment(std::vector<std::string> strings) { m_environment = std::move(strings); }

    // The next count file operations of that kind meet the fault (each retry is an operation),
    // after the first `after` of them have gone through.
    void fail_file_operations(int count, FileOperation operation,
                              FileFault fault = FileFault::DeviceError, int after = 0);

    CapturedPrinter printer;

    // What the program did.
    int beeps() const { return m_beeps; }
    const std::string& console_output() const { return m_console; }
    bool display_taken() const { return m_display_taken; }
    int presents() const { return m_presents; }
    // The rows the last present named as changed.
    RowSet presented_rows() const { return m_presented_rows; }
    // The screen of the last present.
    const Screen* presented_screen() const { return m_presented_screen; }
    // The number of waits for input that found the script empty and ended a scenario.
    int script_ends() const { return m_script_ends; }
    // The timeout of the last wait for input.
    int last_wait_ms() const { return m_last_wait_ms; }

    // Host
    uint8_t initial_video_mode() const override { return m_video_mode; }
    void take_display() override { m_display_taken = true; }
    ScreenSize screen_size() const override { return m_screen_size; }
    void present(const Screen& screen, const RowSet& changed_rows) override {
        ++m_presents;
        m_presented_rows = changed_rows;
        m_presented_screen = &screen;
    }
    std::optional<uint16_t> next_key(int timeout_ms) override;
    std::optional<UserInput> take_input() override;
    uint8_t lock_flags() const override { return m_lock_flags; }
    LocalTime local_time() const override { return m_time; }
    void beep() override { ++m_beeps; }
    void console_write(std::string_view bytes) override { m_console += bytes; }
    [[noreturn]] void terminate(int exit_status) override;
    [[noreturn]] void end_with_emergency_copies(int exit_status) override;
    // The emergency copies written when the program was ended from outside.
    const std::vector<EmergencyCopy>& emergency_copies() const { return m_emergency_copies; }
    bool run_program(const ProgramStart& start, KeyboardBuffer& keyboard) override;
    std::vector<std::string> environment() const override { return m_environment; }
    std::optional<std::string> environment_value(std::string_view name) const override;
    FileFault file_fault(FileOperation operation) override;
    PrinterDevice& printer_device() override { return printer; }

  private:
    std::vector<ProgramRun> m_programs_run;
    std::vector<uint16_t> m_typed_in_program;
    std::vector<std::string> m_written_in_program;
    std::optional<ScreenSize> m_resize_in_program;
    std::vector<std::string> m_environment = {"PATH=/usr/bin:/bin", "SHELL=/bin/sh"};
    uint8_t m_video_mode;
    struct ScriptStep {
        UserInput input;
        std::optional<ScreenSize> resize; // a resize rather than an input
    };
    std::deque<ScriptStep> m_script;
    uint32_t m_mouse_time_ms = 0; // the time of the mouse report scripted last
    ScreenSize m_screen_size = standard_screen;
    bool m_resize_unseen = false; // no wait with a timeout has ended for the last resize
    LocalTime m_time{12, 0, 0, 0};
    uint8_t m_lock_flags = 0;
    int m_beeps = 0;
    std::string m_console;
    bool m_display_taken = false;
    int m_presents = 0;
    RowSet m_presented_rows;
    const Screen* m_presented_screen = nullptr;
    int m_script_ends = 0;
    std::vector<EmergencyCopy> m_emergency_copies;
    int m_last_wait_ms = 0;
    struct PlannedFault {
        int count = 0;
        FileFault fault = FileFault::None;
        int after = 0; // operations that go through before the faults begin
    };
    std::array<PlannedFault, file_operation_count> m_faults{}; // by FileOperation
};

} // namespace pc
