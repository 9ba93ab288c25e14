// The bytes that DOS direct console input gives for the keys the widgets read: the characters of
// Enter, Esc, Backspace and Tab, and the scan codes that follow a byte 0 for the arrow keys.
#pragma once

#include <cstdint>

namespace tarn::key_byte {

inline constexpr uint8_t extended = 0x00; // the next byte is a scan code
inline constexpr uint8_t backspace = 0x08;
inline constexpr uint8_t tab = 0x09;
inline constexpr uint8_t enter = 0x0D;
inline constexpr uint8_t escape = 0x1B;

inline constexpr uint8_t up_scan = 0x48;
inline constexpr uint8_t left_scan = 0x4B;
inline constexpr uint8_t right_scan = 0x4D;
inline constexpr uint8_t down_scan = 0x50;

} // namespace tarn::key_byte
