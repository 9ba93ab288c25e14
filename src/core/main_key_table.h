// The main key table: the extended keys of the editor and their commands, looked up by scan code
// in the order stored; the first match wins.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tarn {

struct Editor;

using Command = void (*)(Editor&);

struct KeyCommand {
    uint8_t scan;
    Command command;
};

inline constexpr int main_key_count = 38;
extern const std::array<KeyCommand, main_key_count> main_key_table;

// The command of a scan code, or nothing for a key the table does not hold.
Command find_main_key(uint8_t scan);

} // namespace tarn
