// The file chooser behind the Main menu's File Directory, on real directories: the pattern it
// proposes, the pages of the listing, the arrow keys, walking into directories and back, and the
// chosen file loaded into the main or the secondary window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "key_script.h"
#include "pc/cp437.h"
#include "pc/dos_path.h"
#include "scenario.h"
#include "support/temp_dir.h"
#include "text/text_files.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::push_keys;
using testing::Scenario;
namespace key = pc::key;
using pc::operator""_cp437;

constexpr char arrow = "→"_cp437[0];

void set_extension(Scenario& s, std::string_view extension) {
    for (size_t i = 0; i < 3; ++i) {
        s.ed.config.default_extension[i] = i < extension.size() ? extension[i] : ' ';
    }
}

// Starts the editor with the directory as the DOS current directory and no default extension.
void start_in(Scenario& s, const test::TempDir& dir) {
    EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    s.start();
    set_extension(s, "");
}

int grid_column(int entry) {
    return entry % 3 == 0 ? 4 : entry % 3 == 1 ? 31 : 56;
}

// Where the selection arrow is: the entry to its right, or -1.
int selected_entry(const Scenario& s) {
    int found = -1;
    for (int k = 0; k < 48; ++k) {
        const int row = 4 + k / 3;
        const int column = grid_column(k) - 1;
        if (s.row(row, column, 1)[0] == arrow) {
            EXPECT_EQ(found, -1) << "two arrows";
            EXPECT_EQ(s.attribute(row, column), 0x8F);
            found = k;
        }
    }
    return found;
}

// The pattern on the listing's top line.
std::string shown_pattern(const Scenario& s) {
    const std::string text = s.row(3, 17, 61);
    return text.substr(0, text.find("─"_cp437));
}

// Opens the chooser and types the pattern (nothing: the proposal is kept), then the keys.
Scenario& list(Scenario& s, std::string_view pattern, const KeyScript& then = {}) {
    push_keys(s, {key::f2, "f"});
    s.type(pattern);
    push_keys(s, {key::enter});
    return push_keys(s, then);
}

class FileChooser : public ::testing::Test {
  protected:
    FileChooser() { start_in(s, dir); }
    // The directory as a pattern shows it, with its "\" at the end.
    std::string dos_dir() const {
        return "C:\\" + pc::dos_directory_form(dir.path().string()) + "\\";
    }
    test::TempDir dir;
    Scenario s;
};

TEST_F(FileChooser, ThePatternProposedIsTheCurrentDirectoryWithTheDefaultExtension) {
    struct Case {
        std::string_view extension;
        std::string_view name;
    };
    const Case cases[] = {{"PAS", "*.PAS"}, {"", "*.*"}, {"C", "*.C"}};
    for (const Case& c : cases) {
        Scenario t;
        start_in(t, dir);
        set_extension(t, c.extension);
        push_keys(t, {key::f2, "f"}).run();
        const std::string expected = dos_dir() + std::string(c.name);
        const std::string rest(78 - expected.size(), ' ');
        EXPECT_SCREEN(t, {.row = 2, .column = 1, .rows = "Search String:|"});
        EXPECT_SCREEN(t, {.row = 3,
                          .column = 1,
                          .rows = expected + rest + "|",
                          .attributes = std::string(expected.size(), 'r') +
                                        std::string(rest.size(), 'n') + "|",
                          .legend = {{'n', 0x07}, {'r', 0x70}}});
    }
    // At the root there is no doubled "\".
    Scenario root;
    EXPECT_EQ(root.pc.files.set_current_directory("/"), 0);
    root.start();
    set_extension(root, "PAS");
    push_keys(root, {key::f2, "f"}).run();
    EXPECT_SCREEN(root, {.row = 3, .column = 1, .rows = "C:\\*.PAS  |"});
}

TEST_F(FileChooser, TheListingShowsDirectoriesBrightAndFilesWithTheirSizes) {
    dir.write("A.TXT", std::string(1234567, 'a'));
    dir.write("B.TXT", "");
    dir.write("SUB/X.TXT", "x");
    dir.write("BIG.DAT", "");
    std::filesystem::resize_file(dir / "BIG.DAT", 123456789);
    push_keys(s, {key::f2, "f", key::enter}).run();
    EXPECT_SCREEN(s, {.row = 3, .column = 1, .rows = "┌─Directory of:─|"});
    EXPECT_EQ(shown_pattern(s), dos_dir() + "*.*");
    // "." is never listed; ".." and SUB are directories, bright (b) and without a size. A size too
    // wide for its 9 cells is shown in kilobytes. One page holds them all; the first entry has
    // the blinking arrow (k).
    EXPECT_SCREEN(s, {.row = 4,
                      .rows = R"(
         │ →..                         A.TXT        1,234,567   B.TXT        0        │ |
         │  BIG.DAT      120,564K      SUB                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │                                                                            │ |
         │  Use Arrow Keys and ENTER to Select File, ESC to Exit.                     │ |
        )",
                      .attributes = R"(
        nnnkbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        )",
                      .legend = {{'b', 0x0F}, {'k', 0x8F}, {'n', 0x07}}});
    EXPECT_SCREEN(s, {.row = 23, .column = 1, .rows = "└─Bytes Free:─|"});
    EXPECT_NE(s.row(23, 15, 1), "─"_cp437); // the free space is shown
}

TEST_F(FileChooser, PagesOfFortyEightEntries) {
    struct Case {
        int files;
        int spaces;
        std::string first; // the first entry then shown
        std::string last;  // the last
    };
    const Case cases[] = {
        {50, 0, "F100.TXT", "F147.TXT"},
        {50, 1, "F148.TXT", "F149.TXT"},
        {50, 2, "F100.TXT", "F147.TXT"}, // the last page leads back to the first
        // The second page would be empty: Space starts again from the first.
        {48, 1, "F100.TXT", "F147.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.files << " files, " << c.spaces << " spaces");
        test::TempDir many;
        for (int n = 0; n < c.files; ++n) {
            many.write(std::to_string(100 + n).insert(0, 1, 'F') + ".TXT", "");
        }
        Scenario t;
        start_in(t, many);
        list(t, "*.TXT").type(std::string(c.spaces, ' ')).run();
        EXPECT_EQ(t.row(4, 4, 8), c.first);
        const int count = c.first == c.last ? 1 : c.last == "F149.TXT" ? 2 : 48;
        EXPECT_EQ(t.row(4 + (count - 1) / 3, grid_column(count - 1), 8), c.last);
        if (count < 48) {
            EXPECT_EQ(t.row(4 + count / 3, grid_column(count), 8), std::string(8, ' '));
        }
        // The line stays on the last page, where Space leads back to the first.
        EXPECT_SCREEN(t, {.row = 21,
                          .column = 4,
                          .rows = "Press SPACEBAR to see other files or...|",
                          .attributes = "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr|",
                          .legend = {{'r', 0x70}}});
        EXPECT_EQ(selected_entry(t), 0);
    }
}

TEST_F(FileChooser, ArrowKeysMoveTheSelectionWithinThePage) {
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
        dir.write(std::string(name) + ".TXT", "");
    }
    struct Case {
        KeyScript keys;
        int selected;
    };
    // Seven entries: a move that would leave the page selects its last entry.
    const Case cases[] = {
        {{key::right}, 1},
        {{key::down}, 3},
        {{key::down, key::down}, 6},
        {{key::down, key::down, key::down}, 6},
        {{key::left}, 6},
        {{key::right, key::up}, 6},
        {{key::down, key::right, key::left, key::left}, 2},
        {{key::down, key::down, key::right}, 6},
        {{key::down, key::up}, 0},
        {{key::tab, "x"}, 0}, // other keys do nothing
    };
    for (const Case& c : cases) {
        Scenario t;
        start_in(t, dir);
        list(t, "*.TXT", c.keys).run();
        EXPECT_EQ(selected_entry(t), c.selected) << "case " << (&c - cases);
    }
}

TEST_F(FileChooser, DirectoriesAreEnteredAndLeft) {
    dir.write("SUB/INNER.TXT", "");
    dir.write("AB/X.TXT", "");
    struct Case {
        const char* what;
        std::string pattern; // typed
        KeyScript keys;      // then
        std::string shown;   // the pattern listed at the end
        std::string first;   // the first entry listed
    };
    // A typed pattern is in capitals; the proposed one as DOS gives the directory.
    const std::string base = dos_dir();
    const Case cases[] = {
        {"into SUB", "", {key::right, key::right, key::enter}, base + "SUB\\*.*", ".."},
        {"into SUB and back",
         "",
         {key::right, key::right, key::enter, key::enter},
         base + "*.*",
         ".."},
        {"up from SUB", base + "SUB\\*.*", {key::enter}, base + "*.*", ".."},
        // A directory part of at most 6 characters goes up through "..".
        {"up from a short part", "AB\\*.*", {key::enter}, "AB\\..\\*.*", ".."},
        // A part that ends in ".." is not cut back, which would lead down again.
        {"up from a part ending in ..",
         base + "SUB\\..\\*.*",
         {key::enter},
         base + "SUB\\..\\..\\*.*",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario t;
        start_in(t, dir);
        list(t, c.pattern, c.keys).run();
        EXPECT_TRUE(pc::equal_ignoring_case(shown_pattern(t), c.shown)) << shown_pattern(t);
        if (!c.first.empty()) {
            EXPECT_EQ(t.row(4, 4, c.first.size()), c.first);
        }
    }
}

TEST_F(FileChooser, AShorterPatternLeavesNothingOfALongerOneOnTheFrameLine) {
    // A directory deep enough for a pattern of 63 characters, which fills the line to column 77.
    std::string pattern = dos_dir();
    std::string host_part;
    for (int n = 0; pattern.size() + 3 < 63; ++n) {
        const size_t need = 63 - 3 - pattern.size();
        const size_t length = need <= 9 ? need - 1 : need == 10 ? 7 : 8;
        const std::string name = std::string(length - 1, 'D') + std::to_string(n % 10);
        pattern += name + "\\";
        host_part += name + "/";
    }
    pattern += "*.*";
    ASSERT_EQ(pattern.size(), 63u);
    dir.write(host_part + "X.TXT", "");
    // Up through "..": the frame line is whole again after the shorter pattern.
    list(s, pattern, {key::enter}).run();
    const std::string shown = shown_pattern(s);
    ASSERT_LT(shown.size(), 60u) << shown;
    // The rest of the line and the frame's corner.
    EXPECT_SCREEN(s,
                  {.row = 3,
                   .column = 17 + static_cast<int>(shown.size()),
                   .rows = testing::picture_text(std::string(61 - shown.size(), '\xC4')) + "┐|"});
}

// The question on the listing's last row once a file is chosen.
constexpr const char* load_file_as = R"(
         │  Load File as:    Main   Secondary                                         │ |
        )";

TEST_F(FileChooser, AChosenFileIsLoadedIntoTheChosenWindow) {
    dir.write("MAKEFILE", "all:\n");
    dir.write("OTHER.TXT", "other\r\n");
    // Entries: "..", MAKEFILE, OTHER.TXT.
    list(s, "", {key::right, key::enter}).run();
    // Main is selected at first (r); Secondary has its hot letter (b).
    EXPECT_SCREEN(s, {.row = 21,
                      .rows = load_file_as,
                      .attributes = R"(
        nnnnnnnnnnnnnnnnnnrrrrrrrrrnbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        )",
                      .legend = {{'b', 0x0F}, {'n', 0x07}, {'r', 0x70}}});

    // The name without an extension gets its final point, so no default extension is added.
    Scenario main;
    start_in(main, dir);
    set_extension(main, "PAS");
    list(main, dos_dir() + "*.*", {key::right, key::enter, key::enter}).run();
    EXPECT_TRUE(pc::equal_ignoring_case(file_name_text(main.ed.window(Window::Main).file_name),
                                        dos_dir() + "MAKEFILE."));
    EXPECT_EQ(main.text(), "all:\r\n");
    // The chooser is closed.
    EXPECT_SCREEN(main, {.row = 2, .rows = R"(
                             ^all:      |
                                       |
                             )"});
    EXPECT_EQ(main.ed.menu_selections.of(PullDown::Main), 1);

    // Secondary, with its hot letter; the next use proposes it again.
    Scenario secondary;
    start_in(secondary, dir);
    list(secondary, "", {key::right, key::right, key::enter, "s"});
    list(secondary, "", {key::right, key::enter}).run();
    EXPECT_TRUE(secondary.ed.windows.secondary_open);
    EXPECT_EQ(secondary.ed.windows.active_window, Window::Secondary);
    EXPECT_EQ(file_name_text(secondary.ed.window(Window::Secondary).file_name),
              dos_dir() + "OTHER.TXT");
    EXPECT_EQ(secondary.text(), "other\r\n");
    EXPECT_SCREEN(secondary, {.row = 21,
                              .rows = load_file_as,
                              .attributes = R"(
        nnnnnnnnnnnnnnnnnnnnnbnnnnnnrrrrrrrrrnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        )",
                              .legend = {{'b', 0x0F}, {'n', 0x07}, {'r', 0x70}}});
}

// A chosen file is loaded in its own form, in either window: saved unedited, it is the same
// bytes.
TEST_F(FileChooser, AChosenFileKeepsItsForm) {
    const std::string file = "all:\n\t@echo \xE2\x94\x82 caf\xC3\xA9\n";
    dir.write("MAKEFILE", file);
    list(s, "", {key::right, key::enter, "s"}).run();
    ASSERT_EQ(s.ed.windows.active_window, Window::Secondary);
    EXPECT_EQ(s.row(15, 0, 16), "    @echo \xB3 caf\x82");
    save_secondary_file(s.ed);
    EXPECT_EQ(dir.read("MAKEFILE"), file);
}

TEST_F(FileChooser, AModifiedMainFileIsSavedOrGivenUpBeforeTheChosenOneIsLoaded) {
    dir.write("A.TXT", "a\r\n");
    dir.write("B.TXT", "b\r\n");
    s.type("x");
    // Y, then Esc at "Save Main File": the text is not saved, so the question comes again and the
    // text stays.
    list(s, dos_dir() + "*.TXT", {key::right, key::enter, key::enter, "y", key::escape}).run();
    EXPECT_SCREEN(s, {.row = 11, .column = 27, .rows = R"(
                          ║     SAVE MAIN FILE    ║|
                          ║         (Y/N)?        ║|
                          )"});
    EXPECT_EQ(s.text(), "x\r\n");

    // N gives the changes up: the chosen file is loaded.
    Scenario t;
    start_in(t, dir);
    t.type("x");
    list(t, dos_dir() + "*.TXT", {key::right, key::enter, key::enter, "y", key::escape, "n"}).run();
    EXPECT_EQ(t.text(), "b\r\n");
    EXPECT_TRUE(pc::equal_ignoring_case(file_name_text(t.ed.window(Window::Main).file_name),
                                        dos_dir() + "B.TXT"));
}

TEST_F(FileChooser, WaysOutChangeNoFileName) {
    dir.write("A.TXT", "a\r\n");
    struct Case {
        const char* what;
        KeyScript keys;
    };
    const Case cases[] = {
        {"Esc at the pattern", {key::f2, "f", "*.TXT", key::escape}},
        {"Esc in the listing", {key::f2, "f", key::enter, key::escape}},
        {"Esc at Load File as, then in the listing",
         {key::f2, "f", key::enter, key::right, key::enter, key::escape, key::escape}},
        {"nothing found", {key::f2, "f", "*.XYZ", key::enter, key::escape}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario t;
        start_in(t, dir);
        t.type("kept").run();
        const std::string before = t.row(2);
        push_keys(t, c.keys).run();
        EXPECT_FALSE(file_name_given(t.ed.window(Window::Main).file_name));
        EXPECT_FALSE(file_name_given(t.ed.window(Window::Secondary).file_name));
        EXPECT_EQ(t.row(2), before); // the screen under the chooser is back
        EXPECT_SCREEN(t, {.row = 3, .rows = std::string(80, ' ') + "|"});
        EXPECT_EQ(t.text(), "kept\r\n");
    }
}

// Every name the pattern matches is listed: one longer than its 12 cells is cut with the mark in
// its last cell, one with characters code page 437 lacks shows the mark for them, and choosing
// either loads that very file, which a save writes back under its own name.
TEST_F(FileChooser, LongAndForeignNamesAreListedAndLoadTheirFile) {
    dir.write("expat_external.h", "ext\n");
    dir.write("with space.c", "ws\n");
    dir.write("caf\u00E9.txt", "cafe\n");
    dir.write("\u65E5\u672C.txt", "nihon\n");
    dir.write("long_directory_name/x", "");
    // By DOS name, the bytes from 80h last.
    list(s, "").run();
    EXPECT_EQ(s.row(4, 4, 26), ".." + std::string(24, ' '));
    EXPECT_EQ(s.row(4, 31, 22), "caf\x82.txt     5        ");
    EXPECT_EQ(s.row(4, 56, 22), "expat_exter\xAF 4        ");
    EXPECT_EQ(s.row(5, 4, 13), "long_direct\xAF ");
    EXPECT_EQ(s.attribute(5, 4), 0x0F);
    EXPECT_EQ(s.row(5, 31, 22), "with space.c 3        ");
    EXPECT_EQ(s.row(5, 56, 22), "\xAF\xAF.txt       6        ");

    struct Case {
        int entry;
        std::string text;
        std::string shown; // in the status row
    };
    const Case cases[] = {
        {1, "cafe\r\n", "caf\x82.txt    "},
        {2, "ext\r\n", "expat_exter\xAF"},
        {4, "ws\r\n", "with space.c"},
        {5, "nihon\r\n", "\xAF\xAF.txt      "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Scenario t;
        start_in(t, dir);
        list(t, "");
        t.press(key::right, c.entry);
        push_keys(t, {key::enter, key::enter}).run();
        EXPECT_EQ(t.text(), c.text);
        EXPECT_EQ(t.row(1, 46, 12), c.shown);
    }
    Scenario saved;
    start_in(saved, dir);
    list(saved, "",
         {key::right, key::right, key::right, key::right, key::right, key::enter, key::enter, "N",
          key::f2, "s", key::enter})
        .run();
    EXPECT_EQ(dir.read("\u65E5\u672C.txt"), "Nihon\n");
    EXPECT_EQ(dir.names().size(), 5u); // nothing was made under the shown name

    // A long directory name is entered under its whole name, with the whole name pattern.
    dir.write("long_directory_name/no_extension_", "");
    const std::string pattern(19, '?');
    Scenario entered;
    start_in(entered, dir);
    list(entered, dos_dir() + pattern, {key::right, key::enter}).run();
    EXPECT_TRUE(shown_pattern(entered).ends_with("\\long_directory_name\\" + pattern));
    EXPECT_EQ(entered.row(4, 31, 13), "no_extensio\xAF ");
}

// Fifty long names: the second page holds the last two, and choosing one loads it.
TEST_F(FileChooser, FiftyLongNamesOnTwoPages) {
    for (int n = 100; n < 150; ++n) {
        dir.write("a_long_file_name_" + std::to_string(n) + ".txt", std::to_string(n) + "\n");
    }
    list(s, "*.TXT", {" ", key::right, key::enter, key::enter}).run();
    EXPECT_EQ(s.text(), "149\r\n");
    EXPECT_EQ(file_name_text(s.ed.window(Window::Main).file_name), "a_long_file_name_149.txt");
    EXPECT_EQ(s.row(1, 46, 12), "a_long_file\xAF");
}

TEST_F(FileChooser, MessagesAndDeviceErrors) {
    dir.write("A.TXT", "a\r\n");
    // No match: FILE NOT FOUND in the error box over the listing.
    list(s, "*.XYZ").run();
    EXPECT_SCREEN(s, {.row = 11, .column = 27, .rows = R"(
                          ║                       ║|
                          ║     FILE NOT FOUND    ║|
                          ║                       ║|
                          )"});

    // The Load File as line stays after Esc, with the listing's keys working again.
    Scenario t;
    start_in(t, dir);
    list(t, "", {key::right, key::enter, key::escape, key::left}).run();
    EXPECT_SCREEN(t, {.row = 21, .column = 4, .rows = "Load File as: |"});
    EXPECT_EQ(selected_entry(t), 0);

    // A device error given up during the free-space query or the search ends the chooser
    // without a message.
    for (const pc::FileOperation operation :
         {pc::FileOperation::DiskSpace, pc::FileOperation::Search}) {
        Scenario u;
        start_in(u, dir);
        u.host.fail_file_operations(1, operation);
        list(u, "", {"n"}).run();
        EXPECT_EQ(u.row(12, 28, 23).find("FILE NOT FOUND"), std::string::npos);
        EXPECT_SCREEN(u, {.row = 3, .rows = std::string(80, ' ') + "|"}); // the chooser is closed
        EXPECT_FALSE(u.ed.critical_error.flag);
        EXPECT_EQ(u.host.script_ends(), 1); // and the editor waits for keys again
    }
}

} // namespace
} // namespace tarn

namespace tarn {
namespace {

// A path longer than a typed name loads all the same: from the current directory when that fits,
// else whole beside the window's name, which then shows its end; a save writes the same file, and
// a name typed at the save replaces it.
TEST(FileChooserPaths, AFileOfAnyPathLengthLoadsAndIsSavedThere) {
    test::TempDir dir;
    const std::string deep = std::string(20, 'd') + "/" + std::string(20, 'e');
    dir.write("work/" + deep + "/notes_with_a_long_name.txt", "deep\n");
    dir.write("other/x", "");
    const std::string work = "C:\\" + pc::dos_directory_form((dir / "work").string()) + "\\";
    const std::string file =
        deep.substr(0, 20) + "\\" + deep.substr(21) + "\\notes_with_a_long_name.txt";
    ASSERT_GT(work.size() + file.size(), 78u);
    ASSERT_LE(file.size(), 78u);
    struct Case {
        const char* what;
        const char* current; // the DOS current directory, under the test's directory
        std::string record;  // what the window's name record holds ("": its end after the mark)
    };
    const Case cases[] = {
        {"under the current directory", "work", file},
        {"elsewhere", "other", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::Scenario s;
        start_in(s, dir);
        ASSERT_EQ(s.pc.files.set_current_directory((dir / c.current).string()), 0);
        // Into the two directories, then the file, into the main window.
        list(s, work + "*.*",
             {key::right, key::enter, key::right, key::enter, key::right, key::enter, key::enter})
            .run();
        EXPECT_EQ(s.text(), "deep\r\n");
        EXPECT_EQ(s.row(1, 46, 12), "notes_with_\xAF");
        const std::string record(file_name_text(s.ed.window(Window::Main).file_name));
        if (!c.record.empty()) {
            EXPECT_EQ(record, c.record);
        } else {
            EXPECT_EQ(record.size(), 78u);
            EXPECT_EQ(record[0], '\xAF');
            EXPECT_TRUE(record.ends_with(file)) << record;
        }
        // Saved under the name as it stands, then under one typed.
        s.type("X");
        push_keys(s, {key::f2, "s", key::enter}).run();
        EXPECT_EQ(dir.read("work/" + deep + "/notes_with_a_long_name.txt"), "Xeep\n");
        push_keys(s, {key::f2, "s", "short.txt", key::enter}).run();
        EXPECT_EQ(dir.read(std::string(c.current) + "/short.txt"), "Xeep\n");
        EXPECT_EQ(file_name_text(s.ed.window(Window::Main).file_name), "short.txt");
        dir.write("work/" + deep + "/notes_with_a_long_name.txt", "deep\n");
    }
}

} // namespace
} // namespace tarn
