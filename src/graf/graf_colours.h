// Graf's colours: the stepping rules of an attribute's foreground and background, the colour
// chooser (Alt+F10) that sets the current colour, and clearing the canvas (Ctrl+F5).
#pragma once

#include <array>
#include <cstdint>

#include "core/keyboard_input.h"
#include "graf/graf.h"

namespace tarn {

struct GrafEditor;

enum class ColourHalf : uint8_t { Foreground, Background };

inline constexpr uint8_t blink_bit = 0x80;

// One step brighter or darker in one half of the attribute; the other half and the blink bit never
// change, at the limits nothing does, and Down never makes 00h out of 01h or 10h.
uint8_t colour_up(uint8_t attribute, ColourHalf half);
uint8_t colour_down(uint8_t attribute, ColourHalf half);

// The keys of the colour chooser and of the block colours.
enum class ColourKey : uint16_t { Up, Down, Enter, Escape, Tab, Space };
// clang-format off
inline constexpr std::array<KeyCodeEntry, 6> colour_key_table = {{
    {0x4800, static_cast<uint16_t>(ColourKey::Up)},
    {0x5000, static_cast<uint16_t>(ColourKey::Down)},
    {0x1C0D, static_cast<uint16_t>(ColourKey::Enter)},
    {0x011B, static_cast<uint16_t>(ColourKey::Escape)},
    {0x0F09, static_cast<uint16_t>(ColourKey::Tab)},
    {0x3920, static_cast<uint16_t>(ColourKey::Space)},
}};
// clang-format on

inline ColourKey read_colour_key(GrafEditor& ed) {
    return static_cast<ColourKey>(read_mode_key(ed, colour_key_table));
}
constexpr ColourHalf other_half(ColourHalf half) {
    return half == ColourHalf::Foreground ? ColourHalf::Background : ColourHalf::Foreground;
}

// Alt+F10: Enter takes the candidate colour, Esc keeps the current one.
void colour_chooser(GrafEditor& ed);
// Ctrl+F5: the whole screen becomes the marked block; Enter blanks every cell in the current
// colour and puts the cursor at the top left.
void clear_canvas(GrafEditor& ed);

} // namespace tarn
