// What the PC needs from the machine it really runs on. The terminal host and the test host
// implement it; nothing above the PC layer knows which of the two is there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/emergency_copy_writer.h"
#include "pc/printer_device.h"
#include "pc/program_output.h"
#include "pc/user_input.h"
#include "pc/video_memory.h"

namespace pc {

class KeyboardBuffer;

// The time of day as DOS reports it (INT 21h function 2Ch).
struct LocalTime {
    uint8_t hours = 0;      // 0 to 23
    uint8_t minutes = 0;    // 0 to 59
    uint8_t seconds = 0;    // 0 to 59
    uint8_t hundredths = 0; // 0 to 99
};

// Lock keys as far as the host can tell; bits as in the BIOS shift-flags byte (bit 6 Caps Lock,
// bit 5 Num Lock). Keys the host cannot see stay 0.
inline constexpr uint8_t shift_caps_lock = 0x40;
inline constexpr uint8_t shift_num_lock = 0x20;

// The DOS file services, as the host's fault hook sees them.
enum class FileOperation : uint8_t {
    Open,   // opening an existing file
    Create, // making a new file (or the new version of an existing one)
    Read,
    Write,
    Seek,
    Close,     // closing, which puts a created file in place after flushing it
    Search,    // find first and find next
    DiskSpace, // the free space of a drive
};
inline constexpr int file_operation_count = 8;

// What the host makes the next file operation meet.
enum class FileFault : uint8_t {
    None,
    DeviceError,        // the device fails, as a drive without a disk does
    ShortTransfer,      // a write stops half-way as on a full disk; a read gets half the bytes
    DeviceErrorPartWay, // a read or write moves half the bytes, then the device fails
};

// A program to run (DOS load and execute), and what becomes of what it writes.
struct ProgramStart {
    std::string path;                   // a host path
    std::vector<std::string> arguments; // after the program's name
    std::string directory;              // the host directory it runs in
    std::string_view closing_message;   // shown once it has ended, before a key is awaited
    ProgramOutput* output = nullptr;    // when there is one, given every byte the program writes
};

class Host {
  public:
    virtual ~Host() = default;

    // The video mode that INT 10h function 0Fh reports before TARN sets one: 7 on a monochrome
    // display, 3 on a colour one.
    virtual uint8_t initial_video_mode() const = 0;

    // The program has set a video mode: from now on the screen is the PC's and the host shows it.
    virtual void take_display() = 0;

    // The rows and columns the display shows now: a text mode of this size (within a text mode's
    // bounds) fills it. A host that cannot tell has the standard screen.
    virtual ScreenSize screen_size() const { return standard_screen; }

    // Shows the screen as it stands. Called before every wait for input; changed_rows are the rows
    // written since the last call, and every other row is as it was then, so that a host sends
    // only what changed and finds it without looking at the rest.
    virtual void present(const Screen& screen, const RowSet& changed_rows) = 0;

    // Waits at most timeout_ms milliseconds (a negative value: as long as it takes) for the next
    // key word the user types (scan code high, character low) and returns it, or nothing when the
    // time ran out. A timeout of 0 only looks. A wait with a timeout also ends, with nothing,
    // once a printer that was found busy can take a byte again, and once the display's size
    // (screen_size()) has changed. Any wait ends at once, with nothing, while the next thing the
    // user gave is a paste or a report of the mouse: take_input() hands it over.
    virtual std::optional<uint16_t> next_key(int timeout_ms) = 0;

    // What stands next in the user's input when it is no key: a paste or a report of the mouse,
    // taken away; nothing when a key (or nothing at all) comes first. Characters a paste left out
    // have been answered with the warning sound, once for the whole paste. A host that leaves the
    // mouse to the terminal has no reports of it.
    virtual std::optional<UserInput> take_input() { return std::nullopt; }

    // The lock-key bits of the BIOS shift flags (shift_caps_lock, shift_num_lock) as last seen.
    virtual uint8_t lock_flags() const = 0;

    virtual LocalTime local_time() const = 0;

    // The warning sound.
    virtual void beep() = 0;

    // Text written through DOS console output before the display was taken (code page 437 bytes).
    virtual void console_write(std::string_view bytes) = 0;

    // Ends the program at once with the given exit status, giving the terminal back first
    // (DOS function 4Ch, or the end answer to a critical error). It does not return.
    [[noreturn]] virtual void terminate(int exit_status) = 0;

    // What writes the program's emergency copies when it is ended from outside (none at the
    // start).
    void set_emergency_copy_writer(EmergencyCopyWriter* writer) {
        m_emergency_copy_writer = writer;
    }
    // Ends the program from outside its own control (Esc at a device error; a host also comes
    // here by itself for a signal or a terminal that went away): the emergency copies are
    // written, then the program ends as terminate() ends it, and the user is told what became of
    // each.
    [[noreturn]] virtual void end_with_emergency_copies(int exit_status);

    // Runs a program to its end (DOS load and execute) in its directory. The program gets the
    // terminal in its normal mode, and the keys typed while it runs are stored in `keyboard` on
    // their way to it, so that its hook sees them as the editor's own. What it writes goes to the
    // terminal as it comes, and to the start's output as well, which is told of the end before
    // anything else happens. When the program has ended, a non-empty closing message is shown to
    // the user, and a key is awaited, before the host takes the terminal back and shows the PC's
    // screen again. False when the program could not be started (nothing was handed over then).
    virtual bool run_program(const ProgramStart& start, KeyboardBuffer& keyboard) {
        static_cast<void>(start);
        static_cast<void>(keyboard);
        return false;
    }

    // The environment that programs started by the editor get, as NAME=value strings.
    virtual std::vector<std::string> environment() const;
    // The value of one variable of that environment, or nothing when it is not set.
    virtual std::optional<std::string> environment_value(std::string_view name) const;

    // Asked by the DOS file services before each operation they do on the host's files: a host
    // may make it fail as a broken device would. The real machine's own failures need no hook.
    virtual FileFault file_fault(FileOperation operation) {
        static_cast<void>(operation);
        return FileFault::None;
    }

    // The printer that the PC's printer services reach; a host without one has none that works.
    virtual PrinterDevice& printer_device() { return no_printer(); }

  protected:
    // The emergency copies, written once (nothing without a writer, and nothing the second time).
    // Never throws.
    std::vector<EmergencyCopy> write_emergency_copies() noexcept;

  private:
    EmergencyCopyWriter* m_emergency_copy_writer = nullptr;
};

} // namespace pc
