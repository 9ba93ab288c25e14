// The looks of attributes: their pens in each colour depth, the SGR from one pen to another, and
// which attributes look alike or erase alike.
#include "terminal/screen_colours.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/screen_renderer.h"
#include "terminal_model.h"
#include "test_screens.h"

using namespace pc;
using pc::test::filled;
using pc::test::put;
using pc::test::TerminalModel;

namespace {

TerminalCapabilities with_colours(ColourDepth colours, bool bright_by_bold = false) {
    TerminalCapabilities capabilities;
    capabilities.colours = colours;
    capabilities.bright_by_bold = bright_by_bold;
    return capabilities;
}

// The SGR from the pen of one attribute (none: not known) to that of another.
std::string sgr(std::optional<uint8_t> from, uint8_t to, bool monochrome_screen,
                const TerminalCapabilities& capabilities) {
    std::string out;
    std::optional<Pen> current;
    if (from) {
        current = pen_of(*from, monochrome_screen, capabilities);
    }
    append_pen(out, current, pen_of(to, monochrome_screen, capabilities), capabilities);
    return out;
}

} // namespace

TEST(ScreenColours, ThePenOfEachDepth) {
    struct Case {
        ColourDepth depth;
        bool bright_by_bold;
        uint8_t attribute;
        const char* sgr;
    };
    // clang-format off
    static constexpr Case cases[] = {
        {ColourDepth::Ansi16, false, 0x17, "\x1B[0;37;44m"},
        {ColourDepth::Ansi16, false, 0x1F, "\x1B[0;97;44m"},
        {ColourDepth::Ansi16, false, 0x4E, "\x1B[0;93;41m"}, // yellow on red
        {ColourDepth::Ansi16, false, 0x9E, "\x1B[0;5;93;44m"}, // bit 7 blinks
        {ColourDepth::Ansi16, true, 0x1F, "\x1B[0;1;37;44m"},
        {ColourDepth::TrueColour, false, 0x1F, "\x1B[0;38;2;255;255;255;48;2;0;0;170m"},
        {ColourDepth::TrueColour, false, 0x06, "\x1B[0;38;2;170;85;0;48;2;0;0;0m"}, // brown
        {ColourDepth::Monochrome, false, 0x17, "\x1B[0m"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(sgr(std::nullopt, c.attribute, false, with_colours(c.depth, c.bright_by_bold)),
                  c.sgr)
            << std::hex << int(c.attribute);
    }
}

// From one pen to another only what changed is sent, unless an attribute must be turned off,
// which takes a reset and everything; pens that look alike on this terminal send nothing.
TEST(ScreenColours, TheChangeFromOnePenToAnother) {
    struct Case {
        bool monochrome_screen;
        uint8_t from;
        uint8_t to;
        const char* sgr;
    };
    // clang-format off
    static constexpr Case cases[] = {
        {false, 0x17, 0x17, ""},
        {false, 0x17, 0x1F, "\x1B[97m"},           // the foreground alone
        {false, 0x17, 0x30, "\x1B[30;46m"},
        {false, 0x17, 0x97, "\x1B[5m"},            // blink turned on
        {false, 0x97, 0x17, "\x1B[0;37;44m"},      // and off again: a reset
        {true, 0x07, 0x0F, "\x1B[1m"},             // bold on the monochrome screen
        {true, 0x0F, 0x07, "\x1B[0m"},
        {true, 0x07, 0x70, "\x1B[7m"},             // reverse
        {true, 0x07, 0x01, "\x1B[4m"},             // underline
        {true, 0x07, 0x17, ""},                    // both normal there
    };
    // clang-format on
    const TerminalCapabilities capabilities = with_colours(ColourDepth::Ansi16);
    for (const Case& c : cases) {
        EXPECT_EQ(sgr(c.from, c.to, c.monochrome_screen, capabilities), c.sgr)
            << std::hex << int(c.from) << " to " << int(c.to);
    }
}

// Which attributes share a pen, and which blanks the terminal's erase gives.
TEST(ScreenColours, AttributesThatLookAndEraseAlike) {
    struct Case {
        bool monochrome_screen;
        bool background_erase;
        uint8_t attribute;
        uint8_t same_look; // an attribute of the same pen, or the attribute itself
        bool erasable;
    };
    // clang-format off
    static constexpr Case cases[] = {
        {false, true, 0x17, 0x17, true},
        {false, false, 0x17, 0x17, false}, // the erase would give the terminal's own background
        {true, false, 0x07, 0x17, true},   // normal on the monochrome screen
        {true, false, 0x70, 0x70, false},  // a reverse blank is not what an erase leaves
        {true, false, 0x01, 0x01, false},  // nor an underlined one
        {true, false, 0x00, 0x08, true},   // the attributes that show nothing
    };
    // clang-format on
    for (const Case& c : cases) {
        Screen screen;
        screen.mode = c.monochrome_screen ? monochrome_text_mode : colour_text_mode;
        TerminalCapabilities capabilities;
        capabilities.background_erase = c.background_erase;
        const AttributeLooks looks(screen, capabilities);
        EXPECT_EQ(looks.key(c.attribute), looks.key(c.same_look)) << std::hex << int(c.attribute);
        EXPECT_EQ(looks.erasable(c.attribute), c.erasable) << std::hex << int(c.attribute);
        EXPECT_EQ(key_of(looks.pen(c.attribute)), looks.key(c.attribute));
    }
}

// The monochrome attributes on the terminal, all of them in one screen.
TEST(ScreenColours, MonochromeAttributes) {
    Screen screen = filled(0x07);
    screen.mode = monochrome_text_mode;
    put(screen, 0, 0, "N", 0x07);
    put(screen, 0, 1, "R", 0x70);
    put(screen, 0, 2, "B", 0x0F);
    put(screen, 0, 3, "U", 0x01);
    put(screen, 0, 4, "K", 0xF0);
    put(screen, 0, 5, "X", 0x00);
    TerminalState state;
    TerminalModel model;
    const std::string bytes = render_screen(nullptr, screen, {}, state);
    model.apply(bytes);
    EXPECT_EQ(model.at(0, 0).style, test::Style{});
    EXPECT_EQ(model.at(0, 1).style, (test::Style{0, 0, false, false, false, true}));
    EXPECT_EQ(model.at(0, 2).style, (test::Style{0, 0, true, false, false, false}));
    EXPECT_EQ(model.at(0, 3).style, (test::Style{0, 0, false, true, false, false}));
    EXPECT_EQ(model.at(0, 4).style, (test::Style{0, 0, false, false, true, true}));
    EXPECT_EQ(model.at(0, 5).glyph, uint32_t{' '}); // 00h shows nothing
    // No colour on a monochrome screen: every SGR holds only reset, bold, underline, blink,
    // reverse.
    for (size_t at = bytes.find("\x1B["); at != std::string::npos;
         at = bytes.find("\x1B[", at + 1)) {
        size_t end = at + 2;
        while (!(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) {
            ++end; // to the control's final byte
        }
        if (bytes[end] == 'm') {
            EXPECT_EQ(bytes.substr(at + 2, end - at - 2).find_first_not_of("01457;"),
                      std::string::npos)
                << bytes.substr(at + 2, end - at - 2);
        }
    }
}
