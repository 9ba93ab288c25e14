/*
 * Drives the split screen through scripted key presses and direct calls, then compares window
 * records, screen rows and colours with expected values. Text rows run from 2 to 24. A split puts
 * the divider on row 13, leaving rows 2 to 12 for the main window and 14 to 24 for the secondary
 * one, and the other figures follow from where the divider stands. Queued keys act only when run()
 * is called, so each check comes after a run or a direct call into the editor.
 */
#include "text/windows.h"

#include <gtest/gtest.h>

#include <string>

#include "app/editor.h"
#include "scenario.h"
#include "text/blocks.h"
#include "two_windows.h"

namespace tarn {
namespace {

using testing::numbered_lines;
using testing::open_secondary_window;
using testing::repeat;
using testing::Scenario;
namespace key = pc::key;

// The whole divider row, exactly 80 characters: 39 of signs and text, 40 line characters and a
// closing space. The bytes are code page 437, where C4h is a horizontal line and 18h and 19h are
// the up and down arrows.
const std::string divider_line =
    " \xC4\xC4 \x18 F7  \x19 F9 \xC4\xC4 Alt+F7 Change Window " + repeat('\xC4', 40) + " ";

// Two windows as after start-up with two file names: the main window active above the divider.
class WindowsTest : public ::testing::Test {
  protected:
    // Opening the secondary window makes it the active one, so the closing change_window hands
    // control back to the main window, where the tests begin. The display names are padded to 12
    // characters and end in a zero.
    WindowsTest() {
        s.start();
        s.load_text(numbered_lines("main", 1, 40));
        s.ed.window(Window::Main).display_name = {'M', 'A', 'I', 'N', '.', 'T', 'X',
                                                  'T', ' ', ' ', ' ', ' ', 0};
        s.ed.window(Window::Secondary).display_name = {'S', 'E', 'C', 'O', 'N', 'D', '.',
                                                       'T', 'X', 'T', ' ', ' ', 0};
        open_secondary_window(s, numbered_lines("second", 1, 30));
        change_window(s.ed);
    }
    // Reads a given window's record whichever window is active, whereas s.ed.window() without an
    // argument follows the active one.
    const WindowState& record(Window which) { return s.ed.window(which); }
    Scenario s;
};

TEST(SingleWindow, ChangeWindowAndTheDividerKeysDoNothingWithoutASecondaryFile) {
    Scenario s;
    s.start();
    s.load_text(numbered_lines("main", 1, 40));
    s.press(key::down, 3).press(key::right, 2).run();
    // Samples the bottom row, the row a divider would take and the row the cursor stands on (2 + 3
    // = 5), so a stray divider or a redraw in any of these places shows up.
    const std::string screen_before = s.row(24) + s.row(13) + s.row(5);
    s.press(key::alt_function(7)).press(key::f7).press(key::f9).run();
    EXPECT_EQ(s.ed.windows.active_window, Window::Main);
    EXPECT_EQ(s.row(24) + s.row(13) + s.row(5), screen_before);
    EXPECT_EQ(s.cursor_row(), 5);
    EXPECT_EQ(s.cursor_column(), 2);
    EXPECT_EQ(s.ed.window().bottom_row, 24);
}

TEST_F(WindowsTest, TheSplitScreenShowsBothWindowsAndTheDividerLine) {
    EXPECT_EQ(s.row(13), divider_line);
    EXPECT_EQ(s.attribute(13, 0), 0x70);
    EXPECT_EQ(s.attribute(13, 79), 0x70);
    EXPECT_EQ(s.row(2, 0, 6), "main 1");
    EXPECT_EQ(s.row(12, 0, 7), "main 11");
    EXPECT_EQ(s.row(14, 0, 8), "second 1");
    EXPECT_EQ(s.row(24, 0, 9), "second 11");
    EXPECT_EQ(s.ed.windows.active_window, Window::Main);
    EXPECT_EQ(s.cursor_row(), 2);
}

TEST_F(WindowsTest, ChangeWindowTwiceComesBackToTheTopLineAndTheStatusRowFollows) {
    s.press(key::down, 15).press(key::right, 3).run(); // line 16 on row 12, top line 6
    ASSERT_EQ(record(Window::Main).top_line_number, 6);
    s.press(key::alt_function(7)).run();
    EXPECT_EQ(s.ed.windows.active_window, Window::Secondary);
    EXPECT_EQ(s.cursor_row(), 14);
    EXPECT_EQ(s.cursor_column(), 0);
    EXPECT_EQ(s.row(1, 46, 12), "SECOND.TXT  ");
    // The field is six cells wide, so this comparison holds only while the size plus one has three
    // digits.
    EXPECT_EQ(s.row(1, 27, 6), std::to_string(numbered_lines("second", 1, 30).size() + 1) + "   ");
    s.press(key::down, 2).press(key::alt_function(7)).run();
    EXPECT_EQ(s.ed.windows.active_window, Window::Main);
    EXPECT_EQ(s.cursor_row(), 2);
    EXPECT_EQ(s.cursor_column(), 0);
    EXPECT_EQ(s.ed.window().top_line_number, 6);
    EXPECT_EQ(s.ed.window().cursor_line_number, 6);
    EXPECT_EQ(s.row(2, 0, 6), "main 6");
    EXPECT_EQ(s.row(1, 46, 12), "MAIN.TXT    ");
    EXPECT_EQ(s.row(1, 68, 7), "6      ");
    EXPECT_EQ(s.row(1, 75, 5), "1    ");
    // The secondary window kept its view too.
    s.press(key::alt_function(7)).run();
    EXPECT_EQ(s.ed.window().top_line_number, 1);
    EXPECT_EQ(s.row(14, 0, 8), "second 1");
}

// From row 13 the divider can go ten rows either way, and an eleventh press changes nothing. At
// the limits one window keeps a single line: main_bottom 2 leaves the secondary window 24 - 2 - 1
// = 21 lines, and main_bottom 22 leaves it 24 - 22 - 1 = 1.
TEST_F(WindowsTest, TheDividerMovesOneRowAPressUpToItsLimits) {
    struct Case {
        Window active;
        uint16_t key_word;
        int presses;
        uint8_t main_bottom; // the divider is the row below, the secondary window the next one
    };
    const Case cases[] = {
        {Window::Main, key::f7, 1, 11},       {Window::Main, key::f7, 10, 2},
        {Window::Main, key::f7, 11, 2},       {Window::Main, key::f9, 10, 22},
        {Window::Main, key::f9, 11, 22},      {Window::Secondary, key::f7, 1, 11},
        {Window::Secondary, key::f7, 11, 2},  {Window::Secondary, key::f9, 1, 13},
        {Window::Secondary, key::f9, 11, 22},
    };
    for (const Case& c : cases) {
        // A fresh editor for each case, so the presses are counted from a divider on row 13 and
        // not from where the previous case left it.
        Scenario t;
        t.start();
        t.load_text(numbered_lines("main", 1, 40));
        open_secondary_window(t, numbered_lines("second", 1, 30));
        if (c.active == Window::Main) {
            change_window(t.ed);
        }
        // The three Down presses take the cursor off the top line first. Otherwise the checks
        // below, that moving the divider returns it there, would prove nothing.
        t.press(key::down, 3).press(c.key_word, c.presses).run();
        const std::string name = std::to_string(window_index(c.active)) + " " +
                                 std::to_string(c.key_word) + " x" + std::to_string(c.presses);
        const WindowState& main = t.ed.window(Window::Main);
        const WindowState& secondary = t.ed.window(Window::Secondary);
        EXPECT_EQ(main.bottom_row, c.main_bottom) << name;
        EXPECT_EQ(main.page_lines, c.main_bottom - 1) << name;
        EXPECT_EQ(t.ed.windows.divider_row, c.main_bottom + 1) << name;
        EXPECT_EQ(secondary.top_row, c.main_bottom + 2) << name;
        EXPECT_EQ(secondary.page_lines, 24 - c.main_bottom - 1) << name;
        EXPECT_EQ(t.row(c.main_bottom + 1), divider_line) << name;
        const std::string last_main_line = "main " + std::to_string(c.main_bottom - 1);
        EXPECT_EQ(t.row(c.main_bottom, 0, 8),
                  last_main_line + repeat(' ', 8 - last_main_line.size()))
            << name;
        EXPECT_EQ(t.row(c.main_bottom + 2, 0, 8), "second 1") << name;
        EXPECT_EQ(t.ed.windows.active_window, c.active) << name;
        const WindowState& active = t.ed.window();
        EXPECT_EQ(t.cursor_row(), active.top_row) << name;
        EXPECT_EQ(t.cursor_column(), 0) << name;
        EXPECT_EQ(active.cursor_line_number, active.top_line_number) << name;
    }
}

TEST_F(WindowsTest, ABlockMarkSurvivesTheDividerButNotAChangeOfWindow) {
    // F7 and F9 cancel out, so the divider is back on row 13 when the mark is checked.
    s.press(key::f10).press(key::home).press(key::f10).press(key::f7).press(key::f9).run();
    EXPECT_EQ(s.ed.block_mark.state, BlockMarkState::Block);
    // Two changes end in the window that was marked, so the mark is really dropped and not just
    // out of sight in the other window.
    s.press(key::alt_function(7)).press(key::alt_function(7)).run();
    EXPECT_EQ(s.ed.block_mark.state, BlockMarkState::None);
    // Called directly so that the exception reaches the test: without a mark the command shows its
    // message and then finds the key script empty. The message is still on the screen for the next
    // check.
    EXPECT_THROW(copy_block(s.ed), pc::ScriptEnded);
    EXPECT_EQ(s.row(12, 30, 18), "  MARK BLOCK FIRST");
}

TEST_F(WindowsTest, ClosingAfterMovingTheDividerGivesOneWindowAndTheNextSplitIsAtRow13) {
    s.press(key::f7, 3).run();
    // Three presses up from row 13. If the divider had not moved, the checks for the return to the
    // standard layout would pass without testing it.
    ASSERT_EQ(s.ed.windows.divider_row, 10);
    single_window_layout(s.ed);
    EXPECT_FALSE(s.ed.windows.secondary_open);
    EXPECT_EQ(s.ed.window().bottom_row, 24);
    EXPECT_EQ(s.ed.window().page_lines, 23);
    // Closing also resets the record of the window that is no longer shown, and the next split
    // starts from these values: top row 14 and 11 lines.
    EXPECT_EQ(s.ed.window(Window::Secondary).top_row, 14);
    EXPECT_EQ(s.ed.window(Window::Secondary).page_lines, 11);
    EXPECT_EQ(s.ed.window(Window::Secondary).change_flags, 0);
    // Row 10 held the divider until now. No keys ran in between, so the call itself has repainted
    // the text over it.
    EXPECT_EQ(s.row(10, 0, 6), "main 9");
    EXPECT_EQ(s.row(24, 0, 7), "main 23");
    s.press(key::alt_function(7)).run(); // nothing to change to any more
    EXPECT_EQ(s.ed.windows.active_window, Window::Main);
    open_secondary_window(s, "again\r\n");
    EXPECT_EQ(s.row(13), divider_line);
    EXPECT_EQ(s.ed.window().top_row, 14);
    EXPECT_EQ(s.ed.window().page_lines, 11);
    EXPECT_EQ(s.ed.window(Window::Main).bottom_row, 12);
    EXPECT_EQ(s.row(14, 0, 5), "again");
}

} // namespace
} // namespace tarn
