// The mouse in Graf: a click moves the cursor, a drag marks the block.
#include "graf/graf_mouse.h"

#include <gtest/gtest.h>

#include "graf_scenario.h"

namespace tarn {
namespace {

using testing::GrafTest;
namespace key = pc::key;

class GrafMouse : public GrafTest {
  protected:
    // F3 G opens Graf; the mouse and the keys follow, as the script gives them.
    void enter_graf() { s.press(key::f3).type("g"); }
};

TEST_F(GrafMouse, AClickMovesTheCursorButNotOntoTheSymbolBox) {
    enter_graf();
    // The box stands on rows 20 to 24, columns 0 to 53; the letter types its symbol and steps on.
    s.click(7, 33).click(22, 10).type("x").run();
    EXPECT_NE(character(7, 33), ' ');
    EXPECT_EQ(s.ed.graf.cursor_row, 7);
    EXPECT_EQ(s.ed.graf.cursor_column, 34);
    EXPECT_EQ(s.cursor_row(), 7);
    EXPECT_EQ(s.cursor_column(), 34);
    EXPECT_SCREEN(s, {.row = 21, .column = 1, .rows = " CURSOR: 7   34  →|"});
}

TEST_F(GrafMouse, ADragMarksTheBlockFromEitherCorner) {
    for (const bool down_right : {true, false}) {
        testing::Scenario t;
        t.start();
        t.press(key::f3).type("g");
        if (down_right) {
            t.drag(3, 4, 6, 12);
        } else {
            t.drag(6, 12, 3, 4);
        }
        t.run();
        const MarkedBlock& block = t.ed.graf.block;
        EXPECT_EQ(block.top, 3) << down_right;
        EXPECT_EQ(block.left, 4) << down_right;
        EXPECT_EQ(block.bottom, 6) << down_right;
        EXPECT_EQ(block.right, 12) << down_right;
        EXPECT_SCREEN(t, {.row = 3, .column = 3, .rows = "          |"}); // no outline left
        EXPECT_EQ(t.row(20, 0, 1), "\xC9") << "the symbol box is back";
    }
}

TEST_F(GrafMouse, TheOutlineFollowsThePointerWhileTheButtonIsHeld) {
    enter_graf();
    s.mouse(pc::MouseAction::Press, pc::MouseButton::Left, 3, 4)
        .mouse(pc::MouseAction::Move, pc::MouseButton::Left, 5, 7, 50)
        .run();
    EXPECT_SCREEN(s, {.row = 3,
                      .column = 3,
                      .rows = R"(
                           ┌──┐ |
                           │  │ |
                           └──^┘ |
                          )",
                      .attributes = R"(
                          nrrrrn|
                          nrnnrn|
                          nrrrrn|
                          )",
                      .legend = {{'n', 0x07}, {'r', 0x70}}});
}

TEST_F(GrafMouse, TheBlockMarkedIsTheOneTheBlockCommandsWorkOn) {
    put_text(4, 5, "ab");
    put_text(4, 9, "cd");
    enter_graf();
    s.drag(3, 4, 5, 7).press(key::ctrl_function(4)).press(key::enter).run(); // erase it
    EXPECT_EQ(canvas_row(4, 4, 7), "     cd");
}

} // namespace
} // namespace tarn
