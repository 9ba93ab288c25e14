// The picture assertion on a screen filled by hand: what it accepts, what it reports, and the
// pictures it refuses as malformed.
#include "screen_picture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "pc/cp437.h"

namespace tarn::testing {
namespace {

using pc::operator""_cp437;

// Row 3 from column 10: a frame corner, "Find:" in reverse and a cell of 00h; the cursor at
// row 3, column 12.
pc::Screen sample_screen() {
    // Every cell is set to a blank in 07h first, so the tests do not rest on what a new Screen
    // holds.
    pc::Screen screen;
    for (int row = 0; row < pc::standard_screen.rows; ++row) {
        for (int column = 0; column < pc::standard_screen.columns; ++column) {
            // A cell is two bytes, the character and then its attribute.
            screen.cells[screen.offset(row, column)] = ' ';
            screen.cells[screen.offset(row, column) + 1] = 0x07;
        }
    }
    // The text is already in code page bytes, one for each cell, so the index counts columns: the
    // corner is at 10, '═' at 11 and 'F' at 12.
    constexpr std::string_view text = "╒═Find:"_cp437;
    for (size_t i = 0; i < text.size(); ++i) {
        screen.cells[screen.offset(3, 10 + static_cast<int>(i))] = static_cast<uint8_t>(text[i]);
        // Columns 10 and 11 get 0Fh and 12 to 16 get 70h; column 17 keeps 07h. In the letters of
        // the legend below that is "bbrrrrrn".
        screen.cells[screen.offset(3, 10 + static_cast<int>(i)) + 1] = i < 2 ? 0x0F : 0x70;
    }
    screen.cells[screen.offset(4, 10)] = 0x00;
    screen.cursor.row = 3;
    screen.cursor.column = 12;
    return screen;
}

// Covers the three attributes that sample_screen uses, so no cell of it is shown as '?'.
const std::vector<Shade> legend = {{'n', 0x07}, {'b', 0x0F}, {'r', 0x70}};

TEST(ScreenPicture, AcceptsTheCellsTheAttributesAndTheCursor) {
    const pc::Screen screen = sample_screen();
    // The first row draws nine characters before its '|' but has eight cells, as the '^' takes
    // none. It stands after two cells, which puts the cursor at column 12.
    EXPECT_SCREEN(screen, {.row = 3,
                           .column = 10,
                           .rows = R"(
                               ╒═^Find: |
                               ␀       |
                               )",
                           .attributes = R"(
                               bbrrrrrn|
                               nnnnnnnn|
                               )",
                           .legend = legend});
    // The cursor given apart: the caret is a cell like any other.
    EXPECT_SCREEN(screen, {.row = 3, .column = 12, .rows = "Find|", .cursor = {{3, 12}}});
    // A caret just before the '|' is the column right of the region.
    EXPECT_SCREEN(screen, {.row = 3, .column = 10, .rows = "╒═^|"});
    // Without a mark and without a place, the cursor is not checked.
    EXPECT_SCREEN(screen, {.row = 0, .column = 78, .rows = R"(
        |
        |
        )"});
    // Column 7 is not the column of hidden_cursor, which shows that only the row counts.
    pc::Screen hidden = screen;
    hidden.cursor.row = 25;
    hidden.cursor.column = 7;
    EXPECT_SCREEN(hidden, {.row = 3, .column = 10, .rows = "╒═|", .cursor = hidden_cursor});
}

TEST(ScreenPicture, TextsForPicturesMadeByTheTest) {
    EXPECT_EQ(picture_text("╔x"_cp437), "╔x");
    // The length is given because the literal starts with a zero byte, where a view made from the
    // pointer alone would end.
    EXPECT_EQ(picture_text(std::string_view("\0\x7F\xFF", 3)), "␀⌂\u00A0");
    EXPECT_EQ(repeated_rows(2, "ab|"), "\nab|\nab|\n");
}

TEST(ScreenPicture, AFailureShowsTheScreenBesideThePicture) {
    const pc::Screen screen = sample_screen();
    // The macro wants exactly one failure, not fatal, whose message contains the given text, so a
    // piece of the report is enough.
    EXPECT_NONFATAL_FAILURE(EXPECT_SCREEN(screen, {.row = 3, .column = 10, .rows = "╔═Find:|"}),
                            "  ╒═Find:|  *  ╔═Find:|");
    // A cell of 00h is not a blank.
    EXPECT_NONFATAL_FAILURE(EXPECT_SCREEN(screen, {.row = 4, .column = 10, .rows = " |"}),
                            "  \u2400|      *   |");
    // The cells agree, and only the grid is wrong: it has 'n' for columns 15 and 16, where the
    // screen has 70h. The '*' therefore stands in the attribute part.
    EXPECT_NONFATAL_FAILURE(EXPECT_SCREEN(screen, {.row = 3,
                                                   .column = 10,
                                                   .rows = "╒═Find:|",
                                                   .attributes = "bbrrrnn|",
                                                   .legend = legend}),
                            "  bbrrrrr|  *  bbrrrnn|");
    // No cell of the region has 07h, so all seven are listed, two with 0Fh and five with 70h. The
    // first of them is the one looked for.
    EXPECT_NONFATAL_FAILURE(EXPECT_SCREEN(screen, {.row = 3,
                                                   .column = 10,
                                                   .rows = "╒═Find:|",
                                                   .attributes = "nnnnnnn|",
                                                   .legend = {{'n', 0x07}}}),
                            "row 3, column 10: 0Fh");
    // Four cells stand before the '^', so the picture wants column 10 + 4 = 14. The cells are
    // equal, and the row gets its '*' from the cursor alone.
    EXPECT_NONFATAL_FAILURE(EXPECT_SCREEN(screen, {.row = 3, .column = 10, .rows = "╒═Fi^nd:|"}),
                            "  ╒═^Find:|  *  ╒═Fi^nd:|\ncursor: the screen's is at row 3, column "
                            "12, the picture's at row 3, column 14");
    // The cursor is given apart, so no '^' is drawn and no row is marked; the last line alone
    // tells the difference.
    EXPECT_NONFATAL_FAILURE(
        EXPECT_SCREEN(screen, {.row = 3, .column = 10, .rows = "╒═|", .cursor = hidden_cursor}),
        "cursor: the screen's is at row 3, column 12, the picture's at hidden (row 25)");
}

TEST(ScreenPicture, MalformedPicturesFail) {
    const pc::Screen screen = sample_screen();
    struct Case {
        Picture picture;
        const char* fault;
    };
    // Plain literals show the margins: the blanks after the last "\n" set it, and a text that ends
    // in "\n" has none. Where no place is given, the picture stands at row 0, column 0.
    const Case cases[] = {
        {{.rows = "ab"}, "picture row 0 does not end with '|'"},
        {{.rows = "\n  ab|\n  abc|\n  "}, "picture row 1 is 3 cells wide, row 0 2"},
        {{.rows = "\n  ab|\n abc|\n  "}, "picture row 1 does not reach the margin"},
        {{.rows = "\n  ab|\n  abc|"}, "no margin can be read"},
        {{.rows = "ab|\n  abc|\n  "}, "no margin can be read"},
        {{.rows = "\n  "}, "the picture has no rows between"},
        {{.rows = "a\u200D|"}, "picture row 0 holds U+200D, which no cell shows"},
        {{.rows = "a\tb|"}, "picture row 0 holds U+0009"},
        {{.rows = "^a^|"}, "the picture marks the cursor twice"},
        {{.column = 79, .rows = "ab|"}, "the picture does not fit on the screen"},
        {{.rows = ""}, "the picture has no rows"},
        {{.rows = "ab|", .attributes = "n|", .legend = legend},
         "attribute row 0 is 1 letters wide"},
        {{.rows = "ab|", .attributes = "nx|", .legend = legend}, "no letter 'x'"},
        {{.rows = "ab|", .attributes = "\nnn|\nnn|\n", .legend = legend},
         "the attribute grid has 2 rows"},
    };
    for (const Case& c : cases) {
        // The fault needs to be only a part of the message, so the cases can leave out its prefix
        // and its end.
        EXPECT_NONFATAL_FAILURE(expect_screen(screen, __FILE__, __LINE__, c.picture), c.fault);
    }
}

} // namespace
} // namespace tarn::testing
