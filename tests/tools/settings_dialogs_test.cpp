// The Options dialog of the Main menu and the Options dialog of the Run menu: what they show, what
// they change in the config image, and when they write TARN.SYS.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/config_image.h"
#include "key_script.h"
#include "scenario.h"
#include "support/temp_dir.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::Scenario;
namespace key = pc::key;

// The dialogs' frame and texts (b), labels (n), fields (r), the status row (s) and the text window
// (t) beside them.
const std::vector<testing::Shade> legend = {
    {'b', 0x0F}, {'n', 0x07}, {'r', 0x70}, {'s', 0x30}, {'t', 0x17}};

class SettingsDialogs : public ::testing::Test {
  protected:
    SettingsDialogs() { EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0); }
    std::string field(const std::array<uint8_t, 40>& bytes) const {
        return std::string(bytes.begin(), bytes.end());
    }
    test::TempDir dir;
    Scenario s;
};

TEST_F(SettingsDialogs, OptionsDialogOnScreen) {
    s.start();
    push_keys(s, {key::f2, "o"}).run(); // stops inside the form
    EXPECT_SCREEN(s, {.row = 1,
                      .column = 1,
                      .rows = R"(
                          ╒══Options:══════════════╕|
                          │                        │|
                          │ Default Extension: ^    │|
                          │                        │|
                          │          Tab Size: 4   │|
                          └──◄Press F10 to Save►───┘|
                          )",
                      .attributes = R"(
                          bbbbbbbbbbbbbbbbbbbbbbbbbb|
                          bbbbbbbbbbbbbbbbbbbbbbbbbb|
                          bbnnnnnnnnnnnnnnnnnnbrrrbb|
                          bbbbbbbbbbbbbbbbbbbbbbbbbb|
                          bbbbbbbbbbbnnnnnnnnnbrbbbb|
                          bbbbbbbbbbbbbbbbbbbbbbbbbb|
                          )",
                      .legend = legend});
}

TEST_F(SettingsDialogs, TabSizeFromTheDigit) {
    struct Case {
        KeyScript digit_keys; // typed at the tab digit
        uint16_t ending;      // F10 or Esc
        uint8_t tab_size;
    };
    const Case cases[] = {
        {{"7"}, key::f10, 7},         {{"0"}, key::f10, 2},
        {{"1"}, key::escape, 2},      // Esc keeps the new tab size for the run
        {{"x", "9"}, key::escape, 9}, // a letter is refused
        {{key::del}, key::f10, 2},    // a blank digit is no tab size
    };
    for (const Case& c : cases) {
        Scenario t;
        ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
        t.start();
        push_keys(t, {key::f2, "o", key::down});
        push_keys(t, c.digit_keys);
        push_keys(t, {c.ending, key::f2, "o"}).run(); // and opens the dialog again
        EXPECT_EQ(t.ed.config.tab_size, c.tab_size);
        EXPECT_EQ(t.ed.tab_digit, '0' + c.tab_size);
        EXPECT_SCREEN(t, {.row = 5, .column = 22, .rows = std::to_string(c.tab_size) + "|"});
        if (c.ending == key::f10) {
            const std::string file = dir.read("TARN.SYS");
            ASSERT_EQ(file.size(), config_image_bytes);
            EXPECT_EQ(file[255], c.tab_size);
        } else {
            EXPECT_FALSE(dir.exists("TARN.SYS"));
        }
        std::filesystem::remove(dir / "TARN.SYS");
    }
}

TEST_F(SettingsDialogs, TheDefaultExtensionIsUsedAfterEscButNotSaved) {
    std::string settings(config_image_bytes, ' ');
    settings.replace(252, 4, "TXT\x05");
    dir.write("TARN.SYS", settings);
    dir.write("notes.pas", "program\n");
    s.start();
    push_keys(s, {key::f2, "o", "pas", key::escape}).run();
    EXPECT_EQ(
        std::string(s.ed.config.default_extension.begin(), s.ed.config.default_extension.end()),
        "pas"); // in the case typed
    EXPECT_EQ(dir.read("TARN.SYS"), settings);
    // Loading notes finds notes.pas.
    push_keys(s, {key::f2, "l", "notes", key::enter}).run();
    EXPECT_EQ(s.text(), "program\r\n");

    // F10 saves the extension and the tab size the file had.
    push_keys(s, {key::f2, "o", "c  ", key::f10}).run();
    settings.replace(252, 3, "c  ");
    EXPECT_EQ(dir.read("TARN.SYS"), settings);
}

TEST_F(SettingsDialogs, RunOptionsDialogOnScreenAndTheRunMenuOpensAgain) {
    s.start();
    // After a run the command-line field holds the carriage return of the command tail.
    const std::string line = "foo.c\r";
    std::copy(line.begin(), line.end(), s.ed.config.compiler.command_line.begin());
    push_keys(s, {key::f6, "o"}).run(); // stops inside the form
    EXPECT_SCREEN(s, {.row = 1,
                      .column = 1,
                      .rows = R"(
                          ╒═══Run Options:═══════════════════════════╕|
                          │                                          │|
                          │ Compiler Drive/Path/Name:                │|
                          │ ^                                         │|
                          │ Compiler Command Line:                   │|
                          │ foo.c♪                                   │|
                          │ Debug Drive/Path/Name:                   │|
                          │                                          │|
                          │ Debug Command Line:                      │|
                          │                                          │|
                          │ Run Program Drive/Path/Name:             │|
                          │                                          │|
                          │ Run Program Command Line:                │|
                          │                                          │|
                          └───◄Press F10 to Save►────────────────────┘|
                          )",
                      .attributes = R"(
                          bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
                          bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
                          bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
                          bnrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrnb|
                          bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
                          bnrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrnb|
                          bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
                          bnrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrnb|
                          bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
                          bnrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrnb|
                          bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
                          bnrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrnb|
                          bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
                          bnrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrnb|
                          bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
                          )",
                      .legend = legend});
}

TEST_F(SettingsDialogs, RunOptionsKeepTheCaseAndF10Saves) {
    s.start();
    push_keys(s, {key::f6, "o", "/usr/bin/cc", key::down, "-o Prog main.c", key::f10}).run();
    EXPECT_EQ(field(s.ed.config.compiler.path), "/usr/bin/cc" + std::string(29, ' '));
    EXPECT_EQ(field(s.ed.config.compiler.command_line), "-o Prog main.c" + std::string(26, ' '));
    const std::string file = dir.read("TARN.SYS");
    ASSERT_EQ(file.size(), config_image_bytes);
    EXPECT_EQ(file.substr(0, 11), "/usr/bin/cc");
    EXPECT_EQ(file.substr(43, 14), "-o Prog main.c");
    EXPECT_SCREEN(s, {.row = 0, .column = 2, .rows = "Run Menu|"}); // opened again
    EXPECT_EQ(s.ed.menu_selections.of(PullDown::Run), 1);

    // Esc closes the Run menu; a change ended with Esc is kept for the run but not saved.
    push_keys(s, {key::escape, key::f6, "o", key::down, key::down, "gdb", key::escape, key::escape})
        .run();
    EXPECT_EQ(field(s.ed.config.debugger.path), "gdb" + std::string(37, ' '));
    EXPECT_EQ(dir.read("TARN.SYS"), file);
    EXPECT_NE(s.row(0, 2, 8), "Run Menu");
}

} // namespace
} // namespace tarn
