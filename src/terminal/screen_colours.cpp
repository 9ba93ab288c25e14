/*
 * Turns a PC attribute byte into a pen, and the step from one pen to another into SGR bytes.
 * pen_of splits the byte into colours or monochrome looks, append_pen compares two pens and writes
 * the difference, and append_colour picks the colour codes for it. monochrome_pen_key takes a
 * shorter way from attribute to number and must agree with key_of applied to pen_of's result.
 * Nothing here keeps state: the caller records the new pen after append_pen.
 */
#include "terminal/screen_colours.h"

#include <string>

#include "terminal/control_bytes.h"

namespace pc {

namespace {

struct Rgb {
    uint8_t red, green, blue;
};

// clang-format off
// The CGA palette, in CGA order.
constexpr std::array<Rgb, 16> cga_palette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA}, // black blue green cyan
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA}, // red magenta brown grey
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF}, // the bright ones
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// clang-format on

// CGA colour order (blue, green, cyan, red...) to ANSI order (red, green, yellow, blue...).
constexpr std::array<uint8_t, 8> cga_to_ansi = {0, 4, 2, 6, 1, 5, 3, 7};

// The colour indexes the palette unmasked in true colour, so it must be below 16. Foreground 6
// there gives 38;2;170;85;0.
template <typename Out>
void append_colour(Out& out, bool& first, bool foreground, uint8_t colour,
                   const TerminalCapabilities& capabilities) {
    if (capabilities.colours == ColourDepth::TrueColour) {
        const Rgb& rgb = cga_palette[colour];
        append_parameter(out, first, foreground ? 38 : 48);
        append_parameter(out, first, 2);
        append_parameter(out, first, rgb.red);
        append_parameter(out, first, rgb.green);
        append_parameter(out, first, rgb.blue);
        return;
    }
    // The low three bits pick the hue: bright red, 12, gives 4 and then ANSI 1, so 91, or 31 where
    // bold makes it bright.
    const int ansi = cga_to_ansi[colour & 7];
    // Backgrounds stay within 0 to 7, as the attribute's top bit is blink, so they need no bright
    // codes.
    if (!foreground) {
        append_parameter(out, first, 40 + ansi);
    } else if (colour >= 8 && !capabilities.bright_by_bold) {
        append_parameter(out, first, 90 + ansi);
    } else {
        append_parameter(out, first, 30 + ansi);
    }
}

} // namespace

// Attribute 70h gives 0x104 and F0h gives 0x114. Bit 0x100 keeps these keys apart from colour
// attributes, which end at 0xFF.
uint16_t monochrome_pen_key(uint8_t attribute) {
    const uint8_t foreground = attribute & 0x07;
    const uint8_t background = (attribute >> 4) & 0x07;
    const uint16_t blink = (attribute & 0x80) != 0 ? 0x10 : 0;
    // Intensity is left out, so 00h and 08h share key 0x108, just as pen_of clears bold for them.
    if (foreground == 0 && background == 0) {
        return 0x100 | blink | 0x08; // hidden
    }
    const uint16_t bold = (attribute & 0x08) != 0 ? 0x01 : 0;
    if (foreground == 0) {
        return 0x100 | blink | bold | 0x04; // reverse
    }
    if (foreground == 1 && background == 0) {
        return 0x100 | blink | bold | 0x02; // underline
    }
    return 0x100 | blink | bold;
}

Pen pen_of(uint8_t attribute, bool monochrome_screen, const TerminalCapabilities& capabilities) {
    Pen pen;
    const uint8_t foreground = attribute & 0x07;
    const uint8_t background = (attribute >> 4) & 0x07;
    pen.blink = (attribute & 0x80) != 0;
    if (!monochrome_screen && capabilities.colours != ColourDepth::Monochrome) {
        pen.foreground = attribute & 0x0F;
        pen.background = background;
        // Bold here only carries brightness, so it follows from the foreground and key_of can
        // leave it out for coloured pens.
        pen.bold = capabilities.colours == ColourDepth::Ansi16 && capabilities.bright_by_bold &&
                   pen.foreground >= 8;
        return pen;
    }
    // The monochrome adapter: bit 3 is intensity, 70h reverse, 01h underline, 00h nothing.
    pen.coloured = false;
    // One fixed foreground lets attributes that look alike, such as 07h and 17h, give equal pens.
    pen.foreground = 7;
    pen.bold = (attribute & 0x08) != 0;
    if (foreground == 0 && background == 0) {
        pen.hidden = true;
        pen.bold = false;
    } else if (foreground == 0) {
        pen.reverse = true;
    } else if (foreground == 1 && background == 0) {
        pen.underline = true;
    }
    return pen;
}

template <typename Out>
void append_pen(Out& out, const std::optional<Pen>& current, const Pen& next,
                const TerminalCapabilities& capabilities) {
    if (current && *current == next) {
        return;
    }
    // Turning a look off takes SGR 0, which also drops the colours and other looks, so all that
    // the new pen has is sent again. An unknown pen also resets, and that keeps the colour tests
    // below from reading an empty current.
    const bool reset = !current || current->coloured != next.coloured ||
                       (current->bold && !next.bold) || (current->underline && !next.underline) ||
                       (current->reverse && !next.reverse) || (current->blink && !next.blink);
    const size_t start = out.size();
    out += "\x1B[";
    bool first = true;
    if (reset) {
        append_parameter(out, first, 0);
    }
    const auto turned_on = [&](bool now, bool before) { return now && (reset || !before); };
    if (turned_on(next.bold, current && current->bold)) {
        append_parameter(out, first, 1);
    }
    if (turned_on(next.underline, current && current->underline)) {
        append_parameter(out, first, 4);
    }
    if (turned_on(next.blink, current && current->blink)) {
        append_parameter(out, first, 5);
    }
    if (turned_on(next.reverse, current && current->reverse)) {
        append_parameter(out, first, 7);
    }
    if (next.coloured) {
        if (reset || current->foreground != next.foreground) {
            append_colour(out, first, true, next.foreground, capabilities);
        }
        if (reset || current->background != next.background) {
            append_colour(out, first, false, next.background, capabilities);
        }
    }
    // Still true when no parameter was written, as from 07h to 00h in monochrome, where only
    // hidden differs. An empty ESC[m would act as a reset, so the opening bytes are taken back.
    if (first) {
        out.resize(start); // the pens differ only in what this terminal does not show
    } else {
        out += 'm';
    }
}

// The template's body is in this source file, so another output type needs its own instantiation
// here.
template void append_pen(std::string&, const std::optional<Pen>&, const Pen&,
                         const TerminalCapabilities&);
template void append_pen(ByteCount&, const std::optional<Pen>&, const Pen&,
                         const TerminalCapabilities&);

// Runs the real writer on a counter, so the cost compared when choosing a cursor route matches
// what append_pen would send.
int AttributeLooks::pen_bytes(const std::optional<Pen>& from, const Pen& to) const {
    ByteCount count;
    append_pen(count, from, to, *m_capabilities);
    return static_cast<int>(count.bytes);
}

} // namespace pc
