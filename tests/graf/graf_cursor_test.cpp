// Graf's canvas, cursor, typing and symbol box, through the keys of the designer.
#include <gtest/gtest.h>

#include <string>

#include "graf_scenario.h"
#include "two_windows.h"

namespace tarn {
namespace {

using testing::GrafTest;
using testing::KeyScript;
namespace key = pc::key;

// Graf takes over the whole 80 by 25 screen, so the loaded text must vanish on entry and come back
// unchanged on Esc. The letters typed in between belong to the canvas, which is why the text is
// compared again at the end.
TEST_F(GrafTest, StartsOverTheWholeScreenAndLeavesWithEsc) {
    s.load_text("first line\r\n");
    graf({});
    EXPECT_SCREEN(s, {.row = 2, .rows = std::string(80, ' ') + "|"}); // the canvas, not the text
    // The box is five rows high and stands on rows 20 to 24, the bottom of the screen, while the
    // cursor starts at the top left of the canvas.
    EXPECT_SCREEN(s, {.row = 20,
                      .rows = testing::symbol_box,
                      .attributes = testing::symbol_box_colours,
                      .legend = {{'b', 0x0F}},
                      .cursor = {{0, 0}}});

    // A script stopped inside Graf goes on by entering it again.
    push_keys(s, {key::f3, "g", "Hi", key::escape}).run();
    // In these pictures a caret stands before the cell that holds the cursor and takes up no
    // column itself; the bar ends the row, so blanks before it count.
    EXPECT_SCREEN(s, {.row = 2, .rows = "^first line|"});
    EXPECT_SCREEN(s, {.row = 0, .column = 2, .rows = " F1 Help|"}); // the menu bar
    EXPECT_EQ(s.text(), "first line\r\n");
}

// Graf's canvas also covers row 1, where the editor shows the lock letters and the time. Both must
// be drawn again after Esc, so the row is checked before and after a visit to Graf.
TEST_F(GrafTest, LeavingRedrawsTheClockAndTheLockIndicators) {
    s.host.set_lock_flags(pc::shift_caps_lock | pc::shift_num_lock);
    s.type("a").run();
    EXPECT_SCREEN(s, {.row = 1, .column = 1, .rows = "CN|"});
    graf({key::escape});
    s.type("b").run();
    EXPECT_SCREEN(s, {.row = 1, .column = 1, .rows = "CNTime: 12:00|"});
}

// Graf is opened here while the secondary window is the active one. Afterwards the main window
// must be active with its own text intact, and the X typed beforehand must be neither lost nor put
// into the main text.
TEST_F(GrafTest, StartsFromTheMainWindowWithTheLineWrittenBack) {
    s.load_text("main\r\n");
    testing::open_secondary_window(s, "other\r\n");
    s.type("X");
    graf({key::escape});
    EXPECT_EQ(s.ed.windows.active_window, Window::Main);
    EXPECT_EQ(s.text(), "main\r\n");
    EXPECT_SCREEN(s,
                  {.row = 14, .rows = "Xther |"}); // the typed character reached the secondary text
    // Row 2 is the first text row of the main window, so the cursor is back in that window and not
    // on row 14.
    EXPECT_EQ(s.cursor_row(), 2);
}

// A letter's place in the alphabet picks the symbol: A to Z are places 0 to 25, a to z are 26 to
// 51. In set 0, A gives place 0 and a gives place 26; in set 2, x is 26 + 23 = place 49, the
// double arrow.
TEST_F(GrafTest, TypingMapsLettersThroughTheSymbolSet) {
    struct Case {
        KeyScript keys;
        std::string stored; // the cells 0 to 3 of row 0, stored and shown
        int beeps;
    };
    // In the first case both the space and z leave a blank, because the last place of set 0 is
    // itself a blank. In the second case three keys give three beeps and nothing is stored.
    const Case cases[] = {
        {{"Aa z"}, "│╞  |", 0},
        {{"1,", key::enter}, "    |", 3},       // digits, punctuation and Enter beep
        {{key::f4, "AB"}, "⌂ä  |", 0},          // set 1
        {{key::f4, key::f4, "Ax"}, "α↔  |", 0}, // set 2
        // The letters set stores every key as it comes, Enter as 13.
        {{key::f4, key::f4, key::f4, "a1", key::enter}, "a1♪ |", 0},
    };
    // Each case gets its own scenario, because the canvas, the chosen symbol set and the count of
    // beeps would otherwise carry over into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        testing::Scenario fresh;
        fresh.start();
        fresh.press(key::f3).type("g");
        push_keys(fresh, c.keys).run();
        // The canvas is what Graf stores and the screen is what it shows; checking both catches a
        // symbol that is drawn but not stored, or stored but not drawn.
        EXPECT_SCREEN(testing::canvas_of(fresh), {.rows = c.stored});
        EXPECT_SCREEN(fresh, {.rows = c.stored});
        EXPECT_EQ(fresh.host.beeps(), c.beeps);
    }
}

TEST_F(GrafTest, TheSymbolLineFollowsF4) {
    // The symbols of each set under the letters, in bold.
    const char* const symbols[] = {
        "│─┌┐┘└├┤┬┴┼║═╔╗╝╚╠╣╦╩╬╒╕╛╘╞╡╥╨╫╓╖╜╙╟╢╤╧╪░▒▓█▄▌▐▀►◄▬ |",
        "⌂äÇàèåëìïÄÅÉæÑÆöòùÿÖüÜ¢£¥₧áƒçªéº¿⌐í¬½¼¡ñóâêîôûú«»   |",
        "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■☺☻♥♦♣♠♫☼►‼¶§↨↑↓→←∟↔  |",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz|",
    };
    // Four presses cover the full cycle: 1, 2 and 3 choose those sets, and the fourth comes back
    // to set 0, as 4 % 4 = 0.
    for (int presses = 1; presses <= 4; ++presses) {
        SCOPED_TRACE(presses);
        testing::Scenario fresh;
        fresh.start();
        fresh.press(key::f3).type("g").press(key::f4, presses).run();
        // The symbol line is the fourth row of the box, 20 + 3 = 23, and column 1 skips the frame.
        // Its 52 cells match the 52 letters above them, so shorter sets are filled up with blanks.
        EXPECT_SCREEN(fresh, {.row = 23,
                              .column = 1,
                              .rows = symbols[presses % 4],
                              .attributes = std::string(52, 'b') + "|",
                              .legend = {{'b', 0x0F}}});
        EXPECT_EQ(fresh.ed.graf.symbol_set, presses % 4);
    }
}

// Rows stop at 0 and 24, columns at 0 and 79. Rows and columns are limited separately, so a
// diagonal key at an edge still moves along the other axis.
TEST_F(GrafTest, MovementsStopAtTheEdges) {
    struct Case {
        KeyScript keys;
        int row;
        int column;
    };
    // F7 and F8 move five rows, F5 and F6 ten columns. Three rows down and F7 would give 3 - 5, so
    // the row stops at 0; five times F8 would give 25, so it stops at 24. PgDn then still moves
    // one column right, and End at column 0 still moves one row down.
    const Case cases[] = {
        {{key::tab, key::tab, key::tab, key::tab, key::tab, key::tab, key::tab, key::right,
          key::right, key::right, key::right, key::right, key::tab},
         0,
         79},
        {{key::down, key::down, key::down, key::f7}, 0, 0},
        {{key::f8, key::f8, key::f8, key::f8, key::f8, key::page_down}, 24, 1},
        {{key::page_up, key::home, key::home}, 0, 0},
        {{key::f6, key::f5, key::f5, key::end}, 1, 0},
        {{key::left, key::up}, 0, 0},
    };
    for (const Case& c : cases) {
        testing::Scenario fresh;
        fresh.start();
        fresh.press(key::f3).type("g");
        push_keys(fresh, c.keys).run();
        // The number of keys is printed with a failure to tell which case it was.
        EXPECT_EQ(fresh.cursor_row(), c.row) << c.keys.size();
        EXPECT_EQ(fresh.cursor_column(), c.column) << c.keys.size();
        // The position Graf keeps must agree with the cursor on the screen, since either could
        // move without the other.
        EXPECT_EQ(fresh.ed.graf.cursor_row, c.row);
        EXPECT_EQ(fresh.ed.graf.cursor_column, c.column);
    }
}

// Eight times F6 would reach column 80, so the cursor stops at 79. A is stored there and the
// cursor cannot step on, so B replaces it; nothing wraps to the next row.
TEST_F(GrafTest, TypingAtTheLastColumnOverwritesInPlace) {
    graf({key::f6, key::f6, key::f6, key::f6, key::f6, key::f6, key::f6, key::f6, "AB"});
    EXPECT_SCREEN(testing::canvas_of(s), {.column = 78, .rows = " ─|"}); // B over A
    EXPECT_EQ(s.cursor_column(), 79);
}

// The text is put down in colour 0x07, so finding 0x1E shows that blanking writes the colour too.
// Del blanks column 1 and stays; Right goes to column 2; Backspace steps back and blanks column 1
// again. The z in column 2 is therefore untouched.
TEST_F(GrafTest, DelAndBackspaceBlankInTheCurrentColour) {
    put_text(0, 0, "xyz");
    s.ed.graf.colour = 0x1E;
    graf({key::backspace, key::right, key::del, key::right, key::backspace});
    EXPECT_EQ(canvas_row(0, 0, 3), "  z"); // Backspace at column 0 blanks without moving
    EXPECT_EQ(colour(0, 0), 0x1E);
    EXPECT_EQ(colour(0, 1), 0x1E);
    EXPECT_EQ(s.cursor_column(), 1);
}

// Inside Graf, F3 turns the typing direction, while the F3 G that opens Graf is read by the
// editor. F8 and F6 lead to row 5, column 10, and two steps right to column 12. A is stored there,
// and the cursor then steps down, so the box shows row 6.
TEST_F(GrafTest, DirectionAndCursorFieldsInTheBox) {
    graf({key::f8, key::f6, key::right, key::right, key::f3, "A"});
    EXPECT_SCREEN(s, {.row = 21, .column = 10, .rows = "6   12  ↓|"}); // typed down from row 5
    EXPECT_SCREEN(testing::canvas_of(s), {.row = 5, .column = 12, .rows = "│|"});
    // Graf starts again with the cursor at the top left; the direction is kept.
    push_keys(s, {key::f3, "g"}).run();
    EXPECT_SCREEN(s, {.row = 21, .column = 10, .rows = "0   0   ↓|"});
    // There are four directions in the cycle: one F3 turned right into down, and three more lead
    // round to right again.
    push_keys(s, {key::f3, "g", key::f3, key::f3, key::f3}).run();
    EXPECT_SCREEN(s, {.row = 21, .column = 10, .rows = "0   0   →|"});
    EXPECT_EQ(s.ed.graf.direction, CursorDirection::Right);
}

// The box only lies over the canvas. Four times F8 and four steps down reach row 24, column 0,
// where the corner of the box stands, so the symbol typed there must survive hiding and moving the
// box.
TEST_F(GrafTest, ViewWholeScreenAndMovingTheBox) {
    // Typed under the box: drawn over it and stored.
    graf({key::f8, key::f8, key::f8, key::f8, key::down, key::down, key::down, key::down, "A"});
    EXPECT_SCREEN(s, {.row = 21, .rows = R"(
                          ║ CURSOR|
                          ║ABCDEFG|
                          ║│─┌┐┘└├|
                          │═══════|
                          )"});
    push_keys(s, {key::f3, "g", key::f9}).run();
    EXPECT_SCREEN(s, {.row = 21, .rows = testing::repeated_rows(3, std::string(80, ' ') + "|")});
    EXPECT_SCREEN(s, {.row = 24, .rows = "│ |"});
    // Hidden, the box does not move; shown again, it moves up and right with its contents.
    push_keys(s, {key::f3, "g", key::f9, pc::key::alt('u'), key::f9, pc::key::alt('u'),
                  pc::key::alt('r')})
        .run();
    // The box and its frame are kept as two separate rectangles and must move together. The right
    // edge goes from 53 to 54 with the one step right.
    EXPECT_EQ(s.ed.graf.symbol_box.top, 19);
    EXPECT_EQ(s.ed.graf.symbol_box.left, 1);
    EXPECT_EQ(s.ed.graf.symbol_box_frame.top, 19);
    EXPECT_EQ(s.ed.graf.symbol_box_frame.right, 54);
    // The uncovered cells show the canvas, the typed character among them.
    EXPECT_SCREEN(s, {.row = 19,
                      .rows = R"(
                           ╔═════|
                           ║ CURS|
                           ║ABCDE|
                           ║│─┌┐┘|
                           ╚═════|
                          │      |
                          )",
                      .attributes = R"(
                          nbbbbbb|
                          nbbbbbb|
                          nbbbbbb|
                          nbbbbbb|
                          nbbbbbb|
                          nnnnnnn|
                          )",
                      .legend = {{'b', 0x0F}, {'n', 0x07}}});
    // F9 twice shows the box at its new place, and so does the next start.
    push_keys(s, {key::f3, "g", key::f9, key::f9}).run();
    EXPECT_SCREEN(s, {.row = 19, .column = 1, .rows = "╔═|"});
    EXPECT_SCREEN(s, {.row = 24, .rows = "│|"});
}

// The box is put at the top by hand, which means changing both rectangles, or the box and its
// frame would disagree. At row 0 and column 0, Alt+U and Alt+L must leave it where it is.
TEST_F(GrafTest, TheBoxStopsAtTheScreenEdge) {
    s.ed.graf.symbol_box.top = 0;
    s.ed.graf.symbol_box.bottom = 4;
    s.ed.graf.symbol_box_frame.top = 0;
    s.ed.graf.symbol_box_frame.bottom = 4;
    graf({pc::key::alt('u'), pc::key::alt('l')});
    EXPECT_EQ(s.ed.graf.symbol_box.top, 0);
    EXPECT_EQ(s.ed.graf.symbol_box.left, 0);
    EXPECT_SCREEN(s, {.rows = "╔═|"});
    // Down and left, then down to the bottom row, where Alt+D stops.
    push_keys(s, {key::f3, "g", pc::key::alt('r'), pc::key::alt('d'), pc::key::alt('l')}).run();
    EXPECT_EQ(s.ed.graf.symbol_box.top, 1);
    EXPECT_EQ(s.ed.graf.symbol_box.left, 0);
    EXPECT_SCREEN(s, {.rows = R"(
                                  |
                          ╔═══════|
                          ║ CURSOR|
                          )"});
    push_keys(s, {key::f3, "g"});
    // The box starts with its bottom on row 5, so 19 steps bring it to row 24 and the last three
    // of the 22 must do nothing.
    for (int i = 0; i < 22; ++i) {
        s.press(pc::key::alt('d'));
    }
    s.run();
    EXPECT_EQ(s.ed.graf.symbol_box.bottom, 24);
    EXPECT_EQ(s.ed.graf.symbol_box_frame.top, 20);
    EXPECT_SCREEN(s, {.row = 24, .rows = "╚═|"});
}

// The Q lies on a row that the symbol box normally covers. Seeing it shows that the box is taken
// away while the help is up, and that the rows below the note come from the canvas.
TEST_F(GrafTest, HelpScreenUntilAnyKey) {
    put(24, 5, 'Q');
    graf({key::f1});
    // The help in reverse (r) over rows 0 to 19 and its note; rows 21 to 24 keep the canvas.
    EXPECT_SCREEN(s, {.rows = R"(
        ┌──────────────────────────────────────────────────────────────────────────────┐|
        │                                   «CURSOR»                                   │|
        │              Up, Down, Right, Left, Home, End, PgUp, PgDn keys.              │|
        │            F5 Left Tab, F6 Right Tab, F7 Up Tab and F8 Down Tab.             │|
        │                         F3 Changes cursor direction.                         │|
        ├──────────────────────────────────────────────────────────────────────────────┤|
        │                                  «SYMBOLS»                                   │|
        │   F4 Change symbols. F9 View whole screen. Alt+U/D/L/R move symbol's box.    │|
        ├──────────────────────────────────────────────────────────────────────────────┤|
        │                              «COLORS & SCREEN»                               │|
        │   ALT+F10 Change colors. Ctrl+F3 Change block colors. Ctrl+F5 Clear screen.  │|
        ├──────────────────────────────────────────────────────────────────────────────┤|
        │                                  «BLOCKS»                                    │|
        │                   F10, Arrow keys and Enter Mark blocks.                     │|
        │    Ctrl+F1 Move Block.  Ctrl+F2 Copy Block.  Ctrl+F3 Change Block Color.     │|
        │       Ctrl+F4 Erase Block.  Alt+F1, Tab, Enter Draw box around block.        │|
        ├──────────────────────────────────────────────────────────────────────────────┤|
        │                                   «CENTER»                                   │|
        │                Mark Block, Move Block, SpaceBar Center Block.                │|
        └──────────────────────────────────────────────────────────────────────────────┘|
         PRESS ANY KEY TO EXIT                                                          |
                                                                                        |
                                                                                        |
                                                                                        |
             Q                                                                          |
        )",
                      .attributes = R"(
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        )",
                      .legend = {{'n', 0x07}, {'r', 0x70}},
                      .cursor = testing::hidden_cursor});
    // The key that closes the help must not be typed as well: x would otherwise leave a symbol at
    // the top left and move the cursor on.
    push_keys(s, {key::f3, "g", key::f1, "x"}).run();
    EXPECT_SCREEN(s, {.rows = R"(
        ^                                                                                |
                                                                                        |
        )"});
    EXPECT_SCREEN(s, {.row = 21, .column = 2, .rows = "CURSOR|"});
    EXPECT_EQ(character(0, 0), ' '); // the key was discarded
}

// The canvas outlives Esc but the cursor's place does not. After AB the cursor stood on column 2;
// one step right in the new visit puts it on column 1, before the second symbol.
TEST_F(GrafTest, ThePictureStaysForTheNextUse) {
    graf({"AB", key::escape, key::f3, "g", key::right});
    EXPECT_SCREEN(s, {.rows = "│^─|"}); // from column 0 again
}

} // namespace
} // namespace tarn
