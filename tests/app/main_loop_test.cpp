/*
 * Drives the main loop with scripted keys, clock times and lock flags, then checks the screen
 * cells and window state it leaves. Each test starts a scenario, queues input and runs the loop,
 * which returns once the keys are used up or the editor quits. A scenario can be run again and
 * carries its screen and text on, so a test can change the host between runs and see what the next
 * one redraws.
 */
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "scenario.h"

namespace tarn {
namespace {

using testing::Scenario;
namespace key = pc::key;

const std::string menu_bar_text =
    " F1 Help      F2 Main      F3 Edit      F4 Search      F5 Print      F6 Run";

TEST(MainLoop, TitleLineStaysUntilTheFirstKeyWhichIsThenTyped) {
    Scenario s;
    s.start();
    s.run();
    EXPECT_EQ(s.row(0).substr(0, 6), "  TARN");
    EXPECT_EQ(s.row(1, 9, 5), "12:00"); // the clock is drawn while no key waits
    s.type("x");
    s.run();
    EXPECT_EQ(s.row(0, 2, 75), menu_bar_text);
    EXPECT_EQ(s.row(0, 0, 2), "  "); // the title's first two cells stay
    EXPECT_EQ(s.row(2, 0, 2), "x ");
    EXPECT_EQ(s.row(1, 75, 5), "2    ");
    EXPECT_EQ(s.row(1, 68, 7), "1      ");
    EXPECT_EQ(s.ed.window().change_flags, 3);
}

// Esc and Ctrl+Enter put their control codes into the text as code page 437 glyphs, 1Bh as ← and
// 0Ah as ◙.
TEST(MainLoop, ControlCharactersAndEscAreTyped) {
    Scenario s;
    s.start();
    s.press(key::escape).press(key::ctrl_enter).run();
    EXPECT_SCREEN(s, {.row = 2, .rows = "←◙^ |"});
}

// Tab counts as a change (flags 3, as after typing) although it only moves the cursor and loads no
// line for editing.
TEST(MainLoop, TabMovesAndMarksTheFileChanged) {
    Scenario s;
    s.start();
    s.press(key::tab).run();
    EXPECT_EQ(s.cursor_column(), 4);
    EXPECT_EQ(s.ed.window().change_flags, 3);
    EXPECT_FALSE(s.ed.window().line_loaded);
}

// A chosen group stays in force until another is chosen: after Alt+F8 both Alt+1 and Alt+X take
// their characters from it.
TEST(MainLoop, SpecialCharacterGroups) {
    Scenario s;
    s.start();
    s.press(key::alt('1'));
    s.press(key::alt_function(6)).press(key::alt('1'));
    s.press(key::alt_function(8)).press(key::alt('1')).press(key::alt('x'));
    s.press(key::alt_function(5)).press(key::alt('m'));
    s.press(key::alt('0')); // in no group, and no command
    s.run();
    EXPECT_SCREEN(s, {.row = 2, .rows = "â╔α⌂¿^ |"});
    EXPECT_EQ(s.ed.window().change_flags, 3);
}

TEST(MainLoop, UnknownExtendedKeysDoNothing) {
    Scenario s;
    s.start();
    s.press(key::shift_function(1)).press(key::function(3)).run();
    EXPECT_EQ(s.cursor_column(), 0);
    EXPECT_EQ(s.ed.window().change_flags, 0);
    EXPECT_FALSE(s.quit);
}

TEST(MainLoop, F2ThenQEndsTheLoopWithAClearedScreen) {
    Scenario s;
    s.start();
    s.press(key::f2).press(key::escape); // the Main menu closed again does nothing
    s.press(key::f2).type("q").type("zzz");
    s.run();
    EXPECT_TRUE(s.quit);
    EXPECT_EQ(s.row(0), std::string(80, ' '));
    EXPECT_EQ(s.attribute(0, 0), 0x07);
    // The three z typed after Q must stay unread, whether still with the host or already in the
    // keyboard buffer.
    EXPECT_EQ(s.host.keys_left() + s.pc.keyboard_buffer.count(), 3u);
}

TEST(MainLoop, LockIndicatorsFollowTheShiftFlags) {
    Scenario s;
    s.start();
    s.type("a").run();
    EXPECT_EQ(s.row(1, 1, 2), "  ");
    s.host.set_lock_flags(pc::shift_caps_lock | pc::shift_num_lock);
    s.type("b").run();
    EXPECT_EQ(s.row(1, 1, 2), "CN");
    EXPECT_EQ(s.attribute(1, 1), 0x0F);
    s.host.set_lock_flags(pc::shift_num_lock);
    s.type("c").run();
    EXPECT_EQ(s.row(1, 1, 2), " N");
    EXPECT_EQ(s.attribute(1, 1), 0x30);
}

TEST(MainLoop, ClockChangesOnlyWithTheMinute) {
    Scenario s;
    s.host.set_time({9, 5, 0, 0});
    s.start();
    s.type("a").run();
    EXPECT_EQ(s.row(1, 9, 5), "09:05");
    // Overwrites the hour on the screen, so that a redraw of the clock would show by wiping out
    // the xx.
    draw_descriptor(s.ed, Descriptor{0x70, 1, 9, "xx"});
    s.host.set_time({9, 5, 59, 99});
    s.type("b").run();
    EXPECT_EQ(s.row(1, 9, 5), "xx:05"); // the same minute: not redrawn
    s.host.set_time({23, 59, 0, 0});
    s.type("c").run();
    EXPECT_EQ(s.row(1, 9, 5), "23:59");
}

} // namespace
} // namespace tarn
