#include "terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <random>

#include "terminal_model.h"
#include "test_screens.h"

using namespace pc;
using pc::test::filled;
using pc::test::put;
using pc::test::TerminalModel;

namespace {

// The text in 17h and the status row in 30h, as the editor draws them, with the status row's
// column field.
Screen text_and_status_row(std::string_view column_field, Cursor cursor) {
    Screen screen = filled(0x17);
    put(screen, 1, 0, std::string(80, ' '), 0x30);
    put(screen, 1, 75, column_field, 0x30);
    screen.cursor = cursor;
    return screen;
}

TerminalCapabilities with_colours(ColourDepth colours) {
    TerminalCapabilities capabilities;
    capabilities.colours = colours;
    return capabilities;
}

} // namespace

TEST(ScreenRenderer, FullRedrawShowsTheGlyphsAndTheCursor) {
    Screen screen = filled(0x07);
    put(screen, 0, 0,
        std::string_view("\xC9\xCD\xBB\x01\x00"
                         "A\x7F\xFF|",
                         9),
        0x07);
    screen.cursor = Cursor{3, 10, 6, 7};
    TerminalState state;
    TerminalModel model;
    model.apply(render_screen(nullptr, screen, {}, state));
    EXPECT_EQ(model.row_text(0).substr(0, 19), "╔═╗☺ A⌂ |");
    EXPECT_EQ(model.cursor_row(), 3);
    EXPECT_EQ(model.cursor_column(), 10);
    EXPECT_TRUE(model.cursor_visible());
    EXPECT_EQ(model.cursor_style(), 3); // underline
}

// Whether the model shows every cell of the screen that the terminal holds as it must look, the
// rest of the terminal blank in its own colours, and the cursor where the screen has it.
testing::AssertionResult shows_video_memory(const TerminalModel& model, const Screen& screen,
                                            const TerminalCapabilities& capabilities) {
    for (int row = 0; row < capabilities.rows; ++row) {
        for (int column = 0; column < capabilities.columns; ++column) {
            const bool on_screen = row < screen.rows() && column < screen.columns();
            const test::Look expected =
                on_screen ? test::expected_cell_look(screen, row, column, capabilities)
                          : test::Look{};
            if (!(model.look(row, column) == expected)) {
                const test::Look shown = model.look(row, column);
                return testing::AssertionFailure()
                       << "cell " << row << "," << column << ": shows " << std::hex << shown.glyph
                       << "+" << shown.mark << ", expected " << expected.glyph << "+"
                       << expected.mark << " (Unicode plane "
                       << static_cast<uint32_t>(screen.unicode_at(row, column)) << ")";
            }
        }
    }
    const bool cursor_shown = screen.cursor_visible() && screen.cursor.row < capabilities.rows &&
                              screen.cursor.column < capabilities.columns;
    if (model.cursor_visible() != cursor_shown) {
        return testing::AssertionFailure() << "cursor visibility";
    }
    if (cursor_shown && (model.cursor_row() != screen.cursor.row ||
                         model.cursor_column() != screen.cursor.column)) {
        return testing::AssertionFailure()
               << "cursor at " << model.cursor_row() << "," << model.cursor_column();
    }
    return testing::AssertionSuccess();
}

// Random updates of a few cells, of blank tails and of whole screens, with the rows that changed
// named to the renderer, on terminals with and without the background erase, as large as the
// screen, larger (the rest blank) and smaller (the screen's top left shown): every cell looks as
// video memory says.
TEST(ScreenRenderer, UpdatesLeaveTheCellsOfVideoMemory) {
    std::mt19937 random(20261223);
    const uint8_t attributes[] = {0x07, 0x17, 0x30, 0x70, 0x0F, 0x1F, 0x4F, 0x9E, 0x01, 0x00};
    struct Sizes {
        ScreenSize screen;
        ScreenSize terminal;
    };
    const Sizes sizes[] = {
        {{25, 80}, {25, 80}},   {{25, 80}, {25, 100}},  {{40, 120}, {40, 120}},
        {{40, 131}, {30, 100}}, {{30, 100}, {40, 121}},
    };
    for (const ColourDepth depth :
         {ColourDepth::Ansi16, ColourDepth::TrueColour, ColourDepth::Monochrome}) {
        for (const Sizes& size : sizes) {
            for (const int terminal_kind : {0, 1, 2, 3}) {
                // With and without the background erase, and with the terminal's own scrolls:
                // a scroll region alone, or with SU, SD, SL and SR and the cursor that stays in
                // the last column.
                const bool background_erase = terminal_kind != 1;
                const int columns = size.terminal.columns;
                TerminalCapabilities capabilities = with_colours(depth);
                capabilities.rows = size.terminal.rows;
                capabilities.columns = columns;
                capabilities.background_erase = background_erase;
                capabilities.scroll_region = terminal_kind >= 1;
                capabilities.scroll_up_down = terminal_kind == 3;
                capabilities.scroll_sideways = terminal_kind == 3;
                capabilities.last_column_stays = terminal_kind == 3;
                Screen screen = filled(0x17, size.screen);
                TerminalState state;
                TerminalModel model(size.terminal.rows, columns, background_erase);
                model.apply(render_screen(nullptr, screen, capabilities, state));
                for (int round = 0; round < 80; ++round) {
                    Screen next = screen;
                    RowSet rows;
                    for (int row = 0; row < screen.rows(); ++row) {
                        if (random() % 2 == 0) {
                            rows |= RowSet::single(row);
                        }
                    }
                    const int changes = round % 5 == 0 ? 1500 : static_cast<int>(random() % 12);
                    for (int i = 0; i < changes; ++i) {
                        const size_t cell =
                            random() % static_cast<size_t>(screen.rows() * screen.columns());
                        next.cells[cell * 2] = random() % 3 ? static_cast<uint8_t>(random()) : ' ';
                        next.cells[cell * 2 + 1] = attributes[random() % std::size(attributes)];
                        rows |= RowSet::single(static_cast<int>(cell) / screen.columns());
                    }
                    if (round % 4 == 2) {
                        // A page of indented lines, some with a word in another attribute of
                        // the same or another background: rows erased whole, blank runs moved
                        // over, pens changed within a row.
                        for (int row = 2; row < screen.rows(); ++row) {
                            put(next, row, 0, std::string(static_cast<size_t>(next.columns()), ' '),
                                0x17);
                            int column = static_cast<int>(random() % 5) * 4;
                            while (column < next.columns() - 10 && random() % 6 != 0) {
                                const int length = 1 + static_cast<int>(random() % 9);
                                const uint8_t attribute = random() % 5   ? 0x17
                                                          : random() % 2 ? 0x1F
                                                                         : 0x70;
                                put(next, row, column,
                                    std::string(static_cast<size_t>(length),
                                                static_cast<char>('a' + random() % 26)),
                                    attribute);
                                column += length + 1 +
                                          static_cast<int>(random() % 3 == 0 ? random() % 9 : 0);
                            }
                        }
                        rows |= RowSet::between(2, screen.rows() - 1);
                    }
                    if (round % 4 == 3) {
                        // Rows moved up or down as a whole within a band, or sideways, as a
                        // window scrolls, with rows of their own brought in.
                        const int top = static_cast<int>(random() % 6);
                        const int bottom = next.rows() - 1 - static_cast<int>(random() % 3);
                        const int lines = 1 + static_cast<int>(random() % 4);
                        const int shift = random() % 2 ? lines : -lines;
                        const Screen before = next;
                        for (int row = top; row <= bottom; ++row) {
                            const int from = row + shift;
                            const bool vertical = round % 8 == 3;
                            for (int column = 0; column < next.columns(); ++column) {
                                const int source_row = vertical ? from : row;
                                const int source_column = vertical ? column : column + shift * 5;
                                const size_t at = next.offset(row, column);
                                if (source_row >= top && source_row <= bottom &&
                                    source_column >= 0 && source_column < next.columns()) {
                                    const size_t source = before.offset(source_row, source_column);
                                    next.cells[at] = before.cells[source];
                                    next.cells[at + 1] = before.cells[source + 1];
                                } else {
                                    next.cells[at] = static_cast<uint8_t>('a' + random() % 26);
                                    next.cells[at + 1] = random() % 4 ? 0x17 : 0x30;
                                }
                            }
                        }
                        rows |= RowSet::between(top, bottom);
                    }
                    if (round % 5 == 3) {
                        // Characters of the Unicode plane, a wide one mostly with its second
                        // half, written over each other and over other cells.
                        static constexpr char32_t characters[] = {U'€',      U'中', U'🙂',
                                                                  U'\u0301', U'β',  right_half};
                        next.unicode.resize(next.cells.size() / 2);
                        for (int i = static_cast<int>(random() % 24); i > 0; --i) {
                            const int row = static_cast<int>(random() % next.rows());
                            const int column = static_cast<int>(random() % next.columns());
                            const char32_t c = characters[random() % std::size(characters)];
                            const uint8_t attribute = attributes[random() % std::size(attributes)];
                            put(next, row, column, "?", attribute);
                            next.unicode[static_cast<size_t>(row * next.columns() + column)] = c;
                            if (character_cells(c) == 2 && column + 1 < next.columns() &&
                                random() % 4 != 0) {
                                put(next, row, column + 1, "?", attribute);
                                next.unicode[static_cast<size_t>(row * next.columns() + column +
                                                                 1)] = right_half;
                            }
                            rows |= RowSet::single(row);
                        }
                    }
                    if (round % 3 == 1) {
                        const int row = static_cast<int>(random() % 25);
                        const uint8_t attribute = attributes[random() % std::size(attributes)];
                        for (int column = static_cast<int>(random() % next.columns());
                             column < next.columns(); ++column) {
                            put(next, row, column, " ", attribute);
                        }
                        rows |= RowSet::single(row);
                    }
                    next.cursor.row = static_cast<uint8_t>(random() % (next.rows() + 1));
                    next.cursor.column = static_cast<uint16_t>(random() % next.columns());
                    next.cursor.end_line = random() % 2 ? 7 : 12;
                    next.mode = depth == ColourDepth::Monochrome && round > 40
                                    ? monochrome_text_mode
                                    : colour_text_mode;
                    model.apply(render_screen(&screen, next, capabilities, state, rows));
                    ASSERT_TRUE(shows_video_memory(model, next, capabilities))
                        << "round " << round << ", terminal " << terminal_kind << ", colours "
                        << static_cast<int>(depth) << ", " << next.columns() << " x " << next.rows()
                        << " on " << columns << " x " << capabilities.rows;
                    screen = next;
                }
            }
        }
    }
}

TEST(ScreenRenderer, OnlyTheRowsNamedAreLookedAt) {
    Screen screen = filled(0x17);
    TerminalState state;
    render_screen(nullptr, screen, {}, state);
    Screen next = screen;
    put(next, 3, 0, "a", 0x17);
    put(next, 4, 0, "b", 0x17);
    EXPECT_EQ(render_screen(&screen, next, {}, state, RowSet::single(4)), "\x1B[5Hb\x1B[H");
}

TEST(ScreenRenderer, ATypedCharacterSendsTheCellTheStatusFieldAndTheCursor) {
    Screen screen = text_and_status_row("5", Cursor{2, 4, 6, 7});
    TerminalState state;
    render_screen(nullptr, screen, {}, state);

    // Each key: the cell, the status field and the cursor. The status field is a place the
    // updates come back to: from the second time on the terminal saves it with its pen, and
    // from the third on two bytes bring the terminal back there.
    const char* const expected[] = {
        "x\x1B[2;76H\x1B[30;46m6\n\x1B[6G",
        "\x1B[2;76H\x1B"
        "77\n\x1B[6G\x1B[37;44my",
        "z\x1B"
        "88\n\x1B[8G",
        "\x1B"
        "89\n\x1B[8G\x1B[37;44mw",
    };
    const char typed[] = "xyzw";
    for (int key = 0; key < 4; ++key) {
        Screen next = screen;
        put(next, 2, 4 + key, std::string(1, typed[key]), 0x17);
        put(next, 1, 75, std::string(1, static_cast<char>('6' + key)), 0x30);
        next.cursor.column = static_cast<uint8_t>(5 + key);
        EXPECT_EQ(render_screen(&screen, next, {}, state), expected[key]) << "key " << key;
        screen = next;
    }
}

TEST(ScreenRenderer, NothingChangedSendsNothing) {
    Screen screen = filled(0x17);
    TerminalState state;
    render_screen(nullptr, screen, {}, state);
    EXPECT_EQ(render_screen(&screen, screen, {}, state), "");
    Screen next = screen;
    put(next, 0, 0, "x", 0x17);
    EXPECT_EQ(render_screen(&screen, next, {}, state, RowSet{}), "") << "no row named";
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
    EXPECT_EQ(render_screen(&screen, next, {}, state), "AbcD\x1B[5CJ\r");
}

// A blank tail of a coloured attribute is erased to the end of the line where the terminal is
// as wide as the screen, erased cell by cell where it is wider, and written as blanks where the
// terminal's erase would not give it its colour.
TEST(ScreenRenderer, ABlankTailIsErased) {
    struct Case {
        int columns;
        bool background_erase;
        std::string bytes;
    };
    const Case cases[] = {
        {80, true, "ab\x1B[K\r"},
        {100, true, "ab\x1B[78X\r"},
        {80, false, "ab" + std::string(78, ' ') + "\x1B[7H"},
    };
    for (const Case& c : cases) {
        Screen screen = filled(0x17);
        put(screen, 6, 0, std::string(80, 'x'), 0x17);
        screen.cursor = Cursor{6, 0, 6, 7};
        TerminalCapabilities capabilities;
        capabilities.columns = c.columns;
        capabilities.background_erase = c.background_erase;
        TerminalState state;
        render_screen(nullptr, screen, capabilities, state);
        Screen next = screen;
        put(next, 6, 0, "ab" + std::string(78, ' '), 0x17);
        EXPECT_EQ(render_screen(&screen, next, capabilities, state), c.bytes) << c.columns;
    }
}

// The shorter forms of an update, each on a few rows: the bytes, and the cells they leave on the
// model terminal, which must be those of video memory.
TEST(ScreenRenderer, ShortFormsOfAnUpdate) {
    struct Text {
        int row;
        int column;
        std::string text;
        uint8_t attribute = 0x17;
    };
    struct Case {
        const char* what;
        int columns;
        bool background_erase;
        std::vector<Text> before;
        std::vector<Text> after;
        Cursor cursor;
        std::string bytes;
    };
    const std::vector<Text> line = {{5, 0, "    if (next_entry >= index) {"}}; // 30 columns
    const std::vector<Text> indented_deeper = {{5, 0, std::string(30, ' ')}, {5, 12, "x = 1;"}};
    const Case cases[] = {
        {"a line indented deeper: the row erased whole, its indentation moved over", 80, true, line,
         indented_deeper, Cursor{5, 0, 6, 7}, "\x1B[12C\x1B[2Kx = 1;\r"},
        {"the same on a wider terminal, erased by ECH over the screen's row alone", 100, true, line,
         indented_deeper, Cursor{5, 0, 6, 7}, "\x1B[80X\x1B[12Cx = 1;\r"},
        {"without the background erase the blanks are written", 80, false, line, indented_deeper,
         Cursor{5, 0, 6, 7}, std::string(12, ' ') + "x = 1;" + std::string(12, ' ') + "\r"},
        {"a row emptied below the cursor: EL 2 in the cursor's column",
         80,
         true,
         line,
         {{5, 0, std::string(30, ' ')}},
         Cursor{4, 10, 6, 7},
         "\n\x1B[2K\x1B[A"},
        {"a tail of blanks in attributes of one background, erased as one",
         80,
         true,
         {{6, 0, std::string(80, 'x')}},
         {{6, 2, std::string(39, ' ')}, {6, 41, std::string(39, ' '), 0x1F}, {6, 0, "ab"}},
         Cursor{6, 0, 6, 7},
         "ab\x1B[K\r"},
        {"one line feed and a cell written again reach the next row's change",
         80,
         true,
         {{5, 0, "abcdef"}, {6, 0, "ghijkl"}},
         {{5, 1, "B"}, {6, 3, "J"}},
         Cursor{5, 0, 6, 7},
         "aB\niJ\x1B[6H"},
        {"a short move back is made with backspaces",
         80,
         true,
         {{5, 0, "abcdef"}},
         {{5, 5, "F"}, {5, 2, "C"}},
         Cursor{5, 3, 6, 7},
         "\bCdeF\b\b\b"},
    };
    for (const Case& c : cases) {
        TerminalCapabilities capabilities;
        capabilities.columns = c.columns;
        capabilities.background_erase = c.background_erase;
        Screen screen = filled(0x17);
        for (const Text& text : c.before) {
            put(screen, text.row, text.column, text.text, text.attribute);
        }
        screen.cursor = c.cursor;
        TerminalState state;
        TerminalModel model(25, c.columns, c.background_erase);
        model.apply(render_screen(nullptr, screen, capabilities, state));
        Screen next = screen;
        for (const Text& text : c.after) {
            put(next, text.row, text.column, text.text, text.attribute);
        }
        const std::string bytes = render_screen(&screen, next, capabilities, state);
        EXPECT_EQ(bytes, c.bytes) << c.what;
        model.apply(bytes);
        EXPECT_TRUE(shows_video_memory(model, next, capabilities)) << c.what;
    }
}

// A status field that the updates keep coming back to is saved with its pen (DECSC) the second
// time they jump there; a change beside it is then reached by restoring it and a short move.
TEST(ScreenRenderer, ThePlaceBesideTheSavedCursor) {
    Screen screen = text_and_status_row("17", Cursor{2, 20, 6, 7});
    TerminalCapabilities capabilities;
    capabilities.colours = ColourDepth::TrueColour;
    TerminalState state;
    TerminalModel model(25, 80, false);
    model.apply(render_screen(nullptr, screen, capabilities, state));
    const char* const fields[] = {"18", "19", "20", "21"};
    const char* const expected[] = {
        "\x1B[2;77H\x1B[38;2;0;0;0;48;2;0;170;170m8\n\x1B[57D", // a jump
        "\x1B[2;77H\x1B"
        "79\n\x1B[57D", // the same jump: saved
        "\x1B"
        "8\b20\n\x1B[57D", // both digits: restored and one back
        "\x1B"
        "81\n\x1B[57D", // the units again: restored
    };
    for (int update = 0; update < 4; ++update) {
        Screen next = screen;
        put(next, 1, 75, fields[update], 0x30);
        const std::string bytes = render_screen(&screen, next, capabilities, state);
        EXPECT_EQ(bytes, expected[update]) << update;
        model.apply(bytes);
        EXPECT_TRUE(shows_video_memory(model, next, capabilities)) << update;
        screen = next;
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
    EXPECT_EQ(render_screen(&screen, block, {}, state), "\x1B[1 q");
    Screen hidden = block;
    hidden.cursor.row = 25;
    EXPECT_EQ(render_screen(&block, hidden, {}, state), "\x1B[?25l");
    EXPECT_EQ(render_screen(&hidden, block, {}, state), "\x1B[1 q\x1B[?25h");
}

// A window of numbered lines of text in 17h on rows 2 to 23 from the line `first` on, between a
// status row and a row of keys in 30h.
Screen page_of_lines(int first) {
    Screen screen = filled(0x17);
    put(screen, 0, 0, std::string(80, ' '), 0x30);
    put(screen, 24, 0, std::string(80, ' '), 0x30);
    put(screen, 24, 3, "F1 Help", 0x30);
    for (int row = 2; row < 24; ++row) {
        const int line = first + row - 2;
        put(screen, row, (line % 3) * 4,
            "line " + std::to_string(line) + " of the text, " + std::string(line % 7, 'w'), 0x17);
    }
    screen.cursor = Cursor{23, 0, 6, 7};
    return screen;
}

// A window of long numbered lines on rows 2 to 23, shown from the column `offset` on.
Screen page_from_column(int offset) {
    Screen screen = page_of_lines(0);
    for (int row = 2; row < 24; ++row) {
        std::string line;
        for (int word = 0; static_cast<int>(line.size()) < 150; ++word) {
            line += std::to_string(row * 7 + word * 3) + (word % 3 ? " beta " : " alpha ");
        }
        line.resize(150);
        put(screen, row, 0, std::string(80, ' '), 0x17);
        put(screen, row, 0, line.substr(static_cast<size_t>(offset), 80), 0x17);
    }
    return screen;
}

// Rows that moved up or down as a whole, or sideways, are moved by the terminal itself where its
// profile says it can, and only the rows or columns brought in are drawn: by SU and SD in a
// scroll region, by line feeds and reverse index where the terminal lacks SU (the Linux console),
// by SL and SR in a scroll region about the window's rows. Where its erase does not give a
// coloured row its colour, a row brought in is drawn whole and nothing is moved sideways; where
// it has no scroll region, or no SL and SR, the rows are drawn as before.
TEST(ScreenRenderer, RowsMovedAsAWholeAreScrolledByTheTerminal) {
    enum Scrolls { none, by_feeds, up_down, sideways };
    struct Case {
        const char* what;
        Screen (*page)(int); // the page from a line, or from a column
        int from;
        int to;
        Scrolls scrolls;
        bool background_erase;
        std::string scroll; // the bytes the update starts with: the pen of what is brought in
        size_t most_bytes;
    };
    const Case cases[] = {
        {"one line up", page_of_lines, 10, 11, up_down, true, "\x1B[37;44m\x1B[3;24r\x1B[S\x1B[r",
         70},
        {"one line down", page_of_lines, 10, 9, up_down, true, "\x1B[37;44m\x1B[3;24r\x1B[T\x1B[r",
         70},
        {"three lines up", page_of_lines, 10, 13, up_down, true,
         "\x1B[37;44m\x1B[3;24r\x1B[3S\x1B[r", 160},
        {"by a line feed", page_of_lines, 10, 11, by_feeds, true,
         "\x1B[37;44m\x1B[3;24r\x1B[24H\n\x1B[r", 75},
        {"by reverse index", page_of_lines, 10, 9, by_feeds, true,
         "\x1B[37;44m\x1B[3;24r\x1B[3H\x1B"
         "M\x1B[r",
         75},
        {"a line up without the background erase", page_of_lines, 10, 11, up_down, false,
         "\x1B[3;24r\x1B[S\x1B[r", 140},
        {"no scroll region", page_of_lines, 10, 11, none, true, "", 2000},
        {"one column left", page_from_column, 10, 11, sideways, true,
         "\x1B[37;44m\x1B[3;24r\x1B[ @\x1B[r", 120},
        {"one column right", page_from_column, 10, 9, sideways, true,
         "\x1B[37;44m\x1B[3;24r\x1B[ A\x1B[r", 70},
        {"eight columns left", page_from_column, 10, 18, sideways, true,
         "\x1B[37;44m\x1B[3;24r\x1B[8 @\x1B[r", 340},
        {"no SL and SR", page_from_column, 10, 11, up_down, true, "", 2000},
        {"sideways without the background erase", page_from_column, 10, 11, sideways, false, "",
         4000},
    };
    for (const Case& c : cases) {
        TerminalCapabilities capabilities;
        capabilities.background_erase = c.background_erase;
        capabilities.scroll_region = c.scrolls != none;
        capabilities.scroll_up_down = c.scrolls >= up_down;
        capabilities.scroll_sideways = c.scrolls == sideways;
        capabilities.last_column_stays = c.scrolls == sideways;
        const Screen screen = c.page(c.from);
        TerminalState state;
        TerminalModel model(25, 80, c.background_erase);
        model.apply(render_screen(nullptr, screen, capabilities, state));
        const Screen next = c.page(c.to);
        const std::string bytes = render_screen(&screen, next, capabilities, state);
        model.apply(bytes);
        EXPECT_TRUE(shows_video_memory(model, next, capabilities)) << c.what;
        EXPECT_EQ(bytes.substr(0, c.scroll.size()), c.scroll) << c.what;
        if (c.scroll.empty()) {
            EXPECT_EQ(bytes.find('r'), std::string::npos) << c.what;
        }
        EXPECT_LE(bytes.size(), c.most_bytes) << c.what << ": " << bytes.size();
    }
}

// A line deleted in a window that reaches the terminal's last row: the rows below it move up by
// DL, with no scroll region set, and a line added moves them down by IL; a page turned is erased
// by DL whole.
TEST(ScreenRenderer, RowsDownToTheLastAreMovedByDeleteAndInsertLine) {
    Screen screen = filled(0x17);
    for (int row = 0; row < 25; ++row) {
        put(screen, row, 0, "row " + std::to_string(row) + std::string(row % 5, '*'), 0x17);
    }
    Screen deleted = screen;
    for (int row = 6; row < 25; ++row) {
        put(deleted, row, 0, std::string(80, ' '), 0x17);
        if (row < 24) {
            put(deleted, row, 0, "row " + std::to_string(row + 1) + std::string((row + 1) % 5, '*'),
                0x17);
        }
    }
    TerminalCapabilities capabilities;
    capabilities.background_erase = true;
    capabilities.scroll_region = true;
    capabilities.scroll_up_down = true;
    TerminalState state;
    TerminalModel model;
    model.apply(render_screen(nullptr, screen, capabilities, state));
    const std::string bytes = render_screen(&screen, deleted, capabilities, state);
    EXPECT_EQ(bytes.substr(0, 7), "\x1B[7H\x1B[M");
    model.apply(bytes);
    EXPECT_TRUE(shows_video_memory(model, deleted, capabilities));
    const std::string back = render_screen(&deleted, screen, capabilities, state);
    EXPECT_EQ(back.substr(0, 7), "\x1B[7H\x1B[L");
    model.apply(back);
    EXPECT_TRUE(shows_video_memory(model, screen, capabilities));
    // A page turned, each of its rows shorter than the one it replaces: all of them are erased
    // at once by DL and drawn line after line, with no erase of their tails.
    Screen page = filled(0x17);
    for (int row = 0; row < 25; ++row) {
        put(page, row, 0, std::string(60, static_cast<char>('a' + row % 26)), 0x17);
    }
    model.apply(render_screen(&screen, page, capabilities, state));
    Screen turned = filled(0x17);
    for (int row = 0; row < 25; ++row) {
        put(turned, row, 2 - row % 3,
            std::string(static_cast<size_t>(10 + row), static_cast<char>('A' + row % 26)), 0x17);
    }
    const std::string turn = render_screen(&page, turned, capabilities, state);
    EXPECT_EQ(turn.substr(0, 8), "\x1B[H\x1B[25M");
    EXPECT_EQ(turn.find("\x1B[K"), std::string::npos);
    model.apply(turn);
    EXPECT_TRUE(shows_video_memory(model, turned, capabilities));
}
