#include "tools/main_menu_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_script.h"
#include "scenario.h"
#include "text/text_segment.h"
#include "text_engine_fakes.h"

namespace tarn {
namespace {

using testing::fakes;
using testing::KeyScript;
using testing::Scenario;
namespace key = pc::key;

using Calls = std::vector<std::string>;

// The state of the two windows before the keys.
enum Setup : uint8_t {
    main_modified = 1,
    secondary_open = 2,     // the secondary file is open in the inactive window
    secondary_modified = 4, // with it, the secondary file has unsaved changes
    secondary_active = 8,   // with the two above: the secondary window is the active one
};

struct Session {
    explicit Session(uint8_t setup) {
        testing::reset_fakes();
        s.start({"NOTES.TXT", "SEC.TXT"});
        s.load_text("main text\r\n");
        Windows& w = s.ed.windows;
        if (setup & main_modified) {
            w.active.change_flags = edited_flags;
        }
        w.secondary_open = 0; // the start-up's load of SEC.TXT is a fake that opened nothing
        if (setup & secondary_open) {
            w.secondary_open = 1;
            w.secondary_slot.change_flags = setup & secondary_modified ? edited_flags : holds_text;
        }
        if (setup & secondary_active) {
            w.main_slot = w.active;
            w.active = w.secondary_slot;
            w.active_window = secondary_window;
        }
        testing::reset_fakes();
    }

    // What the user sees when the keys are used up: a save question, a file name prompt by its
    // title, the editor (""), or the end of the program.
    std::string shown() const {
        if (s.quit) {
            return "quit";
        }
        const std::string question = s.row(11, 33, 14);
        if (question == "SAVE MAIN FILE" || question == "SAVE SECONDARY") {
            return question;
        }
        if (s.row(3, 0, 1) == "\xBA") { // the side of the file name prompt's frame
            const std::string title = s.row(2, 1, 19);
            return title.substr(0, title.find('\xCD'));
        }
        return "";
    }

    Scenario s;
};

TEST(MainMenuCommands, SaveQuestionsAndFileNamePrompts) {
    struct Case {
        uint8_t setup;
        KeyScript keys;
        bool saves_succeed;
        Calls calls;
        std::string shown;
    };
    constexpr uint8_t open_modified = secondary_open | secondary_modified;
    constexpr uint8_t active_modified = open_modified | secondary_active;
    const Case cases[] = {
        // Save File: the name shown is kept with Enter or replaced by a typed one; Esc keeps
        // the old name even after typing.
        {0, {key::f2, "s"}, true, {}, "Save Main File"},
        {0, {key::f2, "s", key::enter}, true, {"save main NOTES.TXT"}, ""},
        {0, {key::f2, "s", "new.txt", key::enter}, true, {"save main new.txt"}, ""},
        {0,
         {key::f2, "s", "abc", key::escape, key::f2, "s", key::enter},
         true,
         {"save main NOTES.TXT"},
         ""},

        // Load File on a modified main file: Y then Esc at the prompt asks again; N goes on.
        {main_modified, {key::f2, "l"}, true, {}, "SAVE MAIN FILE"},
        {main_modified, {key::f2, "l", "y"}, true, {}, "Save Main File"},
        {main_modified, {key::f2, "l", "y", key::escape}, true, {}, "SAVE MAIN FILE"},
        {main_modified, {key::f2, "l", "Y", key::escape, "n"}, true, {}, "Load Main File"},
        {main_modified,
         {key::f2, "l", "y", key::escape, "N", "b.txt", key::enter},
         true,
         {"load main b.txt"},
         ""},
        {main_modified,
         {key::f2, "l", "y", key::enter},
         true,
         {"save main NOTES.TXT"},
         "Load Main File"},
        // A save that fails leaves the file modified: the question comes again.
        {main_modified,
         {key::f2, "l", "y", key::enter},
         false,
         {"save main NOTES.TXT"},
         "SAVE MAIN FILE"},
        // The question takes only Y or N.
        {main_modified,
         {key::f2, "l", key::escape, "x", key::f1, key::enter},
         true,
         {},
         "SAVE MAIN FILE"},
        {0, {key::f2, "l", key::escape}, true, {}, ""},

        // Close Secondary File: Y then Esc at the prompt closes the file unsaved.
        {0, {key::f2, "c"}, true, {}, ""},
        {secondary_open, {key::f2, "c"}, true, {"single window"}, ""},
        {open_modified, {key::f2, "c"}, true, {}, "SAVE SECONDARY"},
        {open_modified, {key::f2, "c", "y"}, true, {}, "Save Secondary File"},
        {open_modified, {key::f2, "c", "y", key::escape}, true, {"single window"}, ""},
        {open_modified, {key::f2, "c", "n"}, true, {"single window"}, ""},
        {open_modified,
         {key::f2, "c", "y", "b.txt", key::enter},
         true,
         {"save secondary b.txt", "single window"},
         ""},
        {open_modified,
         {key::f2, "c", "y", key::enter},
         false,
         {"save secondary SEC.TXT"},
         "SAVE SECONDARY"},
        {active_modified, {key::f2, "c", "n"}, true, {"switch to 1", "single window"}, ""},

        // Open Secondary File closes the open one first, then asks for the new name.
        {0, {key::f2, "p"}, true, {}, "Load Secondary File"},
        {0, {key::f2, "P", "b.txt", key::enter}, true, {"load secondary b.txt"}, ""},
        {open_modified, {key::f2, "p"}, true, {}, "SAVE SECONDARY"},
        {open_modified,
         {key::f2, "p", "n", key::enter},
         true,
         {"single window", "load secondary SEC.TXT"},
         ""},

        // New: with the secondary window active it closes the secondary file only.
        {main_modified, {key::f2, "n"}, true, {}, "SAVE MAIN FILE"},
        {main_modified, {key::f2, "n", "y", key::escape, "n"}, true, {}, ""},
        {main_modified | active_modified, {key::f2, "n"}, true, {}, "SAVE SECONDARY"},
        {main_modified | active_modified,
         {key::f2, "n", "n"},
         true,
         {"switch to 1", "single window"},
         ""},

        // Quit asks about the main file, then about the secondary file.
        {0, {key::f2, "q"}, true, {}, "quit"},
        {main_modified, {key::f2, "q"}, true, {}, "SAVE MAIN FILE"},
        {main_modified, {key::f2, "q", "y", key::escape}, true, {}, "SAVE MAIN FILE"},
        {main_modified, {key::f2, "q", "y", key::escape, "n"}, true, {}, "quit"},
        {main_modified | open_modified, {key::f2, "q", "n"}, true, {}, "SAVE SECONDARY"},
        {main_modified | open_modified,
         {key::f2, "q", "n", "y", key::escape},
         true,
         {"single window"},
         "quit"},
        {active_modified,
         {key::f2, "q", "y", key::enter},
         true,
         {"switch to 1", "save secondary SEC.TXT", "single window"},
         "quit"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "case " << i);
        Session session(c.setup);
        fakes().saves_succeed = c.saves_succeed;
        push_keys(session.s, c.keys).run();
        EXPECT_EQ(fakes().calls, c.calls);
        EXPECT_EQ(session.shown(), c.shown);
    }
}

TEST(MainMenuCommands, ANewNameLeavesNothingOfTheOldOneInTheBuffer) {
    Session session(0);
    push_keys(session.s, {key::f2, "s", "ab", key::enter}).run();
    FileName expected = blank_file_name();
    set_file_name(expected, "ab");
    EXPECT_EQ(session.s.ed.options.main_file_name, expected);
}

TEST(MainMenuCommands, TheFileNamePromptShowsTheNameInItsBox) {
    Session session(0);
    Scenario& s = session.s;
    push_keys(s, {key::f2, "s"}).run();
    EXPECT_EQ(s.row(2, 0, 16), "\xC9Save Main File\xCD");
    EXPECT_EQ(s.row(2, 79, 1), "\xBB");
    EXPECT_EQ(s.row(3, 0, 11), "\xBANOTES.TXT ");
    EXPECT_EQ(s.row(4, 0, 2), "\xC8\xCD");
    EXPECT_EQ(s.attribute(2, 1), 0x07);
    EXPECT_EQ(s.attribute(3, 1), 0x70);
    EXPECT_EQ(s.cursor_row(), 3);
    EXPECT_EQ(s.cursor_column(), 1);

    Session typing(0);
    push_keys(typing.s, {key::f2, "s", "a:\xE9"}).run();
    EXPECT_EQ(typing.s.row(3, 1, 4), "a:\xE9 "); // as typed, in its case
}

TEST(MainMenuCommands, TheSaveQuestionNamesTheFile) {
    Session session(main_modified);
    Scenario& s = session.s;
    push_keys(s, {key::f2, "q"}).run();
    EXPECT_EQ(s.row(10, 27, 2), "\xC9\xCD");
    EXPECT_EQ(s.row(11, 33, 14), "SAVE MAIN FILE");
    EXPECT_EQ(s.row(12, 33, 10), "    (Y/N)?");
    EXPECT_EQ(s.row(13, 51, 1), "\xBC");
    EXPECT_EQ(s.attribute(11, 33), 0x70);
    EXPECT_EQ(s.attribute(12, 28), 0x70);

    Session secondary(secondary_open | secondary_modified);
    push_keys(secondary.s, {key::f2, "c"}).run();
    EXPECT_EQ(secondary.s.row(11, 33, 14), "SAVE SECONDARY");
    EXPECT_EQ(secondary.s.row(12, 33, 12), " FILE (Y/N)?");
}

// Quit makes the main window active before it asks about the main file; the line being edited in
// the secondary window is written into the secondary text first, not lost with the switch.
TEST(MainMenuCommands, TheLineOfTheWindowLeftIsCommittedIntoItsOwnText) {
    Session session(secondary_open | secondary_active);
    Scenario& s = session.s;
    const std::optional<TextSegment> segment = obtain_text_segment(s.ed);
    ASSERT_TRUE(segment);
    s.ed.window().text_segment = segment->segment;
    s.ed.window().text_limit = segment->text_limit;
    fill_text_segment(s.ed);
    push_keys(s, {"abc", key::f2, "q"}).run();
    EXPECT_EQ(session.shown(), "SAVE SECONDARY");
    const std::span<const uint8_t> secondary = s.pc.memory.block(segment->segment);
    EXPECT_EQ(std::string(secondary.begin(), secondary.begin() + 6), "abc\r\n\x1A");
    EXPECT_EQ(s.ed.windows.secondary_slot.line_loaded, 0);
    EXPECT_EQ(s.text(), "main text\r\n");
}

} // namespace
} // namespace tarn
