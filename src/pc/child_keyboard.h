// The keyboard of a program started from the editor. On a PC the program reads the BIOS keyboard
// buffer that the editor reads, so the keyboard hook sees its keys as well: here every key typed
// while the program runs is stored in that buffer as the keyboard interrupt would store it, the
// hook does with it what it does with any key, and the program gets what the hook left there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/keyboard_buffer.h"

namespace pc {

class ChildKeyboard {
  public:
    explicit ChildKeyboard(KeyboardBuffer& buffer) : m_buffer(buffer) {}

    // Whether a hook is chained in; without one every key reaches the program as it was typed.
    bool hooked() const { return m_buffer.hook() != nullptr; }

    // The keys that wait in the buffer (typed, or put there by the hook, before the program
    // started), which the program reads first, oldest first.
    std::vector<uint16_t> take_waiting();

    // A key typed while the program runs: nothing when it stays as typed, otherwise the keys
    // that take its place (none when the hook took it away).
    std::optional<std::vector<uint16_t>> type(uint16_t key_word);

  private:
    KeyboardBuffer& m_buffer;
};

} // namespace pc
