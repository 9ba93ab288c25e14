// A paste: text that the user pasted into the terminal, handed to the program whole instead of as
// typed keys. The PC holds it in the form of a DOS text (code page 437 bytes, lines ended by CR
// LF), whatever line ends and characters the terminal sent, and beside that as UTF-8 where code
// page 437 could not hold it; the keyboard offers it between the
// keys typed before and after it (see BiosKeyboard).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// The most bytes of one paste that a host keeps; the rest of a longer paste is left out. No text
// segment holds even a third of it.
inline constexpr size_t paste_bytes_max = size_t{256} * 1024;

struct Paste {
    // Code page 437 bytes; each line end is CR LF, and no other CR, no LF and no NUL is in it.
    std::string text;
    // The paste was longer than paste_bytes_max: the text holds only its start.
    bool cut = false;
    // Broken UTF-8, or a character whose glyph is a line end's, was left out; the host gave one
    // warning beep for the whole paste.
    bool left_out = false;
    // When text left out characters that code page 437 lacks: the whole paste as UTF-8, with the
    // same line ends, for a reader that takes any character (one that takes text instead gives
    // the warning beep). Empty otherwise.
    std::string utf8;
};

// The paste of the bytes a terminal sent between the brackets of a paste: UTF-8 (or, when utf8 is
// false, Latin-1) with CR LF, LF or lone CR line ends. Each of those line ends becomes CR LF; a
// character whose byte would be a line end (the glyphs of 0Ah and 0Dh) is left out, and one that
// has no code page 437 glyph is left out of text (not of utf8); NUL is dropped; every other byte
// is kept as it is, tabs included.
Paste paste_from_terminal(std::string_view bytes, bool utf8 = true);

// The key words that type the first line of a paste (up to its first line end) for a program that
// reads it as keys: ASCII characters through their keys on a US keyboard, a tab as a blank, 7Fh
// and the characters from 80h up as Alt-numpad characters (scan code 0); the other control
// characters, which would act as Esc, Enter or Backspace, are left out.
std::vector<uint16_t> first_line_keys(const Paste& paste);

} // namespace pc
