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
AfterCommand again_once(ToolsEditor&) {
    return ++times_run == 1 ? AfterCommand::OpenAgain : AfterCommand::Close;
}
AfterCommand end_program(ToolsEditor& ed) {
    ed.quit_flag = 1;
    return AfterCommand::Close;
}

constexpr Popup popup{0x07, 0, 0, 5, 12, SaveAreaId::Common, ColourSet::None};
constexpr auto texts = make_menu_texts<6, 2>({{{"Again"}, {"End"}}});
constexpr auto items = lay_out_items(texts, 2, 3);
constexpr std::array<Action, 1> opening = {&popup};
constexpr std::array<MenuCommand, 2> commands = {again_once, end_program};
const PullDownMenu menu{
    opening, &popup, {items, hot_letters_of(texts)}, commands, SelectionRule::Kept};

TEST(PullDownMenu, ACommandCanOpenTheMenuAgain) {
    Scenario s;
    s.start();
    s.pc.video.set_cursor(7, 9);
    times_run = 0;
    uint8_t selection = 1;
    s.press(key::enter).press(key::enter); // the second Enter is read by the menu opened again
    open_pull_down_menu(s.ed, menu, selection);
    EXPECT_EQ(times_run, 2);
    EXPECT_EQ(s.row(2, 3, 5), "     "); // closed
    EXPECT_EQ(s.cursor_row(), 7);
    EXPECT_EQ(s.cursor_column(), 9);
    EXPECT_EQ(s.row(1, 75, 5), "10   "); // the column field is redrawn
}

TEST(PullDownMenu, NothingIsDrawnAfterACommandThatEndsTheProgram) {
    Scenario s;
    s.start();
    s.pc.video.set_cursor(7, 9);
    uint8_t selection = 1;
    s.type("e");
    open_pull_down_menu(s.ed, menu, selection);
    EXPECT_EQ(s.ed.quit_flag, 1);
    EXPECT_EQ(s.cursor_row(), 25); // still hidden
    EXPECT_EQ(s.row(1, 75, 5), "     ");
}

TEST(DialogWindow, OpensFramedAndClosesWithTheScreenBack) {
    Scenario s;
    s.start();
    const std::string under = s.row(1);
    run_action_list(s.ed, standard_dialog_opening);
    EXPECT_EQ(s.row(1, 1, 3), "\xD5\xCD\xCD");
    EXPECT_EQ(s.row(1, 52, 2), "\xB8 ");
    EXPECT_EQ(s.row(10, 1, 2), "\xC0\xC4");
    EXPECT_EQ(s.row(10, 52, 1), "\xD9");
    EXPECT_EQ(s.attribute(1, 1), 0x0F);
    EXPECT_EQ(s.attribute(2, 2), 0x07);
    toggle_popup(s.ed, standard_dialog_popup);
    EXPECT_EQ(s.row(1), under);
}

} // namespace
} // namespace tarn
