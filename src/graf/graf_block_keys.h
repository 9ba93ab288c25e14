// The keys of the block modes: marking, copy mode and move mode read them through these
// key-code tables; keys outside a table are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/keyboard_input.h"
#include "graf/graf.h"

namespace tarn {

enum class BlockKey : uint16_t {
    Right,
    Left,
    Up,
    Down,
    Enter,
    Escape,
    Home,
    End,
    PgDn,
    PgUp,
    Space
};

namespace block_keys {
inline constexpr KeyCodeEntry entry(uint16_t key, BlockKey value) {
    return KeyCodeEntry{key, static_cast<uint16_t>(value)};
}
} // namespace block_keys

// clang-format off
inline constexpr std::array<KeyCodeEntry, 11> move_key_table = {{
    block_keys::entry(0x4D00, BlockKey::Right), block_keys::entry(0x4B00, BlockKey::Left),
    block_keys::entry(0x4800, BlockKey::Up),    block_keys::entry(0x5000, BlockKey::Down),
    block_keys::entry(0x1C0D, BlockKey::Enter), block_keys::entry(0x011B, BlockKey::Escape),
    block_keys::entry(0x4700, BlockKey::Home),  block_keys::entry(0x4F00, BlockKey::End),
    block_keys::entry(0x5100, BlockKey::PgDn),  block_keys::entry(0x4900, BlockKey::PgUp),
    block_keys::entry(0x3920, BlockKey::Space),
}};
// Marking and copy mode take the same keys without Space.
inline constexpr std::span<const KeyCodeEntry> marking_key_table =
    std::span(move_key_table).first(10);
inline constexpr std::span<const KeyCodeEntry> copy_key_table = marking_key_table;
// clang-format on

inline BlockKey read_block_key(GrafEditor& ed, std::span<const KeyCodeEntry> table) {
    return static_cast<BlockKey>(read_mode_key(ed, table));
}

} // namespace tarn
