/*
 * Drives a two-item pull-down menu and the standard dialog directly on a scenario's screen, then
 * compares characters, attributes and cursor with what should be left there. The menu tests queue
 * their keys first, because open_pull_down_menu reads them itself and returns only once the menu
 * is done. What a command returns decides whether the menu opens again, and the quit flag decides
 * whether the screen is redrawn afterwards. The first command counts its runs in a variable shared
 * by the whole file, so a test that uses it has to reset the count before opening the menu.
 */
#include "tools/pull_down_menu.h"

#include <gtest/gtest.h>

#include "core/dialog_window.h"
#include "scenario.h"

namespace tarn {
namespace {

using testing::Scenario;
namespace key = pc::key;

// A menu of two items: the first asks for the menu again once, the second ends the program.
int times_run = 0;
// The count goes up before the comparison: from 0, the first run sees 1 and asks for the menu
// again, the second sees 2 and closes it.
AfterCommand again_once(ToolsEditor&) {
    return ++times_run == 1 ? AfterCommand::OpenAgain : AfterCommand::Close;
}
// Returns Close just as a finished again_once does, so the quit flag is all that tells the menu to
// leave the screen alone.
AfterCommand end_program(ToolsEditor& ed) {
    ed.quit_flag = 1;
    return AfterCommand::Close;
}

constexpr Popup popup{0x07, 0, 0, 5, 12, SaveAreaId::Common, ColourSet::None};
constexpr auto texts = make_menu_texts<6, 2>({{{"Again"}, {"End"}}});
constexpr auto items = lay_out_items(texts, 2, 3);
constexpr std::array<Action, 1> opening = {&popup};
constexpr std::array<MenuCommand, 2> commands = {again_once, end_program};
// Commands are matched to items by position, so their order must follow the texts: Again runs
// again_once, End runs end_program. The hot letters come from the same texts.
const PullDownMenu menu{
    opening, &popup, {items, hot_letters_of(texts)}, commands, SelectionRule::Kept};

TEST(PullDownMenu, ACommandCanOpenTheMenuAgain) {
    Scenario s;
    s.start();
    // Row and column count from 0 here, while the column field counts from 1: column 9 is shown as
    // 10 at the end of the test.
    s.pc.video.set_cursor(7, 9);
    times_run = 0;
    // Selections count from 1, so Enter runs Again. The menu opened again still stands on that
    // item, which is why the second Enter reaches again_once too.
    uint8_t selection = 1;
    s.press(key::enter).press(key::enter); // the second Enter is read by the menu opened again
    open_pull_down_menu(s.ed, menu, selection);
    EXPECT_EQ(times_run, 2);
    // Closed, with the text window back where the popup stood.
    EXPECT_SCREEN(s, {.row = 2,
                      .rows = R"(
                                       |
                                       |
                                       |
                                       |
                          )",
                      .attributes = R"(
                          ttttttttttttt|
                          ttttttttttttt|
                          ttttttttttttt|
                          ttttttttttttt|
                          )",
                      .legend = {{'t', 0x17}},
                      .cursor = {{7, 9}}});
    EXPECT_SCREEN(s, {.row = 1, .column = 75, .rows = "10   |"}); // the column field is redrawn
}

TEST(PullDownMenu, NothingIsDrawnAfterACommandThatEndsTheProgram) {
    Scenario s;
    s.start();
    s.pc.video.set_cursor(7, 9);
    uint8_t selection = 1;
    // The selection is on Again, so End can only be reached by its hot letter, which is accepted
    // in lower case.
    s.type("e");
    open_pull_down_menu(s.ed, menu, selection);
    EXPECT_EQ(s.ed.quit_flag, 1);
    // The cursor is still hidden, and the column field not drawn.
    EXPECT_SCREEN(s, {.row = 1, .column = 75, .rows = "     |", .cursor = testing::hidden_cursor});
}

TEST(DialogWindow, OpensFramedAndClosesWithTheScreenBack) {
    Scenario s;
    s.start();
    // Copied before the dialog opens, since the top edge of the frame covers part of this row.
    const std::string under = s.row(1);
    run_action_list(s.ed, standard_dialog_opening);
    // The frame (b) and the inside (n) over the status row (s) and the text window (t).
    EXPECT_SCREEN(s, {.row = 1,
                      .rows = R"(
                           ╒══════════════════════════════════════════════════╕ |
                           │                                                  │ |
                           │                                                  │ |
                           │                                                  │ |
                           │                                                  │ |
                           │                                                  │ |
                           │                                                  │ |
                           │                                                  │ |
                           │                                                  │ |
                           └──────────────────────────────────────────────────┘ |
                                                                                |
                          )",
                      .attributes = R"(
                          sbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbs|
                          tbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbt|
                          tbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbt|
                          tbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbt|
                          tbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbt|
                          tbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbt|
                          tbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbt|
                          tbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbt|
                          tbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbt|
                          tbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbt|
                          tttttttttttttttttttttttttttttttttttttttttttttttttttttt|
                          )",
                      .legend = {{'b', 0x0F}, {'n', 0x07}, {'s', 0x30}, {'t', 0x17}}});
    // The popup is already on the screen, so this toggle takes it away and puts back what it
    // covered. The check after it compares the characters of row 1, not their attributes.
    toggle_popup(s.ed, standard_dialog_popup);
    EXPECT_EQ(s.row(1), under);
}

} // namespace
} // namespace tarn
