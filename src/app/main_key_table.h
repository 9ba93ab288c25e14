// The main key table: the extended keys of the editor and their commands, looked up by scan code
// in the order stored; the first match wins.
#pragma once

#include <cstdint>

namespace tarn {

struct Editor;

using Command = void (*)(Editor&);

struct KeyCommand {
    uint8_t scan;    // the scan code of the extended key
    Command command; // its command, which takes no arguments beyond the editor
};

// The editor's own 38 keys, and after them the extended keys beyond the PC's own, which no key
// of the editor's own uses: go to line, find next, the previous and the next message, colours for
// code.
inline constexpr int main_key_count = 45;

// The command of a scan code, or nothing for a key the table does not hold.
Command find_main_key(uint8_t scan);

} // namespace tarn
