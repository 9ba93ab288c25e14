// The PC that TARN believes it runs on: video memory and the BIOS video services, the keyboard
// buffer and the BIOS keyboard, the DOS console, DOS memory and files, the printer, the clock and
// the critical-error dispatch, all standing on one host. main() builds it on the terminal host, a
// test on the test host; the editor reaches the machine only through it.
#pragma once

#include <cstdint>

#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/critical_error.h"
#include "pc/dos_console.h"
#include "pc/dos_files.h"
#include "pc/extended_memory.h"
#include "pc/host.h"
#include "pc/keyboard_buffer.h"
#include "pc/memory_arena.h"
#include "pc/mouse_driver.h"
#include "pc/printer.h"

namespace pc {

// The DOS memory a PC of 640 KB leaves to the program (at least 512 KB, as the editor needs).
inline constexpr uint32_t default_memory_kb = 576;

struct Pc {
    // A PC with memory_kb of DOS memory and xms_kb of extended memory beyond it (none: 0).
    Pc(Host& host_, uint32_t memory_kb = default_memory_kb, uint64_t xms_kb = 0);
    Pc(const Pc&) = delete;
    Pc& operator=(const Pc&) = delete;

    // INT 21h function 2Ch.
    LocalTime time() const { return host.local_time(); }
    // INT 21h function 4Ch: ends the program with the exit status.
    [[noreturn]] void terminate(int exit_status);
    // The end from outside the program's control (Esc at a device error): the emergency copies
    // are written first, as the host's end_with_emergency_copies says.
    [[noreturn]] void end_with_emergency_copies(int exit_status);
    // A device error met by a DOS service: the installed handler's answer (DOS's own default,
    // without one, is to fail the call).
    CriticalAnswer critical_error(uint8_t error_info, uint16_t device_attributes);

    Host& host;
    BiosVideo video;
    KeyboardBuffer keyboard_buffer;
    MouseDriver mouse; // its queue beside the keyboard buffer
    BiosKeyboard keyboard;
    DosConsole console;
    MemoryArena memory;
    ExtendedMemory xms;
    CriticalErrorHandler* critical_error_handler = nullptr; // INT 24h, set by the program
    DosFiles files;
    Printer printer;
};

} // namespace pc
