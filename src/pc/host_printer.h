// The printer of the terminal host, as the environment variable TARN_PRINTER sets it: "|command"
// pipes the bytes into a command, anything else names a file or device that the bytes are
// appended to; without a setting the bytes go to "lp". The command is split at blanks and run
// without a shell, looked up in PATH as a shell would; its output is thrown away so that it cannot
// disturb the screen. Nothing ever blocks: the printer is busy while the pipe or the device cannot
// take a byte, and the host's wait for keys also waits for it to take one again; each job is a run
// of its own of the command, which gets the end of its input when the job is over.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "pc/printer_device.h"

namespace pc {

inline constexpr std::string_view default_printer_setting = "|lp";

struct PrinterSetting {
    bool pipe = false;
    std::vector<std::string> command; // a pipe: the program and its arguments
    std::string path;                 // otherwise: the file or device
};

// The setting as written in TARN_PRINTER; an empty one is the default.
PrinterSetting parse_printer_setting(std::string_view text);
// The value of TARN_PRINTER, or the default when it is unset or empty.
std::string printer_setting_from_environment();

class HostPrinter final : public PrinterDevice {
  public:
    explicit HostPrinter(std::string_view setting);
    ~HostPrinter() override;
    HostPrinter(const HostPrinter&) = delete;
    HostPrinter& operator=(const HostPrinter&) = delete;

    PrinterState state() override;
    PrinterState send(uint8_t byte) override;
    void end_job() override;

    // While the printer was last found busy: the pipe or file to wait for, so that a wait for
    // keys also ends once the printer can take a byte again. Otherwise -1.
    int busy_fd() const;
    // A wait has seen the printer able to take a byte again: it is no longer waited for, until
    // it is found busy once more.
    void busy_ended();

  private:
    // Opens the file or starts the command; false when that cannot be done.
    bool start();
    bool start_command();
    void close_output();
    // Collects the commands that have ended.
    void reap();

    PrinterSetting m_setting;
    int m_fd = -1;                // the pipe or the file, while a job is under way
    bool m_broken = false;        // the command went away during the job and was not restarted
    bool m_busy = false;          // the last look or byte found the printer busy
    std::vector<pid_t> m_started; // commands started and not yet seen to end
};

} // namespace pc
