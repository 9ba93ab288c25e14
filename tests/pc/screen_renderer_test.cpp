/*
 * Renders screens to bytes and checks them either against the exact bytes expected or by applying
 * them to a TerminalModel and reading what it then shows. A null first argument to render_screen()
 * asks for a full redraw; otherwise it is the screen sent before, and the bytes carry the
 * difference. The TerminalState takes the terminal's cursor and pen from call to call, so a test
 * must send its screens in order through one state.
 */
#include "pc/screen_renderer.h"

#include <gtest/gtest.h>

#include <random>

#include "terminal_model.h"

using namespace pc;
using pc::test::TerminalModel;

namespace {

Screen filled(uint8_t attribute) {
    Screen screen;
    for (int offset = 0; offset < video_bytes; offset += 2) {
        screen.cells[offset] = ' ';
        screen.cells[offset + 1] = attribute;
    }
    return screen;
}

// The length comes from the view, so a 00h byte can be written too. The caller keeps the text
// within its row.
void put(Screen& screen, int row, int column, std::string_view text, uint8_t attribute) {
    for (const char c : text) {
        screen.cells[cell_offset(row, column)] = static_cast<uint8_t>(c);
        screen.cells[cell_offset(row, column) + 1] = attribute;
        ++column;
    }
}

TerminalCapabilities with_colours(ColourDepth colours) {
    TerminalCapabilities capabilities;
    capabilities.colours = colours;
    return capabilities;
}

} // namespace

TEST(ScreenRenderer, FullRedrawShowsTheGlyphsAndTheCursor) {
    Screen screen = filled(0x07);
    // The view is given its length of 9 because the 00h inside would end a plain C string. The
    // literal is split before the A, which would otherwise be read as another hex digit.
    put(screen, 0, 0,
        std::string_view("\xC9\xCD\xBB\x01\x00"
                         "A\x7F\xFF|",
                         9),
        0x07);
    screen.cursor = Cursor{3, 10, 6, 7};
    TerminalState state;
    TerminalModel model;
    model.apply(render_screen(nullptr, screen, {}, state));
    // The 19 counts UTF-8 bytes: 12 for the first four glyphs, then a blank for 00h, the A, 3 for
    // 7Fh, a blank for FFh and the bar.
    EXPECT_EQ(model.row_text(0).substr(0, 19), "╔═╗☺ A⌂ |");
    EXPECT_EQ(model.cursor_row(), 3);
    EXPECT_EQ(model.cursor_column(), 10);
    EXPECT_TRUE(model.cursor_visible());
    EXPECT_EQ(model.cursor_style(), 3); // underline
}

// One model takes a chain of updates while a new one takes a full redraw of the same screen each
// round. What an update leaves wrong stays in the first model, so a later round can show it too.
TEST(ScreenRenderer, AnUpdateLeavesWhatAFullRedrawWould) {
    std::mt19937 random(20261223);
    const uint8_t attributes[] = {0x07, 0x17, 0x30, 0x70, 0x0F, 0x1F, 0x4F, 0x9E, 0x01, 0x00};
    for (const ColourDepth depth :
         {ColourDepth::Ansi16, ColourDepth::TrueColour, ColourDepth::Monochrome}) {
        const TerminalCapabilities capabilities = with_colours(depth);
        Screen screen = filled(0x17);
        TerminalState state;
        TerminalModel updated;
        updated.apply(render_screen(nullptr, screen, capabilities, state));
        for (int round = 0; round < 60; ++round) {
            Screen next = screen;
            // Every third round, from round 0 on, makes 1500 changes, which may hit a cell twice;
            // the others make 0 to 11.
            const int changes = round % 3 == 0 ? 1500 : static_cast<int>(random() % 12);
            for (int i = 0; i < changes; ++i) {
                const size_t cell = random() % (screen_rows * screen_columns);
                next.cells[cell * 2] = static_cast<uint8_t>(random());
                next.cells[cell * 2 + 1] = attributes[random() % std::size(attributes)];
            }
            // The row is 0 to 25, and row 25, just below the screen, hides the cursor.
            next.cursor.row = static_cast<uint8_t>(random() % 26);
            next.cursor.column = static_cast<uint8_t>(random() % 80);
            next.cursor.end_line = random() % 2 ? 7 : 12;
            // On the monochrome depth the mode changes at round 31, in the middle of the chain.
            next.mode = depth == ColourDepth::Monochrome && round > 30 ? monochrome_text_mode
                                                                       : colour_text_mode;
            updated.apply(render_screen(&screen, next, capabilities, state));

            TerminalState fresh_state;
            TerminalModel fresh;
            fresh.apply(render_screen(nullptr, next, capabilities, fresh_state));
            ASSERT_TRUE(updated.shows_the_same_as(fresh)) << "round " << round;
            ASSERT_EQ(updated.cursor_visible(), fresh.cursor_visible());
            // The place and shape of a hidden cursor cannot be seen, so they may differ.
            if (fresh.cursor_visible()) {
                ASSERT_EQ(updated.cursor_row(), fresh.cursor_row());
                ASSERT_EQ(updated.cursor_column(), fresh.cursor_column());
                ASSERT_EQ(updated.cursor_style(), fresh.cursor_style());
            }
            screen = next;
        }
    }
}

TEST(ScreenRenderer, ATypedCharacterSendsTheCellTheStatusFieldAndTheCursor) {
    // The text in 17h, the status row in 30h, as the editor draws them.
    Screen screen = filled(0x17);
    put(screen, 1, 0, std::string(80, ' '), 0x30);
    put(screen, 1, 75, "5", 0x30);
    screen.cursor = Cursor{2, 4, 6, 7};
    TerminalState state;
    // The bytes are dropped; the call is made for the state, which afterwards has the cursor at
    // row 2, column 4 and the pen at 17h.
    render_screen(nullptr, screen, {}, state);

    Screen next = screen;
    put(next, 2, 4, "x", 0x17);
    put(next, 1, 75, "6", 0x30);
    next.cursor.column = 5;
    const std::string bytes = render_screen(&screen, next, {}, state);
    // The x needs neither a move nor an SGR, as cursor and pen are already right. Moves count from
    // 1: row 1, column 75 becomes 2;76. Attribute 30h is black on cyan, 30;46.
    EXPECT_EQ(bytes, "x\x1B[2;76H\x1B[30;46m6\x1B[3;6H");

    // The next key starts from the status pen: the status field first, then the cell.
    Screen after = next;
    put(after, 2, 5, "y", 0x17);
    put(after, 1, 75, "7", 0x30);
    after.cursor.column = 6;
    // Writing the y takes the terminal's cursor to column 6, where it is wanted, so no move
    // follows.
    EXPECT_EQ(render_screen(&next, after, {}, state), "\x1B[2;76H7\x1B[3;6H\x1B[37;44my");
}

TEST(ScreenRenderer, NothingChangedSendsNothing) {
    Screen screen = filled(0x17);
    TerminalState state;
    render_screen(nullptr, screen, {}, state);
    EXPECT_EQ(render_screen(&screen, screen, {}, state), "");
}

TEST(ScreenRenderer, ShortGapsOfTheSamePenAreWrittenOver) {
    Screen screen = filled(0x17);
    put(screen, 5, 0, "abcdefghij", 0x17);
    screen.cursor = Cursor{5, 0, 6, 7};
    TerminalState state;
    render_screen(nullptr, screen, {}, state);
    Screen next = screen;
    put(next, 5, 0, "A", 0x17);
    put(next, 5, 3, "D", 0x17);
    put(next, 5, 9, "J", 0x17);
    next.cursor.column = 0;
    // The two cells between A and D are written again, the five between D and J are jumped over.
    // The last move leaves out its column, which then means the first.
    EXPECT_EQ(render_screen(&screen, next, {}, state), "AbcD\x1B[6;10HJ\x1B[6H");
}

// The low four bits of the attribute are the foreground, bits 4 to 6 the background: 4Eh is 14 on
// 4, so 93;41. With bright_by_bold a bright foreground becomes bold and the plain colour, 1;37 in
// place of 97.
TEST(ScreenRenderer, ColoursOfEachDepth) {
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
        TerminalCapabilities capabilities = with_colours(c.depth);
        capabilities.bright_by_bold = c.bright_by_bold;
        TerminalState state;
        const std::string bytes = render_screen(nullptr, filled(c.attribute), capabilities, state);
        // The 4 is the length of the clear. The move after it is 4 bytes long too, so the SGR is
        // looked for at offset 4 of the rest.
        const std::string after_clear = bytes.substr(bytes.find("\x1B[2J") + 4);
        EXPECT_EQ(after_clear.substr(0, after_clear.find('H') + 1), "\x1B[1H");
        EXPECT_EQ(after_clear.substr(4, std::string_view(c.sgr).size()), c.sgr)
            << std::hex << int(c.attribute);
    }
}

TEST(ScreenRenderer, MonochromeAttributes) {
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
    EXPECT_EQ(model.pen_name(model.at(0, 0).pen), ",,,,,");
    EXPECT_EQ(model.pen_name(model.at(0, 1).pen), ",,,7,,");
    EXPECT_EQ(model.pen_name(model.at(0, 2).pen), "1,,,,,");
    EXPECT_EQ(model.pen_name(model.at(0, 3).pen), ",4,,,,");
    EXPECT_EQ(model.pen_name(model.at(0, 4).pen), ",,5,7,,");
    EXPECT_EQ(model.at(0, 5).glyph, uint32_t{' '}); // 00h shows nothing
    // No colour on a monochrome screen: every SGR holds only reset, bold, underline, blink,
    // reverse.
    for (size_t at = bytes.find("\x1B["); at != std::string::npos;
         at = bytes.find("\x1B[", at + 1)) {
        // The parameters hold none of these letters, so the first one found ends the sequence.
        // Only those ending in m are SGR.
        const size_t end = bytes.find_first_of("HJmqhl", at);
        if (bytes[end] == 'm') {
            EXPECT_EQ(bytes.substr(at + 2, end - at - 2).find_first_not_of("01457;"),
                      std::string::npos)
                << bytes.substr(at + 2, end - at - 2);
        }
    }
}

TEST(ScreenRenderer, CursorShapesAndTheHiddenCursor) {
    Screen screen = filled(0x07);
    screen.cursor = Cursor{4, 4, 11, 12};
    TerminalState state;
    render_screen(nullptr, screen, {}, state);
    Screen block = screen;
    block.cursor.start_line = 0;
    block.cursor.end_line = 12;
    // Only the shape differs, so neither a move nor a show is sent.
    EXPECT_EQ(render_screen(&screen, block, {}, state), "\x1B[1 q");
    Screen hidden = block;
    hidden.cursor.row = 25;
    EXPECT_EQ(render_screen(&block, hidden, {}, state), "\x1B[?25l");
    // The shape is sent again before the cursor is shown, but no move, as nothing was written
    // since.
    EXPECT_EQ(render_screen(&hidden, block, {}, state), "\x1B[1 q\x1B[?25h");
}
