// The Main menu's file commands from every state of the two windows: the save questions and the
// file name prompts they ask, the files they write in a fresh current directory, and the windows
// they leave on the screen.
#include "tools/main_menu_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "key_script.h"
#include "pc/cp437.h"
#include "scenario.h"
#include "support/temp_dir.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::Scenario;
namespace key = pc::key;
using pc::operator""_cp437;

// The state of the two windows before the keys.
enum Setup : uint8_t {
    main_modified = 1,
    secondary_open = 2,     // the secondary file is open in the inactive window
    secondary_modified = 4, // with it, the secondary file has unsaved changes
    secondary_active = 8,   // with the two above: the secondary window is the active one
};

// File names and their contents.
using Files = std::map<std::string, std::string>;

// The files of the directory at the start.
const Files files_at_start = {
    {"B.TXT", "b text\n"}, {"NOTES.TXT", "main text\n"}, {"SEC.TXT", "second\n"}};

ino_t inode_of(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The editor on the files, in the state of the setup. Each window's cursor stands at the end of
// its line, so that a load, which puts it on column 1, shows; a change types one letter there.
struct Session {
    explicit Session(uint8_t setup) {
        for (const auto& [name, text] : files_at_start) {
            dir.write(name, text);
        }
        EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
        if (setup & secondary_open) {
            s.start({"NOTES.TXT", "SEC.TXT"});
        } else {
            s.start({"NOTES.TXT"});
        }
        KeyScript keys = {key::end};
        if (setup & main_modified) {
            keys.push_back("x");
        }
        if (setup & secondary_open) {
            keys.insert(keys.end(), {key::alt_function(7), key::end});
            if (setup & secondary_modified) {
                keys.push_back("y");
            }
            if (!(setup & secondary_active)) {
                keys.push_back(key::alt_function(7));
            }
        }
        push_keys(s, keys).run();
        for (const auto& [name, text] : files_at_start) {
            inodes[name] = inode_of(dir / name);
        }
    }

    // What the user sees when the keys are used up: a save question, a file name prompt by its
    // title, an error box by its message, the editor (""), or the end of the program.
    std::string shown() const {
        if (s.quit) {
            return "quit";
        }
        std::string question = s.row(11, 33, 14);
        if (question == "SAVE MAIN FILE" || question == "SAVE SECONDARY") {
            return question;
        }
        if (s.row(10, 27, 1) == "╔"_cp437) { // the corner of the error box
            const std::string message = s.row(12, 30, 18);
            const size_t first = message.find_first_not_of(' ');
            return message.substr(first, message.find_last_not_of(' ') + 1 - first);
        }
        if (s.row(3, 0, 1) == "║"_cp437) { // the side of the file name prompt's frame
            const std::string title = s.row(2, 1, 19);
            return title.substr(0, title.find("═"_cp437));
        }
        return "";
    }

    // The files written since the start are these with these texts; every other file is as it
    // was, not even written again with the same bytes.
    void expect_written(const Files& written) const {
        Files expected = files_at_start;
        for (const auto& [name, text] : written) {
            expected[name] = text;
        }
        Files found;
        for (const std::string& name : dir.names()) {
            found[name] = dir.read(name);
        }
        EXPECT_EQ(found, expected);
        for (const auto& [name, inode] : inodes) {
            if (!written.contains(name)) {
                EXPECT_EQ(inode_of(dir / name), inode) << name << " was written";
            }
        }
    }

    test::TempDir dir;
    Scenario s;
    std::map<std::string, ino_t> inodes;
};

// The windows as the status row and the first row of each window show them: the active file's
// name, the main window's line with '^' where the cursor stands (none where the file name prompt
// covers it), and the secondary window's line under the divider (none when the main window fills
// the screen).
struct View {
    const char* name;
    const char* main;
    const char* secondary;
};

// A window's first twelve cells as a picture row.
std::string line_picture(std::string_view text) {
    const size_t cells = text.size() - std::count(text.begin(), text.end(), '^');
    return std::string(text) + std::string(12 - cells, ' ') + "|";
}

void expect_view(const Scenario& s, const View& view) {
    EXPECT_SCREEN(s, {.row = 1, .column = 46, .rows = line_picture(view.name)});
    if (view.main) {
        EXPECT_SCREEN(s, {.row = 2, .rows = line_picture(view.main)});
    }
    if (view.secondary) {
        EXPECT_SCREEN(s, {.row = 13, .rows = " ── ↑ F7  ↓ |"});
        EXPECT_SCREEN(s, {.row = 14, .rows = line_picture(view.secondary)});
    } else {
        EXPECT_SCREEN(s, {.row = 13, .rows = line_picture("")});
        EXPECT_SCREEN(s, {.row = 14, .rows = line_picture("")});
    }
}

TEST(MainMenuCommands, SaveQuestionsAndFileNamePrompts) {
    struct Case {
        uint8_t setup;
        KeyScript keys;
        bool save_fails;
        std::string shown;
        Files written;
        View view;
    };
    constexpr uint8_t open_modified = secondary_open | secondary_modified;
    constexpr uint8_t active_modified = open_modified | secondary_active;
    const Case cases[] = {
        // Save File: the name shown is kept with Enter or replaced by a typed one; Esc keeps
        // the old name even after typing.
        {0, {key::f2, "s"}, false, "Save Main File", {}, {"NOTES.TXT", nullptr, nullptr}},
        {0,
         {key::f2, "s", key::enter},
         false,
         "",
         {{"NOTES.TXT", "main text\n"}},
         {"NOTES.TXT", "main text^", nullptr}},
        {0,
         {key::f2, "s", "new.txt", key::enter},
         false,
         "",
         {{"new.txt", "main text\n"}},
         {"new.txt", "main text^", nullptr}},
        {0,
         {key::f2, "s", "abc", key::escape, key::f2, "s", key::enter},
         false,
         "",
         {{"NOTES.TXT", "main text\n"}},
         {"NOTES.TXT", "main text^", nullptr}},

        // Load File on a modified main file: Y then Esc at the prompt asks again; N goes on.
        {main_modified,
         {key::f2, "l"},
         false,
         "SAVE MAIN FILE",
         {},
         {"NOTES.TXT", "main textx", nullptr}},
        {main_modified,
         {key::f2, "l", "y"},
         false,
         "Save Main File",
         {},
         {"NOTES.TXT", nullptr, nullptr}},
        {main_modified,
         {key::f2, "l", "y", key::escape},
         false,
         "SAVE MAIN FILE",
         {},
         {"NOTES.TXT", "main textx", nullptr}},
        {main_modified,
         {key::f2, "l", "Y", key::escape, "n"},
         false,
         "Load Main File",
         {},
         {"NOTES.TXT", nullptr, nullptr}},
        {main_modified,
         {key::f2, "l", "y", key::escape, "N", "b.txt", key::enter},
         false,
         "",
         {},
         {"B.TXT", "^b text", nullptr}},
        {main_modified,
         {key::f2, "l", "y", key::enter},
         false,
         "Load Main File",
         {{"NOTES.TXT", "main textx\n"}},
         {"NOTES.TXT", nullptr, nullptr}},
        // A save that fails says why and leaves the file modified: the question comes again.
        {main_modified,
         {key::f2, "l", "y", key::enter},
         true,
         "WRITE FAULT",
         {},
         {"NOTES.TXT", "main textx", nullptr}},
        {main_modified,
         {key::f2, "l", "y", key::enter, key::escape},
         true,
         "SAVE MAIN FILE",
         {},
         {"NOTES.TXT", "main textx", nullptr}},
        // The question takes only Y or N.
        {main_modified,
         {key::f2, "l", key::escape, "x", key::f1, key::enter},
         false,
         "SAVE MAIN FILE",
         {},
         {"NOTES.TXT", "main textx", nullptr}},
        {0, {key::f2, "l", key::escape}, false, "", {}, {"NOTES.TXT", "main text^", nullptr}},

        // Close Secondary File: Y then Esc at the prompt closes the file unsaved.
        {0, {key::f2, "c"}, false, "", {}, {"NOTES.TXT", "main text^", nullptr}},
        {secondary_open, {key::f2, "c"}, false, "", {}, {"NOTES.TXT", "^main text", nullptr}},
        {open_modified,
         {key::f2, "c"},
         false,
         "SAVE SECONDARY",
         {},
         {"NOTES.TXT", "main text", "secondy"}},
        {open_modified,
         {key::f2, "c", "y"},
         false,
         "Save Secondary File",
         {},
         {"NOTES.TXT", nullptr, "secondy"}},
        {open_modified,
         {key::f2, "c", "y", key::escape},
         false,
         "",
         {},
         {"NOTES.TXT", "^main text", nullptr}},
        {open_modified, {key::f2, "c", "n"}, false, "", {}, {"NOTES.TXT", "^main text", nullptr}},
        {open_modified,
         {key::f2, "c", "y", "b.txt", key::enter},
         false,
         "",
         {{"B.TXT", "secondy\n"}},
         {"NOTES.TXT", "^main text", nullptr}},
        {open_modified,
         {key::f2, "c", "y", key::enter, key::escape},
         true,
         "SAVE SECONDARY",
         {},
         {"SEC.TXT", "main text", "secondy"}},
        {active_modified, {key::f2, "c", "n"}, false, "", {}, {"NOTES.TXT", "^main text", nullptr}},

        // Open Secondary File closes the open one first, then asks for the new name.
        {0, {key::f2, "p"}, false, "Load Secondary File", {}, {"NOTES.TXT", nullptr, nullptr}},
        {0, {key::f2, "P", "b.txt", key::enter}, false, "", {}, {"B.TXT", "main text", "^b text"}},
        {open_modified,
         {key::f2, "p"},
         false,
         "SAVE SECONDARY",
         {},
         {"NOTES.TXT", "main text", "secondy"}},
        {open_modified,
         {key::f2, "p", "n", key::enter},
         false,
         "",
         {},
         {"SEC.TXT", "main text", "^second"}},

        // New: with the secondary window active it closes the secondary file only.
        {main_modified,
         {key::f2, "n"},
         false,
         "SAVE MAIN FILE",
         {},
         {"NOTES.TXT", "main textx", nullptr}},
        {main_modified, {key::f2, "n", "y", key::escape, "n"}, false, "", {}, {"", "^", nullptr}},
        {main_modified | active_modified,
         {key::f2, "n"},
         false,
         "SAVE SECONDARY",
         {},
         {"SEC.TXT", "main textx", "secondy"}},
        {main_modified | active_modified,
         {key::f2, "n", "n"},
         false,
         "",
         {},
         {"NOTES.TXT", "^main textx", nullptr}},

        // Quit asks about the main file, then about the secondary file.
        {0, {key::f2, "q"}, false, "quit", {}, {}},
        {main_modified,
         {key::f2, "q"},
         false,
         "SAVE MAIN FILE",
         {},
         {"NOTES.TXT", "main textx", nullptr}},
        {main_modified,
         {key::f2, "q", "y", key::escape},
         false,
         "SAVE MAIN FILE",
         {},
         {"NOTES.TXT", "main textx", nullptr}},
        {main_modified, {key::f2, "q", "y", key::escape, "n"}, false, "quit", {}, {}},
        {main_modified | open_modified,
         {key::f2, "q", "n"},
         false,
         "SAVE SECONDARY",
         {},
         {"NOTES.TXT", "main textx", "secondy"}},
        {main_modified | open_modified,
         {key::f2, "q", "n", "y", key::escape},
         false,
         "quit",
         {},
         {}},
        {active_modified,
         {key::f2, "q", "y", key::enter},
         false,
         "quit",
         {{"SEC.TXT", "secondy\n"}},
         {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "case " << i);
        Session session(c.setup);
        if (c.save_fails) {
            session.s.host.fail_file_operations(1, pc::FileOperation::Write,
                                                pc::FileFault::ShortTransfer);
        }
        push_keys(session.s, c.keys).run();
        EXPECT_EQ(session.shown(), c.shown);
        session.expect_written(c.written);
        if (c.view.name) {
            expect_view(session.s, c.view);
        }
    }
}

TEST(MainMenuCommands, ANewNameLeavesNothingOfTheOldOneInTheBuffer) {
    Session session(0);
    push_keys(session.s, {key::f2, "s", "ab", key::enter}).run();
    session.expect_written({{"ab", "main text\n"}});
    EXPECT_SCREEN(session.s, {.row = 1, .column = 46, .rows = "ab          |"});
    FileName expected = blank_file_name();
    set_file_name(expected, "ab");
    EXPECT_EQ(session.s.ed.window(Window::Main).file_name, expected);
}

const std::vector<testing::Shade> legend = {{'n', 0x07}, {'r', 0x70}, {'t', 0x17}};

TEST(MainMenuCommands, TheFileNamePromptShowsTheNameInItsBox) {
    Session session(0);
    Scenario& s = session.s;
    push_keys(s, {key::f2, "s"}).run();
    EXPECT_SCREEN(s, {.row = 2,
                      .rows = R"(
        ╔Save Main File════════════════════════════════════════════════════════════════╗|
        ║^NOTES.TXT                                                                     ║|
        ╚══════════════════════════════════════════════════════════════════════════════╝|
        )",
                      .attributes = R"(
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nrrrrrrrrrnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
        )",
                      .legend = legend});

    Session typing(0);
    push_keys(typing.s, {key::f2, "s", "a:Θ"_cp437}).run();
    // As typed, in its case.
    EXPECT_SCREEN(typing.s, {.row = 3, .rows = "║a:Θ^ |"});
}

TEST(MainMenuCommands, TheSaveQuestionNamesTheFile) {
    Session session(main_modified);
    Scenario& s = session.s;
    push_keys(s, {key::f2, "q"}).run();
    EXPECT_SCREEN(s, {.row = 10,
                      .column = 27,
                      .rows = R"(
                          ╔═══════════════════════╗|
                          ║     SAVE MAIN FILE    ║|
                          ║         (Y/N)?        ║|
                          ╚═══════════════════════╝|
                          )",
                      .attributes = R"(
                          rrrrrrrrrrrrrrrrrrrrrrrrr|
                          rrrrrrrrrrrrrrrrrrrrrrrrr|
                          rrrrrrrrrrrrrrrrrrrrrrrrr|
                          rrrrrrrrrrrrrrrrrrrrrrrrr|
                          )",
                      .legend = legend});

    Session secondary(secondary_open | secondary_modified);
    push_keys(secondary.s, {key::f2, "c"}).run();
    EXPECT_SCREEN(secondary.s, {.row = 11, .column = 27, .rows = R"(
                                    ║     SAVE SECONDARY    ║|
                                    ║      FILE (Y/N)?      ║|
                                    )"});
}

// Quit makes the main window active before it asks about the main file; the line being edited in
// the secondary window is written into the secondary text first, not lost with the switch, and
// the main text does not get it.
TEST(MainMenuCommands, TheLineOfTheWindowLeftIsCommittedIntoItsOwnText) {
    Session session(secondary_open | secondary_active);
    Scenario& s = session.s;
    push_keys(s, {"abc", key::f2, "q"}).run();
    EXPECT_EQ(session.shown(), "SAVE SECONDARY");
    EXPECT_EQ(s.text(), "main text\r\n");

    Session saving(secondary_open | secondary_active);
    push_keys(saving.s, {"abc", key::f2, "q", "y", key::enter}).run();
    EXPECT_TRUE(saving.s.quit);
    saving.expect_written({{"SEC.TXT", "secondabc\n"}});
}

} // namespace
} // namespace tarn
