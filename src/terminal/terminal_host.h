// The terminal host: the PC's screen and keyboard on a real terminal. The screen is drawn in the
// alternate screen once the program has set a video mode, at the terminal's top left, only the
// cells that changed, found in the rows the program wrote, and only when the program is about to
// wait (on a terminal smaller than 80 x 25, the request to enlarge it, while the keys typed wait);
// the display's size is the terminal's, followed through every resize; keys are decoded from
// whatever the terminal sends; the terminal is given back as it was found on every way out.
// A wait for nothing but a key sleeps in read() itself; a wait that also watches a busy printer,
// the console's lock keys or the end of an escape sequence sleeps in poll(). Either way an idle
// program uses no CPU.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "pc/host.h"
#include "terminal/host_printer.h"
#include "terminal/key_decoder.h"
#include "terminal/screen_renderer.h"
#include "terminal/size_request.h"
#include "terminal/terminal_mode.h"
#include "terminal/terminal_modes.h"
#include "terminal/terminal_profile.h"

namespace pc {

class TerminalHost : public Host {
  public:
    TerminalHost(int input_fd, int output_fd);
    // The same with the environment given rather than read.
    TerminalHost(int input_fd, int output_fd, const TerminalEnvironment& environment);
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    // Gives the terminal back in the state it was found in (normal screen, the settings as
    // found); resume() takes it again and draws it anew.
    void suspend();
    void resume();

    // The program runs on a pseudo-terminal of its own, relayed to this one (see ProgramRelay);
    // what it never read of the keys typed for it is read next by the PC.
    bool run_program(const ProgramStart& start, KeyboardBuffer& keyboard) override;

    const TerminalProfile& profile() const { return m_profile; }
    // The display offers at most this size, whatever the terminal's (none: the terminal's).
    void limit_screen_size(ScreenSize largest);

    // Host
    uint8_t initial_video_mode() const override;
    void take_display() override;
    // The terminal's size when it last was at least 80 x 25, within the limit.
    ScreenSize screen_size() const override { return m_display_size; }
    void present(const Screen& screen, const RowSet& changed_rows) override;
    std::optional<uint16_t> next_key(int timeout_ms) override;
    // A mouse report is stamped with the time it is taken at. Held, as the keys are, while the
    // terminal is too small.
    std::optional<UserInput> take_input() override;
    uint8_t lock_flags() const override;
    LocalTime local_time() const override;
    void beep() override;
    void console_write(std::string_view bytes) override;
    [[noreturn]] void terminate(int exit_status) override;
    // The end from outside: no program is left running, the emergency copies are written, then
    // the terminal is given back and standard error names each copy; a text that could be kept
    // nowhere makes the exit status 1.
    [[noreturn]] void end_with_emergency_copies(int exit_status) override;
    PrinterDevice& printer_device() override { return m_printer; }

  private:
    using Clock = std::chrono::steady_clock;

    void write_out(std::string_view bytes);
    // The end that a signal asked for: as end_with_emergency_copies, then the signal ends the
    // process.
    [[noreturn]] void end_by_signal(int signal_number);
    [[noreturn]] void end_after_saving(int exit_status, int signal_number);
    // Names each copy, and each text that could be kept nowhere, on standard error.
    static void tell_standard_error(const std::vector<EmergencyCopy>& copies) noexcept;
    // After a program ran: the terminal as it was before.
    void take_terminal_back();
    // The text of the PC's screen from its top row to the cursor, as plain lines.
    std::string screen_text_to_cursor() const;
    // Reads what the terminal sent. Sleeping in the read itself (until_woken), a signal or the
    // wait's time ends it with nothing read: then false.
    bool read_input(bool until_woken);
    void handle_wakes();
    void update_size();
    // Whether keys wait in the decoder: the screen is shown, on a terminal too small for it.
    bool keys_held() const;
    void redraw();
    // Copies the rows of the program's screen that it changed into the host's copy.
    void take_rows(const Screen& screen);
    // The terminal's answers to the questions about its modes, among the bytes read.
    void take_answers();
    // Before the terminal is given back: reads for a moment what it has still to answer.
    void wait_for_answers();

    int m_input_fd;
    int m_output_fd;
    TerminalProfile m_profile;
    TerminalMode m_mode;
    DecoderOptions m_decoder_options;
    KeyDecoder m_decoder;
    bool m_display_taken = false;
    bool m_suspended = false;
    bool m_input_closed = false;
    bool m_console_keyboard = false;      // a Linux virtual console, whose lock LEDs can be read
    mutable uint8_t m_reported_locks = 0; // what lock_flags() last told the program
    // The local time of the second local_time() last looked at, as it is asked for on every
    // pass of the main loop and changes once a second.
    mutable time_t m_local_second = -1;
    mutable LocalTime m_local_time{};
    ScreenSize m_size_limit = largest_screen;
    ScreenSize m_display_size = standard_screen;
    bool m_display_resized = false; // a wait with a timeout ends for it
    bool m_redraw_due = false;      // the terminal was resized or continued: the screen is drawn
    Screen m_shown;                 // the screen the program last presented, as the host keeps it
    bool m_have_shown = false;      // whether the program presented a screen yet
    RowSet m_untaken_rows;          // rows the program changed that m_shown lacks, while presenting
    bool m_terminal_shows = false;  // the terminal shows m_shown; otherwise it is redrawn whole
    TerminalState m_state;
    FoundModes m_found;   // how the terminal's modes stood when TARN took it
    std::string m_output; // the bytes of one update, kept for its memory
    Clock::time_point m_last_input = Clock::now();
    HostPrinter m_printer{printer_setting_from_environment()}; // as TARN_PRINTER sets it
};

} // namespace pc
