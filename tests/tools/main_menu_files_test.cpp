// The Main menu's file commands on real files: the keys go through the menus, the save questions
// and the file name prompts to the text engine's own load and save operations, in a fresh
// directory that is the DOS current directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_script.h"
#include "scenario.h"
#include "support/temp_dir.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::Scenario;
namespace key = pc::key;

class MainMenuFiles : public ::testing::Test {
  protected:
    MainMenuFiles() { EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0); }
    std::string file_name_field() const { return s.row(1, 46, 12); }
    test::TempDir dir;
    Scenario s;
};

TEST_F(MainMenuFiles, SaveQuestionThenLoadATypedName) {
    dir.write("a.txt", "alpha\n");
    dir.write("b.txt", "beta\r\n");
    s.start({"a.txt"});
    s.press(key::end).type("!");
    // Load File on the modified file: Y, Enter keeps the name at "Save Main File", then the new
    // name at "Load Main File".
    push_keys(s, {key::f2, "l", "y", key::enter, "b.txt", key::enter}).run();
    EXPECT_EQ(dir.read("a.txt"), "alpha!\n");
    EXPECT_EQ(s.text(), "beta\r\n");
    EXPECT_SCREEN(s, {.row = 2, .rows = "^beta |"});
    EXPECT_EQ(file_name_field(), "b.txt       ");
    EXPECT_EQ(s.ed.window().change_flags, 2);
    // Line 1, column 1, and the status row says so.
    EXPECT_SCREEN(s, {.row = 1, .column = 68, .rows = "1      1    |"});
    EXPECT_EQ(s.ed.menu_selections.of(PullDown::Main), 1);
}

TEST_F(MainMenuFiles, OpenEditAndCloseTheSecondaryFile) {
    dir.write("a.txt", "alpha\n");
    dir.write("c.txt", "gamma\r\n");
    s.start({"a.txt"});
    push_keys(s, {key::f2, "p", "c.txt", key::enter}).run();
    EXPECT_EQ(s.ed.windows.active_window, Window::Secondary);
    EXPECT_SCREEN(s, {.row = 2, .rows = "alpha|"});
    EXPECT_SCREEN(s, {.row = 13, .rows = R"(
                           ── ↑ F7  ↓ |
                          ^gamma       |
                          )"});
    EXPECT_EQ(file_name_field(), "c.txt       ");

    // Close Secondary File on the edited file: Y, then Enter saves it under its name.
    push_keys(s, {"G", key::f2, "c", "y", key::enter}).run();
    EXPECT_EQ(dir.read("c.txt"), "Gamma\r\n");
    EXPECT_FALSE(s.ed.windows.secondary_open);
    EXPECT_EQ(s.ed.windows.active_window, Window::Main);
    EXPECT_EQ(s.ed.window().bottom_row, 24);
    EXPECT_SCREEN(s, {.row = 13, .rows = testing::repeated_rows(2, std::string(80, ' ') + "|")});
    EXPECT_EQ(file_name_field(), "a.txt       ");
    EXPECT_EQ(s.cursor_row(), 2);

    // The next Open Secondary File proposes the last name; N at the question loses the edit.
    push_keys(s, {key::f2, "p", key::enter, "H", key::f2, "c", "n"}).run();
    EXPECT_EQ(dir.read("c.txt"), "Gamma\r\n");
    EXPECT_FALSE(s.ed.windows.secondary_open);

    // New in the secondary window closes the secondary file and leaves the main text alone.
    push_keys(s, {key::f2, "p", key::enter, key::f2, "n"}).run();
    EXPECT_FALSE(s.ed.windows.secondary_open);
    EXPECT_EQ(s.text(), "alpha\r\n");
    EXPECT_EQ(file_name_field(), "a.txt       ");
}

TEST_F(MainMenuFiles, NewTextNeedsANameBeforeItIsSaved) {
    dir.write("a.txt", "alpha\n");
    s.start({"a.txt"});
    push_keys(s, {key::f2, "n"}).run();
    EXPECT_EQ(s.end_offset(), 0);
    EXPECT_SCREEN(s, {.row = 2, .rows = "^     |"});
    EXPECT_EQ(file_name_field(), std::string(12, ' '));
    EXPECT_SCREEN(s, {.row = 1, .column = 27, .rows = "1     |"}); // the file size

    // Enter on the blank name saves nothing: no file is made under a name of blanks.
    push_keys(s, {"new", key::f2, "s", key::enter}).run();
    EXPECT_SCREEN(s, {.row = 11, .column = 27, .rows = R"(
                          ║                       ║|
                          ║     PATH NOT FOUND    ║|
                          ║                       ║|
                          )"});
    EXPECT_EQ(dir.names(), std::vector<std::string>{"a.txt"});

    // Quit asks again, since nothing was saved; a typed name saves the text.
    Scenario t;
    ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
    t.start({"a.txt"});
    push_keys(t, {key::f2, "n", "new", key::f2, "s", key::enter, key::escape, key::f2, "q", "y",
                  "new.txt", key::enter})
        .run();
    EXPECT_TRUE(t.quit);
    EXPECT_EQ(dir.read("new.txt"), "new\n"); // as typed
    EXPECT_EQ(dir.read("a.txt"), "alpha\n");
}

} // namespace
} // namespace tarn
