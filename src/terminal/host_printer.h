// The printer of the terminal host, as the environment variable TARN_PRINTER sets it: "|command"
// pipes the bytes into a command, anything else names a file or device that the bytes are
// appended to; without a setting the bytes go to "lp". The command is split at blanks and run
// without a shell, looked up in PATH as a shell would; its output is thrown away so that it cannot
// disturb the screen. Nothing ever blocks: the printer is busy while the pipe or the device cannot
// take a byte, and the host's wait for keys also waits for it to take one again; each job is a run
// of its own of the command, which gets the end of its input when the job's last byte is sent. The
// job is printed when the command has ended with status 0; one that ends with another status or
// is killed has not printed it. A job given up, and the end of the editor, end a command still at
// work (SIGTERM to its process group): no printer command outlives the editor.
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
    PrinterState finish_job() override;
    void end_job() override;

    // While the printer was last found busy: the pipe or file to wait for, so that a wait for
    // keys also ends once the printer can take a byte again (or, after a job's last byte, once
    // its command has ended). Otherwise -1. busy_events are the poll events to wait for.
    int busy_fd() const;
    short busy_events() const;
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
    // Ends every command still running and collects it.
    void stop_commands();
    void close_exit_fd();

    PrinterSetting m_setting;
    int m_fd = -1;                // the pipe or the file, while a job is under way
    bool m_broken = false;        // the command went away during the job and was not restarted
    bool m_busy = false;          // the last look or byte found the printer busy
    std::vector<pid_t> m_started; // commands started and not yet seen to end
    pid_t m_job_command = -1;     // the command of the job under way, until its status is seen
    int m_exit_fd = -1;           // readable once the job's command has ended (a pidfd)
};

} // namespace pc
