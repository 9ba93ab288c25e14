#include "tools/pull_down_menus.h"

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

// The colours of the menus: the frame, the title and the hot letters (h), the other letters of the
// items (m), the selected item (s), and the text window below the popup (t).
const std::vector<testing::Shade> menu_colours = {
    {'h', 0x4F}, {'m', 0x47}, {'s', 0x70}, {'t', 0x17}};

// Each menu as its key opens it: the popup at the top left with its first item selected, the row
// of the text window below it, and the cursor hidden.
struct MenuPicture {
    uint16_t key;
    testing::Picture picture;
};

const MenuPicture pictures[] = {
    {key::f1,
     {.rows = R"(
            ╒═════Help Menu═╕|
            │               │|
            │  Program      │|
            │               │|
            │  Calculator   │|
            │               │|
            │  Ascii Table  │|
            │               │|
            │  Key Codes    │|
            └───────────────┘|
                             |
            )",
      .attributes = R"(
            hhhhhhhhhhhhhhhhh|
            hmmmmmmmmmmmmmmmh|
            hmmsssssssssssmmh|
            hmmmmmmmmmmmmmmmh|
            hmmhmmmmmmmmmmmmh|
            hmmmmmmmmmmmmmmmh|
            hmmhmmmmmmmmmmmmh|
            hmmmmmmmmmmmmmmmh|
            hmmhmmmmmmmmmmmmh|
            hhhhhhhhhhhhhhhhh|
            ttttttttttttttttt|
            )",
      .legend = menu_colours,
      .cursor = testing::hidden_cursor}},
    {key::f2,
     {.rows = R"(
            ╒═════════Main Menu═══════╕|
            │                         │|
            │   File Directory        │|
            │                         │|
            │   Load File             │|
            │                         │|
            │   Save File             │|
            │                         │|
            │   Open Secondary File   │|
            │                         │|
            │   Close Secondary File  │|
            │                         │|
            │   New                   │|
            │                         │|
            │   Dos Shell             │|
            │                         │|
            │   Options               │|
            │                         │|
            │   Quit                  │|
            └─────────────────────────┘|
                                       |
            )",
      .attributes = R"(
            hhhhhhhhhhhhhhhhhhhhhhhhhhh|
            hmmmmmmmmmmmmmmmmmmmmmmmmmh|
            hmmmssssssssssssssssssssmmh|
            hmmmmmmmmmmmmmmmmmmmmmmmmmh|
            hmmmhmmmmmmmmmmmmmmmmmmmmmh|
            hmmmmmmmmmmmmmmmmmmmmmmmmmh|
            hmmmhmmmmmmmmmmmmmmmmmmmmmh|
            hmmmmmmmmmmmmmmmmmmmmmmmmmh|
            hmmmmhmmmmmmmmmmmmmmmmmmmmh|
            hmmmmmmmmmmmmmmmmmmmmmmmmmh|
            hmmmhmmmmmmmmmmmmmmmmmmmmmh|
            hmmmmmmmmmmmmmmmmmmmmmmmmmh|
            hmmmhmmmmmmmmmmmmmmmmmmmmmh|
            hmmmmmmmmmmmmmmmmmmmmmmmmmh|
            hmmmhmmmmmmmmmmmmmmmmmmmmmh|
            hmmmmmmmmmmmmmmmmmmmmmmmmmh|
            hmmmhmmmmmmmmmmmmmmmmmmmmmh|
            hmmmmmmmmmmmmmmmmmmmmmmmmmh|
            hmmmhmmmmmmmmmmmmmmmmmmmmmh|
            hhhhhhhhhhhhhhhhhhhhhhhhhhh|
            ttttttttttttttttttttttttttt|
            )",
      .legend = menu_colours,
      .cursor = testing::hidden_cursor}},
    {key::f3,
     {.rows = R"(
            ╒═════Edit Menu═════╕|
            │                   │|
            │   Copy Block      │|
            │                   │|
            │   Del/Move Block  │|
            │                   │|
            │   Insert Block    │|
            │                   │|
            │   Undo            │|
            │                   │|
            │   Graf            │|
            └───────────────────┘|
                                 |
            )",
      .attributes = R"(
            hhhhhhhhhhhhhhhhhhhhh|
            hmmmmmmmmmmmmmmmmmmmh|
            hmmmssssssssssssssmmh|
            hmmmmmmmmmmmmmmmmmmmh|
            hmmmhmmmmmmmmmmmmmmmh|
            hmmmmmmmmmmmmmmmmmmmh|
            hmmmhmmmmmmmmmmmmmmmh|
            hmmmmmmmmmmmmmmmmmmmh|
            hmmmhmmmmmmmmmmmmmmmh|
            hmmmmmmmmmmmmmmmmmmmh|
            hmmmhmmmmmmmmmmmmmmmh|
            hhhhhhhhhhhhhhhhhhhhh|
            ttttttttttttttttttttt|
            )",
      .legend = menu_colours,
      .cursor = testing::hidden_cursor}},
    {key::f4,
     {.rows = R"(
            ╒═Search Menu═╕|
            │             │|
            │   Find      │|
            │             │|
            │   Change    │|
            └─────────────┘|
                           |
            )",
      .attributes = R"(
            hhhhhhhhhhhhhhh|
            hmmmmmmmmmmmmmh|
            hmmmssssssmmmmh|
            hmmmmmmmmmmmmmh|
            hmmmhmmmmmmmmmh|
            hhhhhhhhhhhhhhh|
            ttttttttttttttt|
            )",
      .legend = menu_colours,
      .cursor = testing::hidden_cursor}},
    {key::f5,
     {.rows = R"(
            ╒══Print Menu═══╕|
            │               │|
            │  Print All    │|
            │               │|
            │  Print Block  │|
            │               │|
            │  Cancel       │|
            └───────────────┘|
                             |
            )",
      .attributes = R"(
            hhhhhhhhhhhhhhhhh|
            hmmmmmmmmmmmmmmmh|
            hmmsssssssssssmmh|
            hmmmmmmmmmmmmmmmh|
            hmmmmmmmmhmmmmmmh|
            hmmmmmmmmmmmmmmmh|
            hmmhmmmmmmmmmmmmh|
            hhhhhhhhhhhhhhhhh|
            ttttttttttttttttt|
            )",
      .legend = menu_colours,
      .cursor = testing::hidden_cursor}},
    {key::f6,
     {.rows = R"(
            ╒═Run Menu══╕|
            │           │|
            │  Options  │|
            │           │|
            │  Compile  │|
            │           │|
            │  Debug    │|
            │           │|
            │  Run      │|
            └───────────┘|
                         |
            )",
      .attributes = R"(
            hhhhhhhhhhhhh|
            hmmmmmmmmmmmh|
            hmmsssssssmmh|
            hmmmmmmmmmmmh|
            hmmhmmmmmmmmh|
            hmmmmmmmmmmmh|
            hmmhmmmmmmmmh|
            hmmmmmmmmmmmh|
            hmmhmmmmmmmmh|
            hhhhhhhhhhhhh|
            ttttttttttttt|
            )",
      .legend = menu_colours,
      .cursor = testing::hidden_cursor}},
};

TEST(PullDownMenus, EachMenuOpensWithItsTitleFrameAndItems) {
    for (const MenuPicture& m : pictures) {
        SCOPED_TRACE(::testing::Message() << std::hex << m.key);
        Scenario s;
        s.start();
        s.press(m.key).run();
        EXPECT_SCREEN(s, m.picture);
    }
}

// With /C the menus keep the monochrome attributes of their records: bold (b) for the frame, the
// title and the hot letters, normal (n) for the rest, reverse (s) for the selected item.
TEST(PullDownMenus, WithoutColoursTheRecordsKeepTheirAttributes) {
    Scenario s;
    s.start({"/C"});
    s.press(key::f2).press(key::down).run();
    EXPECT_SCREEN(s, {.rows = pictures[1].picture.rows,
                      .attributes = R"(
                      bbbbbbbbbbbbbbbbbbbbbbbbbbb|
                      bnnnnnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnbnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnnnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnssssssssssssssssssssnnb|
                      bnnnnnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnbnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnnnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnnbnnnnnnnnnnnnnnnnnnnnb|
                      bnnnnnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnbnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnnnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnbnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnnnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnbnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnnnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnbnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnnnnnnnnnnnnnnnnnnnnnnnb|
                      bnnnbnnnnnnnnnnnnnnnnnnnnnb|
                      bbbbbbbbbbbbbbbbbbbbbbbbbbb|
                      nnnnnnnnnnnnnnnnnnnnnnnnnnn|
                      )",
                      .legend = {{'b', 0x0F}, {'n', 0x07}, {'s', 0x70}}});
}

TEST(PullDownMenus, SelectionRulesOfTheSixMenus) {
    struct Case {
        KeyScript keys; // the menu is used, then opened again with its key
        PullDown menu;
        uint8_t selection; // when it opens again
    };
    const Case cases[] = {
        // Help, Print and Run keep their selection; Esc restores the one the menu opened with.
        // The Help menu's tools close with two keys (Ascii Table, Key Codes) or Esc (Calculator).
        {{key::f1, key::down, key::down, key::enter, key::escape, key::escape, key::f1},
         PullDown::Help,
         3},
        {{key::f1, "k", key::escape, key::escape, key::f1, key::up, key::up, key::escape, key::f1},
         PullDown::Help,
         4},
        {{key::f1, "c", key::escape, key::f1}, PullDown::Help, 2},
        // Print Block with no block marked says so; a key closes the message.
        {{key::f5, "b", key::escape, key::f5}, PullDown::Print, 2},
        {{key::f5, "B", key::escape, key::f5}, PullDown::Print, 2},
        // Run with no program named: "Program not found", and a key goes on.
        {{key::f6, key::up, key::enter, key::escape, key::f6}, PullDown::Run, 4},
        // Edit and Search open on their first item.
        {{key::f3, key::down, key::down, key::down, key::enter, key::f3}, PullDown::Edit, 1},
        // (Esc leaves Change's mode chooser, the second Esc cancels its form.)
        {{key::f4, "c", key::escape, key::escape, key::f4}, PullDown::Search, 1},
        // Main goes back to its first item after every use, also after Esc.
        {{key::f2, key::down, key::down, key::escape, key::f2}, PullDown::Main, 1},
        {{key::f2, "o", key::escape, key::f2}, PullDown::Main, 1}, // Esc closes Options
        {{key::f2, "n", key::f2}, PullDown::Main, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "case " << i);
        Scenario s;
        s.start();
        push_keys(s, c.keys).run();
        EXPECT_EQ(s.ed.menu_selections.of(c.menu), c.selection);
        const MenuItem& item = pull_down_menu(c.menu).menu.items[c.selection - 1];
        EXPECT_EQ(s.attribute(item.row, item.column), 0x70);
    }
}

TEST(PullDownMenus, EscClosesTheMenuAndPutsTheScreenAndTheCursorBack) {
    Scenario s;
    s.start();
    s.load_text("one\r\ntwo\r\nthree\r\n");
    s.press(key::down).type("ab").run();
    std::vector<std::string> before;
    before.reserve(25);
    for (int row = 0; row < 25; ++row) {
        before.push_back(s.row(row));
    }
    for (const uint16_t menu_key : {key::f1, key::f2, key::f3, key::f4, key::f5, key::f6}) {
        s.press(menu_key).press(key::escape).run();
        for (int row = 0; row < 25; ++row) {
            EXPECT_EQ(s.row(row), before[row]) << row;
        }
        EXPECT_EQ(s.cursor_row(), 3);
        EXPECT_EQ(s.cursor_column(), 2);
    }
    EXPECT_EQ(s.text(), "one\r\ntwo\r\nthree\r\n"); // no command ran
    EXPECT_TRUE(s.ed.window().line_loaded);
}

TEST(PullDownMenus, UndoForgetsTheEditsOfTheCursorLine) {
    Scenario s;
    s.start();
    s.load_text("one\r\n");
    s.type("xy").press(key::f3).type("u").run();
    EXPECT_SCREEN(s, {.row = 2, .rows = "on^e |"});
    EXPECT_FALSE(s.ed.window().line_loaded);
    EXPECT_SCREEN(s, {.row = 1, .column = 75, .rows = "3    |"}); // the column field
}

// The whole path of a user who edits an empty file, saves it with F2 S Enter and quits with F2 Q.
TEST(PullDownMenus, EditSaveAndQuit) {
    test::TempDir dir;
    dir.write("notes.txt", "");
    Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    s.start({"notes.txt"});
    s.type("hello").press(key::enter).type("world");
    s.press(key::f2).type("s").press(key::enter);
    s.press(key::f2).type("q");
    s.type("left over");
    s.run();
    // The cursor line was committed before the save, which the quit did not ask about again.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(dir.read("notes.txt"), "hello\nworld\n");
    EXPECT_EQ(s.text(), "hello\r\nworld\r\n");
    EXPECT_TRUE(s.quit);
    EXPECT_EQ(s.ed.quit_flag, 1);
    EXPECT_EQ(s.row(0), std::string(80, ' ')); // the video mode was set again
    EXPECT_EQ(s.row(2), std::string(80, ' '));
    EXPECT_EQ(s.host.keys_left() + s.pc.keyboard_buffer.count(), 9u);
}

} // namespace
} // namespace tarn
