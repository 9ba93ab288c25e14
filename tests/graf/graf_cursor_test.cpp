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

const std::string box_text = "CURSOR: 0   0   \x1A   F1 Help   F2 Menu   Esc Exit";

TEST_F(GrafTest, StartsOverTheWholeScreenAndLeavesWithEsc) {
    s.load_text("first line\r\n");
    graf({});
    EXPECT_EQ(s.row(2), std::string(80, ' ')); // the canvas, not the text
    EXPECT_EQ(s.row(20, 0, 3), "\xC9\xCD\xCD");
    EXPECT_EQ(s.row(21, 2, 48), box_text);
    EXPECT_EQ(s.row(22, 1, 52), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(s.row(23, 1, 3), "\xB3\xC4\xDA");
    EXPECT_EQ(s.attribute(22, 1), 0x0F);
    EXPECT_EQ(s.cursor_row(), 0);
    EXPECT_EQ(s.cursor_column(), 0);

    // A script stopped inside Graf goes on by entering it again.
    push_keys(s, {key::f3, "g", "Hi", key::escape}).run();
    EXPECT_EQ(s.row(2, 0, 10), "first line");
    EXPECT_EQ(s.row(0, 2, 8), " F1 Help"); // the menu bar
    EXPECT_EQ(s.text(), "first line\r\n");
    EXPECT_EQ(s.cursor_row(), 2);
    EXPECT_EQ(s.cursor_column(), 0);
}

TEST_F(GrafTest, LeavingRedrawsTheClockAndTheLockIndicators) {
    s.host.set_lock_flags(pc::shift_caps_lock | pc::shift_num_lock);
    s.type("a").run();
    EXPECT_EQ(s.row(1, 1, 2), "CN");
    graf({key::escape});
    s.type("b").run();
    EXPECT_EQ(s.row(1, 1, 2), "CN");
    EXPECT_EQ(s.row(1, 9, 5), "12:00");
}

TEST_F(GrafTest, StartsFromTheMainWindowWithTheLineWrittenBack) {
    s.load_text("main\r\n");
    testing::open_secondary_window(s, "other\r\n");
    s.type("X");
    graf({key::escape});
    EXPECT_EQ(s.ed.windows.active_window, main_window);
    EXPECT_EQ(s.text(), "main\r\n");
    EXPECT_EQ(s.row(14, 0, 6), "Xther "); // the typed character reached the secondary text
    EXPECT_EQ(s.cursor_row(), 2);
}

TEST_F(GrafTest, TypingMapsLettersThroughTheSymbolSet) {
    struct Case {
        KeyScript keys;
        std::string stored; // the cells 0 to 3 of row 0
        int beeps;
    };
    const Case cases[] = {
        {{"Aa z"}, "\xB3\xC6  ", 0},
        {{"1,", key::enter}, "    ", 3},             // digits, punctuation and Enter beep
        {{key::f4, "AB"}, "\x7F\x84  ", 0},          // set 1
        {{key::f4, key::f4, "Ax"}, "\xE0\x1D  ", 0}, // set 2
        // The letters set stores every key as it comes, Enter as 13.
        {{key::f4, key::f4, key::f4, "a1", key::enter}, "a1\x0D ", 0},
    };
    for (const Case& c : cases) {
        testing::Scenario fresh;
        fresh.start();
        fresh.press(key::f3).type("g");
        push_keys(fresh, c.keys).run();
        std::string stored;
        for (int i = 0; i < 4; ++i) {
            stored += static_cast<char>(fresh.ed.graf.canvas[i * 2]);
        }
        EXPECT_EQ(stored, c.stored) << "keys " << c.keys.size();
        EXPECT_EQ(fresh.row(0, 0, 4), c.stored);
        EXPECT_EQ(fresh.host.beeps(), c.beeps) << c.stored;
    }
}

TEST_F(GrafTest, TheSymbolLineFollowsF4) {
    struct Case {
        int presses;
        std::string first; // the symbols under A and B
        std::string last;  // the symbols under y and z
    };
    const Case cases[] = {
        {1, "\x7F\x84", "  "},
        {2, "\xE0\xE1", "  "},
        {3, "AB", "yz"},
        {4, "\xB3\xC4", "\x16 "},
    };
    for (const Case& c : cases) {
        testing::Scenario fresh;
        fresh.start();
        fresh.press(key::f3).type("g").press(key::f4, c.presses).run();
        EXPECT_EQ(fresh.row(23, 1, 2), c.first) << c.presses;
        EXPECT_EQ(fresh.row(23, 51, 2), c.last) << c.presses;
        EXPECT_EQ(fresh.attribute(23, 52), 0x0F);
        EXPECT_EQ(fresh.ed.graf.symbol_set, c.presses % 4);
    }
}

TEST_F(GrafTest, MovementsStopAtTheEdges) {
    struct Case {
        KeyScript keys;
        int row;
        int column;
    };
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
        EXPECT_EQ(fresh.cursor_row(), c.row) << c.keys.size();
        EXPECT_EQ(fresh.cursor_column(), c.column) << c.keys.size();
        EXPECT_EQ(fresh.ed.graf.cursor_row, c.row);
        EXPECT_EQ(fresh.ed.graf.cursor_column, c.column);
    }
}

TEST_F(GrafTest, TypingAtTheLastColumnOverwritesInPlace) {
    graf({key::f6, key::f6, key::f6, key::f6, key::f6, key::f6, key::f6, key::f6, "AB"});
    EXPECT_EQ(character(0, 79), 0xC4); // B over A
    EXPECT_EQ(character(0, 78), ' ');
    EXPECT_EQ(s.cursor_column(), 79);
}

TEST_F(GrafTest, DelAndBackspaceBlankInTheCurrentColour) {
    put_text(0, 0, "xyz");
    s.ed.graf.colour = 0x1E;
    graf({key::backspace, key::right, key::del, key::right, key::backspace});
    EXPECT_EQ(canvas_row(0, 0, 3), "  z"); // Backspace at column 0 blanks without moving
    EXPECT_EQ(colour(0, 0), 0x1E);
    EXPECT_EQ(colour(0, 1), 0x1E);
    EXPECT_EQ(s.cursor_column(), 1);
}

TEST_F(GrafTest, DirectionAndCursorFieldsInTheBox) {
    graf({key::f8, key::f6, key::right, key::right, key::f3, "A"});
    EXPECT_EQ(s.row(21, 10, 9), "6   12  \x19"); // typed down from row 5
    EXPECT_EQ(character(5, 12), 0xB3);
    // Graf starts again with the cursor at the top left; the direction is kept.
    push_keys(s, {key::f3, "g"}).run();
    EXPECT_EQ(s.row(21, 10, 9), "0   0   \x19");
    push_keys(s, {key::f3, "g", key::f3, key::f3, key::f3}).run();
    EXPECT_EQ(s.row(21, 10, 9), "0   0   \x1A");
    EXPECT_EQ(s.ed.graf.direction, CursorDirection::Right);
}

TEST_F(GrafTest, ViewWholeScreenAndMovingTheBox) {
    // Typed under the box: drawn over it and stored.
    graf({key::f8, key::f8, key::f8, key::f8, key::down, key::down, key::down, key::down, "A"});
    EXPECT_EQ(s.row(24, 0, 1), "\xB3");
    EXPECT_EQ(s.row(21, 2, 6), "CURSOR");
    push_keys(s, {key::f3, "g", key::f9}).run();
    EXPECT_EQ(s.row(21), std::string(80, ' '));
    EXPECT_EQ(s.row(24, 0, 2), "\xB3 ");
    // Hidden, the box does not move; shown again, it moves up and right with its contents.
    push_keys(s, {key::f3, "g", key::f9, pc::key::alt('u'), key::f9, pc::key::alt('u'),
                  pc::key::alt('r')})
        .run();
    EXPECT_EQ(s.ed.graf.symbol_box.top, 19);
    EXPECT_EQ(s.ed.graf.symbol_box.left, 1);
    EXPECT_EQ(s.ed.graf.symbol_box_frame.top, 19);
    EXPECT_EQ(s.ed.graf.symbol_box_frame.right, 54);
    EXPECT_EQ(s.row(19, 1, 2), "\xC9\xCD");
    EXPECT_EQ(s.row(20, 3, 6), "CURSOR");
    // The uncovered cells show the canvas, the typed character among them.
    EXPECT_EQ(s.row(24, 0, 3), "\xB3  ");
    EXPECT_EQ(s.attribute(24, 1), 0x07);
    // F9 twice shows the box at its new place, and so does the next start.
    push_keys(s, {key::f3, "g", key::f9, key::f9}).run();
    EXPECT_EQ(s.row(19, 1, 2), "\xC9\xCD");
    EXPECT_EQ(s.row(24, 0, 1), "\xB3");
}

TEST_F(GrafTest, TheBoxStopsAtTheScreenEdge) {
    s.ed.graf.symbol_box.top = 0;
    s.ed.graf.symbol_box.bottom = 4;
    s.ed.graf.symbol_box_frame.top = 0;
    s.ed.graf.symbol_box_frame.bottom = 4;
    graf({pc::key::alt('u'), pc::key::alt('l')});
    EXPECT_EQ(s.ed.graf.symbol_box.top, 0);
    EXPECT_EQ(s.ed.graf.symbol_box.left, 0);
    EXPECT_EQ(s.row(0, 0, 2), "\xC9\xCD");
    // Down and left, then down to the bottom row, where Alt+D stops.
    push_keys(s, {key::f3, "g", pc::key::alt('r'), pc::key::alt('d'), pc::key::alt('l')}).run();
    EXPECT_EQ(s.ed.graf.symbol_box.top, 1);
    EXPECT_EQ(s.ed.graf.symbol_box.left, 0);
    EXPECT_EQ(s.row(1, 0, 2), "\xC9\xCD");
    EXPECT_EQ(s.row(0, 0, 2), "  ");
    EXPECT_EQ(s.row(2, 2, 6), "CURSOR");
    push_keys(s, {key::f3, "g"});
    for (int i = 0; i < 22; ++i) {
        s.press(pc::key::alt('d'));
    }
    s.run();
    EXPECT_EQ(s.ed.graf.symbol_box.bottom, 24);
    EXPECT_EQ(s.ed.graf.symbol_box_frame.top, 20);
    EXPECT_EQ(s.row(24, 0, 2), "\xC8\xCD");
}

TEST_F(GrafTest, HelpScreenUntilAnyKey) {
    put(24, 5, 'Q');
    graf({key::f1});
    EXPECT_EQ(s.row(1, 36, 8), "\xAE"
                               "CURSOR\xAF");
    EXPECT_EQ(s.row(20, 0, 22), " PRESS ANY KEY TO EXIT");
    EXPECT_EQ(s.attribute(0, 0), 0x70);
    EXPECT_EQ(s.row(24, 5, 1), "Q"); // rows 21-24 keep the canvas
    EXPECT_EQ(s.cursor_row(), 25);
    push_keys(s, {key::f3, "g", key::f1, "x"}).run();
    EXPECT_EQ(s.row(1), std::string(80, ' '));
    EXPECT_EQ(s.row(21, 2, 6), "CURSOR");
    EXPECT_EQ(s.cursor_row(), 0);
    EXPECT_EQ(character(0, 0), ' '); // the key was discarded
}

TEST_F(GrafTest, ThePictureStaysForTheNextUse) {
    graf({"AB", key::escape, key::f3, "g", key::right});
    EXPECT_EQ(s.row(0, 0, 2), "\xB3\xC4");
    EXPECT_EQ(s.cursor_column(), 1); // from column 0 again
}

} // namespace
} // namespace tarn
