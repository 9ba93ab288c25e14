// Graf, the designer of text-mode pictures: it owns the whole screen from the Edit menu's "Graf"
// until Esc, reading keys through its key table and typing every other key into the canvas.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/keyboard_input.h"

namespace tarn {

struct GrafEditor;

// The Edit menu's "Graf": returns when the user leaves Graf with Esc, with the editor's screen
// drawn anew.
void start_graf(GrafEditor& ed);

using GrafCommand = void (*)(GrafEditor&);

// A key of Graf's key table: the full BIOS key word (scan code and ASCII code must both match)
// and its command.
struct GrafKey {
    uint16_t key = 0;
    GrafCommand command = nullptr;
};

inline constexpr size_t graf_key_count = 32;
extern const std::array<GrafKey, graf_key_count> graf_keys;
// The same table as a key-code table whose values are the entries' places in graf_keys.
extern const std::array<KeyCodeEntry, graf_key_count> graf_key_codes;

// The modes of Graf (marking, copying, moving, colouring) read keys until one of their table's
// comes and act on its value; other keys are ignored.
uint16_t read_mode_key(GrafEditor& ed, std::span<const KeyCodeEntry> table);

} // namespace tarn
