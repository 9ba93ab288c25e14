// Character attributes of the text screen that have a meaning of their own: the monochrome codes
// in which every screen record of the editor is written (a colour display draws them through the
// attribute table), and the blink bit.
#pragma once

#include <cstdint>

namespace pc::attribute {

inline constexpr uint8_t normal = 0x07;    // light grey on black: normal text
inline constexpr uint8_t reverse = 0x70;   // black on light grey: bars, selections
inline constexpr uint8_t bright = 0x0F;    // white on black: highlighted text
inline constexpr uint8_t underline = 0x01; // underlined on a monochrome display
inline constexpr uint8_t blink = 0x80;     // bit 7: the character blinks

} // namespace pc::attribute
