// The macro table: ten slots of 32 bytes, slot i replayed by Shift+F(i+1), each up to 16 key words
// (low byte first) ended by the first zero word. It is kept byte for byte in TARN.MCR in the
// current directory or the user's configuration directory (core/user_files.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/critical_error_state.h"
#include "pc/pc.h"

namespace tarn {

inline constexpr size_t macro_table_bytes = 320;
inline constexpr std::string_view macro_file_name = "TARN.MCR";

struct MacroTable {
    std::array<uint8_t, macro_table_bytes> bytes{}; // all slots empty
    bool changed = false;               // a definition was started: TARN.MCR is written at Quit
    std::string place{macro_file_name}; // where TARN.MCR was read, and goes back to
};

// Reads TARN.MCR into the table and sets its place (as read_user_file gives it): 0, also when the
// file is missing or the user gave the read up at the critical-error line, or 116 for any other
// failure (the caller shows it), with the table as it was.
[[nodiscard]] uint16_t read_macros(pc::Pc& pc, CriticalErrorState& critical, MacroTable& table);
// Writes the table whole to TARN.MCR at its place. Returns 0 or the file layer's code, which the
// caller shows in the error box.
[[nodiscard]] uint16_t write_macros(pc::Pc& pc, CriticalErrorState& critical,
                                    const MacroTable& table);

} // namespace tarn
