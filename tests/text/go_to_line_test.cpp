// Go to line (Ctrl+F2): what the prompt takes, where the cursor and the window go, and the note
// on the top row for an answer it does not take.
#include "text/go_to_line.h"

#include <gtest/gtest.h>

#include <string>

#include "scenario.h"
#include "text/text_place.h"

namespace tarn {
namespace {

using testing::Scenario;
namespace key = pc::key;

const uint16_t ctrl_f2 = key::ctrl_function(2);

TEST(TextPlace, WhatTheAnswerMayBe) {
    struct Case {
        std::string_view text;
        std::optional<TextPlace> place;
    };
    const Case cases[] = {
        {"12", TextPlace{12, 0}},     {"12:5", TextPlace{12, 4}},
        {"  7  ", TextPlace{7, 0}},   {"65535:65535", TextPlace{65535, 65534}},
        {"", std::nullopt},           {"0", std::nullopt},
        {"1:0", std::nullopt},        {"65536", TextPlace{65536, 0}},
        {"4294967296", std::nullopt}, {"12:", std::nullopt},
        {":3", std::nullopt},         {"3:4:5", std::nullopt},
        {"-1", std::nullopt},         {"+3", std::nullopt},
        {"1 2", std::nullopt},        {"x", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TextPlace> place = parse_text_place(c.text);
        ASSERT_EQ(place.has_value(), c.place.has_value()) << c.text;
        if (place) {
            EXPECT_EQ(place->line_number, c.place->line_number) << c.text;
            EXPECT_EQ(place->column, c.place->column) << c.text;
        }
    }
}

// An editor holding lines "line 1" to "line 100" and a long line 101, with the menu bar up.
struct LongText {
    LongText() {
        s.start();
        std::string text;
        for (int n = 1; n <= 100; ++n) {
            text += "line " + std::to_string(n) + "\r\n";
        }
        text += std::string(300, 'x') + "\r\n"; // line 101, longer than the window is wide
        s.load_text(text);
        s.press(key::home).run(); // the menu bar is up
    }
    Scenario& go(std::string_view answer) {
        s.press(ctrl_f2).type(answer).press(key::enter);
        s.run();
        return s;
    }
    // The line and the column that the status row shows.
    std::string line_field() const { return s.row(1, 68, 5); }
    std::string column_field() const { return s.row(1, 75, 5); }

    Scenario s;
};

class GoToLineTest : public ::testing::Test, public LongText {};

TEST_F(GoToLineTest, ThePromptStandsOnTheTopRow) {
    s.press(ctrl_f2).type("4").run();
    EXPECT_SCREEN(s, {.row = 0,
                      .rows = " Go to line: 4^          |",
                      .attributes = "rrrrrrrrrrrrrnnnnnnnnnnn|",
                      .legend = {{'r', 0x30}, {'n', 0x07}}});
}

TEST_F(GoToLineTest, TheCursorGoesToTheLineAndColumn) {
    struct Case {
        std::string_view answer;
        int line;
        int column;   // as the status row shows them
        int row;      // of the screen cursor
        int top_line; // the window's
    };
    const Case cases[] = {
        {"50", 50, 1, 13, 39}, // a line below the window: in its middle
        {"50:4", 50, 4, 13, 39},
        {"5:3", 5, 3, 6, 1},     // a line in the window: the window stays
        {"10", 10, 1, 11, 1},    // near the start: as near to the middle as it can
        {"500", 101, 1, 13, 90}, // beyond the text: its last line
        {"7:900", 7, 254, 8, 1}, // beyond the line: the last column the cursor reaches
        {"101:200", 101, 200, 13, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        LongText t;
        t.go(c.answer);
        EXPECT_EQ(t.s.ed.window().cursor_line_number, c.line);
        EXPECT_EQ(std::stoi(t.line_field()), c.line);
        EXPECT_EQ(std::stoi(t.column_field()), c.column);
        EXPECT_EQ(t.s.cursor_row(), c.row);
        EXPECT_EQ(t.s.ed.window().top_line_number, c.top_line);
        EXPECT_EQ(t.s.row(0, 2, 8), " F1 Help");
    }
}

// A column far right in a long line is shown on screen column 70, as Find shows an occurrence.
TEST_F(GoToLineTest, AColumnFarRightScrollsTheWindow) {
    go("101:200");
    EXPECT_EQ(s.ed.window().horizontal_offset, 129);
    EXPECT_EQ(s.cursor_column(), 70);
    go("101:3");
    EXPECT_EQ(s.ed.window().horizontal_offset, 0);
    EXPECT_EQ(s.cursor_column(), 2);
}

TEST_F(GoToLineTest, AnAnswerItDoesNotTakeIsToldOnTheTopRowUntilTheNextKey) {
    go("12x");
    EXPECT_SCREEN(s, {.row = 0,
                      .rows = " \"12x\" is no line: type a line number N, or N:C for a line and a "
                              "column        |"});
    EXPECT_EQ(s.ed.window().cursor_line_number, 1);
    s.type("a").run(); // the key acts as usual, and the menu bar is back
    EXPECT_EQ(s.row(0, 2, 8), " F1 Help");
    EXPECT_EQ(s.row(2, 0, 7), "aine 1 "); // typed over the line's first character
}

TEST_F(GoToLineTest, EscapeAndAnEmptyAnswerLeaveTheCursor) {
    s.press(key::down, 3).run();
    for (const uint16_t end : {key::escape, key::enter}) {
        s.press(ctrl_f2).press(end).run();
        EXPECT_EQ(s.ed.window().cursor_line_number, 4);
        EXPECT_EQ(s.cursor_row(), 5);
        EXPECT_EQ(s.row(0, 2, 8), " F1 Help");
    }
}

// The line being edited is written into the text before the jump, on whichever line it is.
TEST_F(GoToLineTest, TheLineBeingEditedIsKept) {
    s.type("new").run();
    go("3");
    EXPECT_EQ(s.text().substr(0, 14), "newe 1\r\nline 2");
}

} // namespace
} // namespace tarn
