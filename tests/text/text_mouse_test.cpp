#include "text/text_mouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/editor.h"
#include "scenario.h"
#include "text/edit_buffer.h"
#include "text/windows.h"
#include "two_windows.h"

namespace tarn {
namespace {

using testing::marked_words;
using testing::numbered_lines;
using testing::open_secondary_window;
using testing::Scenario;
namespace key = pc::key;

// Both windows on the screen as start-up leaves them with two files: the main window on rows 2
// to 12 (its text "main 1" to "main 40"), the divider on row 13, the secondary window on rows 14
// to 24 ("second 1" to "second 30"), the main window active.
class TextMouseTest : public ::testing::Test {
  protected:
    TextMouseTest() {
        s.start();
        s.load_text(numbered_lines("main", 1, 40));
        open_secondary_window(s, numbered_lines("second", 1, 30));
        change_window(s.ed);
    }
    Scenario s;
};

TEST(TextMouse, AClickPutsTheCursorOnTheCharacterAndMakesItsWindowActive) {
    struct Case {
        int row, column;
        Window active;
        int cursor_row, cursor_column;
        uint16_t line_number;
    };
    const Case cases[] = {
        {5, 3, Window::Main, 5, 3, 4},
        {16, 7, Window::Secondary, 16, 7, 3},
        {24, 79, Window::Secondary, 24, 79, 11},
        // Off the windows nothing moves: the divider, the status row, beyond the 80 columns.
        {13, 5, Window::Main, 2, 0, 1},
        {1, 5, Window::Main, 2, 0, 1},
        {6, 80, Window::Main, 2, 0, 1},
    };
    for (const Case& c : cases) {
        Scenario t;
        t.start();
        t.load_text(numbered_lines("main", 1, 40));
        open_secondary_window(t, numbered_lines("second", 1, 30));
        change_window(t.ed);
        t.click(c.row, c.column).run();
        EXPECT_EQ(t.ed.windows.active_window, c.active) << c.row << "," << c.column;
        EXPECT_EQ(t.cursor_row(), c.cursor_row) << c.row << "," << c.column;
        EXPECT_EQ(t.cursor_column(), c.cursor_column) << c.row << "," << c.column;
        EXPECT_EQ(t.ed.window().cursor_line_number, c.line_number) << c.row << "," << c.column;
        EXPECT_EQ(t.ed.cursor.column, c.cursor_column) << c.row << "," << c.column;
    }
}

TEST(TextMouse, AClickBelowTheTextGoesToItsEndLineAndTheTypingGoesThere) {
    Scenario t;
    t.start();
    t.load_text("one\r\ntwo\r\n");
    t.click(20, 4).type("x").run();
    EXPECT_EQ(t.ed.window().cursor_line_number, 3);
    EXPECT_EQ(t.text(), "one\r\ntwo\r\n"); // typing on the end line waits in the line buffer
    EXPECT_SCREEN(t, {.row = 2, .rows = R"(
        one      |
        two      |
            x^    |
        )"});
    t.press(key::down).run();
    EXPECT_EQ(t.text(), "one\r\ntwo\r\n    x\r\n");
}

TEST(TextMouse, AClickOnAScrolledLineCountsTheHiddenColumns) {
    Scenario t;
    t.start();
    t.load_text(std::string(100, 'a') + "b\r\nshort\r\n");
    t.press(key::end).run(); // the window shows columns 22 to 101
    ASSERT_EQ(t.ed.window().horizontal_offset, 22);
    t.click(2, 78).run();
    EXPECT_EQ(t.ed.cursor.column, 100);
    t.click(3, 10).run(); // the shorter line keeps the window where it is
    EXPECT_EQ(t.ed.cursor.column, 32);
    EXPECT_EQ(t.cursor_column(), 10);
}

TEST(TextMouse, ADragOverOneLineMarksItsColumnsAsWordsEitherWay) {
    // "main 3" on row 4: a drag from its "a" to its "3" and one the other way round.
    for (const bool rightwards : {true, false}) {
        Scenario t;
        t.start();
        t.load_text(numbered_lines("main", 1, 40));
        if (rightwards) {
            t.drag(4, 1, 4, 5);
        } else {
            t.drag(4, 5, 4, 1);
        }
        t.run();
        EXPECT_EQ(marked_words(t), "ain 3") << rightwards;
        EXPECT_EQ(t.ed.words_mark.state, WordsMarkState::None);
        // The end's sign stands under the cursor, where the button was let go, until the next key.
        const int sign_column = rightwards ? 5 : 1;
        EXPECT_EQ(t.row(4, sign_column, 1), ">");
        EXPECT_EQ(t.cursor_column(), sign_column);
        t.press(key::down).press(key::home).press(key::f8).run(); // over "main 4"
        EXPECT_EQ(t.row(5, 0, 8), "ain 34  ") << rightwards;
    }
}

TEST(TextMouse, ADragOverSeveralLinesMarksThemAsABlockEitherWay) {
    for (const bool downwards : {true, false}) {
        Scenario t;
        t.start();
        t.load_text(numbered_lines("main", 1, 6));
        if (downwards) {
            t.drag(3, 2, 5, 0); // lines 2 to 4
        } else {
            t.drag(5, 0, 3, 2);
        }
        t.run();
        EXPECT_EQ(t.ed.block_mark.state, BlockMarkState::Block) << downwards;
        EXPECT_SCREEN(t, {.row = 2,
                          .column = 0,
                          .rows = downwards ? R"(
            main 1         |
            main 2         |
            main 3         |
            ^< Last Line >  |
            )"
                                            : R"(
            main 1         |
            ma^< Last Line >|
            main 3         |
            main 4         |
            )"});
        // Copy Block and Insert Block of the Edit menu, at the last line.
        t.press(key::f3).type("c").press(key::page_down).press(key::f3).type("i").run();
        EXPECT_EQ(t.text(), numbered_lines("main", 1, 6) + numbered_lines("main", 2, 4))
            << downwards;
    }
}

TEST(TextMouse, ADoubleClickMarksTheWordUnderIt) {
    Scenario t;
    t.start();
    t.load_text("alpha beta,gamma  delta\r\n");
    t.double_click(2, 8).run(); // in "beta"
    EXPECT_EQ(marked_words(t), "beta");
    EXPECT_EQ(t.cursor_column(), 9); // on its last character, the sign there
    EXPECT_EQ(t.row(2, 6, 5), "bet>,");
    t.press(key::home).double_click(2, 17).run(); // a blank between words
    EXPECT_EQ(marked_words(t), "beta");
    EXPECT_EQ(t.cursor_column(), 17);
}

TEST_F(TextMouseTest, ADragPastTheWindowsEdgeScrollsItByALine) {
    s.drag(4, 0, 13, 0).run(); // from line 3 to below the main window's last row
    EXPECT_EQ(s.ed.window().top_line_number, 2);
    EXPECT_EQ(s.ed.window().cursor_line_number, 12);
    EXPECT_EQ(s.cursor_row(), 12);
    EXPECT_EQ(s.ed.block_mark.state, BlockMarkState::Block);
    EXPECT_EQ(s.ed.block_mark.block_start, 3u); // lines 3 to 12
    EXPECT_EQ(s.ed.block_mark.block_end, 13u);
}

TEST_F(TextMouseTest, AKeyWhileTheButtonIsHeldEndsThePress) {
    // The button held on line 3, Alt+F3 adds a line at the top: the drag after it marks nothing.
    s.mouse(pc::MouseAction::Press, pc::MouseButton::Left, 4, 2)
        .press(key::ctrl_home)
        .press(key::alt_function(3))
        .mouse(pc::MouseAction::Move, pc::MouseButton::Left, 8, 2, 50)
        .mouse(pc::MouseAction::Release, pc::MouseButton::Left, 8, 2, 50)
        .run();
    EXPECT_EQ(s.ed.block_mark.state, BlockMarkState::None);
    EXPECT_EQ(s.ed.window().cursor_line_number, 1);
}

TEST_F(TextMouseTest, TheWheelScrollsTheWindowUnderThePointerByThreeLines) {
    s.click(6, 2).wheel(8, 40).run();
    EXPECT_EQ(s.ed.window().top_line_number, 4);
    EXPECT_EQ(s.ed.window().cursor_line_number, 8); // the cursor line moved with it
    EXPECT_EQ(s.cursor_row(), 6);
    EXPECT_EQ(s.row(2, 0, 6), "main 4");
    // Over the other window it scrolls that one; the cursor stays where it is.
    s.wheel(20, 0).wheel(20, 0).wheel(20, 0, false).run();
    EXPECT_EQ(s.ed.windows.active_window, Window::Main);
    EXPECT_EQ(s.ed.window(Window::Secondary).top_line_number, 4);
    EXPECT_EQ(s.row(14, 0, 8), "second 4");
    EXPECT_EQ(s.cursor_row(), 6);
    EXPECT_EQ(s.cursor_column(), 2);
    s.wheel(3, 0, false).wheel(3, 0, false).run();
    EXPECT_EQ(s.ed.window().top_line_number, 1);
    EXPECT_EQ(s.ed.window().cursor_line_number, 5);
}

TEST(TextMouse, TheWheelStopsAtTheEndOfTheTextAndAddsNoLine) {
    Scenario t;
    t.start();
    t.load_text("one\r\ntwo\r\n");
    t.click(3, 0).wheel(3, 0).run();
    EXPECT_EQ(t.ed.window().cursor_line_number, 3); // the end line
    EXPECT_EQ(t.ed.window().top_line_number, 2);
    t.wheel(3, 0).wheel(3, 0).run();
    EXPECT_EQ(t.ed.window().cursor_line_number, 3);
    EXPECT_EQ(t.text(), "one\r\ntwo\r\n");
    EXPECT_EQ(t.ed.window().change_flags, 0);
}

TEST_F(TextMouseTest, ADragOfTheDividerMovesItAsFarAsEachWindowKeepsARow) {
    s.drag(13, 30, 8, 30).run();
    EXPECT_EQ(s.ed.windows.divider_row, 8);
    EXPECT_EQ(s.ed.window(Window::Main).bottom_row, 7);
    EXPECT_EQ(s.ed.window(Window::Secondary).top_row, 9);
    EXPECT_EQ(s.row(9, 0, 8), "second 1");
    s.drag(8, 0, 24, 0).run();
    EXPECT_EQ(s.ed.windows.divider_row, 23);
    EXPECT_EQ(s.ed.window(Window::Secondary).top_row, 24);
    EXPECT_EQ(s.row(24, 0, 8), "second 1");
}

} // namespace
} // namespace tarn
