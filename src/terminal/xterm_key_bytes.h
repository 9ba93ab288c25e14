// The bytes an xterm sends for a BIOS key word: the key decoder's reading turned round, with which
// the keys a macro replays are written to a program that runs on a pseudo-terminal.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// The xterm's bytes in its normal cursor and keypad modes: characters as themselves (code page 437
// bytes of 80h and up as UTF-8, or as Latin-1 where the terminal takes no UTF-8), the cursor,
// editing and function keys as CSI and SS3 sequences with the modifiers as a parameter, Alt as an
// ESC before the key. erase_byte is what Backspace sends. Empty for a word that no key gives
// (Ctrl+Break, a character outside Latin-1 on a Latin-1 terminal).
std::string xterm_key_bytes(uint16_t word, uint8_t erase_byte = 0x7F, bool utf8 = true);

} // namespace pc
