// Colours and attributes: how a cell's attribute looks on the terminal (its pen), the SGR that
// changes the terminal's pen from one to another, and what the renderer needs to know of an
// attribute to send fewer bytes: which attributes look alike, which cells show no glyph, and
// which blanks the terminal's erase gives.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/cp437.h"
#include "pc/video_memory.h"
#include "terminal/terminal_capabilities.h"

namespace pc {

// How a cell's attribute looks on the terminal.
struct Pen {
    uint8_t foreground = 7; // CGA colour 0 to 15
    uint8_t background = 0; // CGA colour 0 to 7
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool blink = false;
    bool hidden = false; // the monochrome attributes that show nothing
    bool coloured = true;

    bool operator==(const Pen&) const = default;
};

// The pen of an attribute on a screen of that mode.
Pen pen_of(uint8_t attribute, bool monochrome_screen, const TerminalCapabilities& capabilities);

// SGR from the terminal's pen (nothing: not known) to the new one: only what changed, or a reset
// and everything when an attribute has to be turned off. Out is a std::string or a ByteCount.
template <typename Out>
void append_pen(Out& out, const std::optional<Pen>& current, const Pen& next,
                const TerminalCapabilities& capabilities);

// The monochrome adapter's looks of an attribute, as a number; on a colour screen the attribute
// itself is the number, as every attribute there has a pen of its own.
uint16_t monochrome_pen_key(uint8_t attribute);
inline uint16_t pen_key(uint8_t attribute, bool coloured) {
    return coloured ? attribute : monochrome_pen_key(attribute);
}

// No pen has it: the key of a terminal whose pen is not known.
inline constexpr uint16_t no_pen_key = 0x200;

// The key of a pen, as pen_key gives it for the pen's attributes.
inline uint16_t key_of(const Pen& pen) {
    if (pen.coloured) {
        return static_cast<uint16_t>(pen.foreground | pen.background << 4 | (pen.blink ? 0x80 : 0));
    }
    return static_cast<uint16_t>(0x100 | (pen.blink ? 0x10 : 0) | (pen.hidden ? 0x08 : 0) |
                                 (pen.reverse ? 0x04 : 0) | (pen.underline ? 0x02 : 0) |
                                 (pen.bold ? 0x01 : 0));
}

// The characters whose glyph is a blank.
inline constexpr std::array<bool, 256> blank_glyphs = [] {
    std::array<bool, 256> blank{};
    blank[' '] = blank[0x00] = blank[0xFF] = true;
    return blank;
}();

// The attributes of one screen on one terminal: the looks, pens and glyphs of its cells. (Small,
// to be kept by value where it is asked about cell by cell.)
class AttributeLooks {
  public:
    AttributeLooks(const Screen& screen, const TerminalCapabilities& capabilities)
        : m_capabilities(&capabilities),
          m_monochrome_screen(screen.monochrome()),
          m_coloured(!screen.monochrome() && capabilities.colours != ColourDepth::Monochrome) {}

    // Colours on a colour screen; else the monochrome attributes.
    bool coloured() const { return m_coloured; }
    uint16_t key(uint8_t attribute) const { return pen_key(attribute, m_coloured); }
    Pen pen(uint8_t attribute) const {
        return pen_of(attribute, m_monochrome_screen, *m_capabilities);
    }

    // Whether the cell (of a row's cells) shows no glyph: a blank, or on the monochrome adapter
    // an attribute that shows nothing.
    bool blank_cell(const uint8_t* cells, int column) const {
        return blank_glyphs[cells[column * 2]] ||
               (!m_coloured && (cells[column * 2 + 1] & 0x77) == 0);
    }
    // What a blank of the attribute shows, as a number: its background colour on a colour
    // screen; on the monochrome one its underline or reverse, or nothing (0).
    uint16_t blank_look(uint8_t attribute) const {
        return m_coloured ? (attribute >> 4) & 0x07 : pen_key(attribute, false) & 0x06;
    }
    // Whether erasing with the attribute's pen leaves what a blank of it shows.
    bool erasable(uint8_t attribute) const {
        return m_coloured ? m_capabilities->background_erase : blank_look(attribute) == 0;
    }
    // Whether the cell shows what erasing with the attribute's pen leaves.
    bool looks_erased(const uint8_t* cells, int column, uint8_t erase_attribute) const {
        return blank_cell(cells, column) &&
               blank_look(cells[column * 2 + 1]) == blank_look(erase_attribute);
    }
    // Whether the attribute shows no glyph (the monochrome attributes that show nothing).
    bool hides(uint8_t attribute) const { return !m_coloured && (attribute & 0x77) == 0; }
    // The glyph that a cell (its character, then its attribute) shows, as UTF-8.
    std::string_view glyph(const uint8_t* cell) const {
        return hides(cell[1]) ? " " : cp437_utf8(cell[0]);
    }

    // The bytes of the SGR from one pen to another.
    int pen_bytes(const std::optional<Pen>& from, const Pen& to) const;

  private:
    const TerminalCapabilities* m_capabilities;
    bool m_monochrome_screen;
    bool m_coloured;
};

} // namespace pc
