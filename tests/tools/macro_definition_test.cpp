// Defining macros with Ctrl+F10 and replaying them through the whole editor, the assignment box on
// screen, macros turned off with /K, and TARN.MCR at Quit.
#include <gtest/gtest.h>

#include <string>

#include "key_script.h"
#include "scenario.h"
#include "support/temp_dir.h"
#include "tools/macro_table.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::Scenario;
namespace key = pc::key;

const uint16_t ctrl_f10 = key::ctrl_function(10);

// The box: its frame (n), its inside (b), the choice (r), and the text window around it (t).
const std::vector<testing::Shade> legend = {{'b', 0x0F}, {'n', 0x07}, {'r', 0x70}, {'t', 0x17}};

// Gives a test its own temporary current directory, so that TARN.MCR is read from and written to a
// place no other test uses. The constructor sets the directory but does not start the editor: a
// test can put a macro file there first and then call s.start() with the options it wants.
class Macros : public ::testing::Test {
  protected:
    Macros() { EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0); }
    // Reads a key word out of the editor's table, low byte first. A slot is 32 bytes, 16 words;
    // word 2 of slot 2 is at 2 * 32 + 2 * 2 = 68, where the bytes 63 2E give 0x2E63. Slots count
    // from 0, so SHIFT+F3 is slot 2.
    uint16_t slot_word(int slot, int word) const {
        const size_t at = static_cast<size_t>(slot * 32 + word * 2);
        return static_cast<uint16_t>(s.ed.macros.bytes[at] | s.ed.macros.bytes[at + 1] << 8);
    }
    // Stands before s because members are destroyed in reverse order: the directory outlives the
    // scenario that has it as its current directory.
    test::TempDir dir;
    Scenario s;
};

// Follows the box through its stages, with a new editor in each block so that the choice starts at
// SHIFT+F1 again. The keys run out at the stage to be looked at, which leaves the box on the
// screen.
TEST(MacroDefinition, TheAssignmentBoxAsksForTheShiftKeyAndTheKeyThatBegins) {
    {
        Scenario s;
        s.start();
        s.press(ctrl_f10).press(key::up).run(); // stops inside the chooser
        // The choice's shade covers nine cells although SHIFT+F2 fills only eight: SHIFT+F10, the
        // longest name, needs the ninth.
        EXPECT_SCREEN(s, {.row = 9,
                          .column = 15,
                          .rows = R"(
                              ╒══════════════════════════════════════════╕|
                              │                                          │|
                              │           Assign Macro to SHIFT+F2       │|
                              │                                          │|
                              │       Use arrow keys and Enter to Select │|
                              │                                          │|
                              │                                          │|
                              │                                          │|
                              │                                          │|
                              │                                          │|
                              │                                          │|
                              │                                          │|
                              ╘══════════════════════════════════════════╛|
                              )",
                          .attributes = R"(
                              nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbnnnnnnnnnnnnnnnnnnnbrrrrrrrrrbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
                              )",
                          .legend = legend,
                          .cursor = testing::hidden_cursor});
    }
    {
        // Down from SHIFT+F1 wraps round to SHIFT+F10; Enter asks for the key that begins.
        Scenario s;
        s.start();
        push_keys(s, {ctrl_f10, key::down, key::enter}).run();
        EXPECT_SCREEN(s, {.row = 9,
                          .column = 15,
                          .rows = R"(
                              ╒══════════════════════════════════════════╕|
                              │          Press any key to begin Macro    │|
                              │                                          │|
                              │       definition (up to 15 keystrokes).  │|
                              │                                          │|
                              │               Press ESC to end.          │|
                              │                                          │|
                              │                                          │|
                              │                                          │|
                              │                                          │|
                              │                                          │|
                              │                                          │|
                              ╘══════════════════════════════════════════╛|
                              )",
                          .attributes = R"(
                              nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
                              nbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbbbn|
                              nbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbn|
                              nbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbn|
                              nbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbn|
                              nbbbbbbbnnnnnnnnnnnnnnnnnnnnnnnnnbbbbbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbn|
                              nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn|
                              )",
                          .legend = legend,
                          .cursor = testing::hidden_cursor});
        // Enter only settles the slot. Recording waits for one more key, so a script that ends
        // here has not started it.
        EXPECT_FALSE(s.ed.keyboard_macros.hook.recording());
    }
    {
        // The key that begins is not recorded; the box closes and the cursor comes back.
        Scenario s;
        s.start();
        s.load_text("one\r\n");
        push_keys(s, {key::right, ctrl_f10, key::down, key::enter, "z"}).run();
        EXPECT_TRUE(s.ed.keyboard_macros.hook.recording());
        EXPECT_EQ(s.ed.keyboard_macros.hook.recorded_count(), 0);
        // The choice counts from 1 and the slots from 0, so 10 stands for slot 9.
        EXPECT_EQ(s.ed.keyboard_macros.assignment_choice, 10);
        // Row 11 lies inside the box, which began at row 9, and below the one line of text, so 80
        // blanks mean that the box was taken off the screen.
        EXPECT_SCREEN(s, {.row = 11, .rows = std::string(80, ' ') + "|"});
        // The "z" did not get into the text either, and the cursor is where Right had put it
        // before the box opened.
        EXPECT_SCREEN(s, {.row = 2, .rows = "o^ne |"});
    }
}

// Covers the plain cycle: record, end with Esc, replay. Two Ups move the choice from 1 to 3, and
// the "x" is used up by the box.
TEST_F(Macros, DefineAndReplay) {
    s.start();
    // SHIFT+F3, "x" begins, "abc" is recorded and typed, Esc ends; Shift+F3 types abc again.
    push_keys(s, {ctrl_f10, key::up, key::up, key::enter, "x", "abc", key::escape}).run();
    EXPECT_EQ(s.row(2, 0, 4), "abc ");
    EXPECT_FALSE(s.ed.keyboard_macros.hook.recording());
    EXPECT_EQ(slot_word(2, 0), 0x1E61);
    EXPECT_EQ(slot_word(2, 2), 0x2E63);
    // The zero word that ends the macro stands where the fourth key would be; the Esc itself is
    // not stored.
    EXPECT_EQ(slot_word(2, 3), 0);
    // Shift+F1 has no macro and does nothing.
    push_keys(s, {key::shift_function(3), key::left, key::end, key::shift_function(3),
                  key::shift_f1, key::down})
        .run();
    // "abc" was typed once while it was recorded and replayed twice. Left and End between the
    // replays leave the cursor at the end of the line again, so the second replay appends.
    EXPECT_EQ(s.text(), "abcabcabc\r\n");

    // The box opens on the choice of the last definition; Esc there defines nothing and puts
    // that choice back.
    push_keys(s, {ctrl_f10, key::up, key::escape}).run();
    // Up had moved the choice to 4 before Esc gave it up.
    EXPECT_EQ(s.ed.keyboard_macros.assignment_choice, 3);
    EXPECT_FALSE(s.ed.keyboard_macros.hook.recording());
    EXPECT_SCREEN(s, {.row = 11, .rows = std::string(80, ' ') + "|"});
}

// The hook records the keys that work the box like other keys, until the second definition takes
// the recording over. Its box opens on choice 2, so one Down reaches SHIFT+F1. The "y" is still
// recorded in slot 1, because the new recording starts only after that key.
TEST_F(Macros, ADefinitionStartedWhileRecordingIsRecordedToo) {
    s.start();
    // With a slot of zeros, a macro left without an end would look the same as one that was ended.
    // The old keys make the difference visible.
    for (int w = 0; w < 16; ++w) { // slot 1 holds an older macro of 16 "z"
        s.ed.macros.bytes[32 + 2 * w] = 0x7A;
        s.ed.macros.bytes[33 + 2 * w] = 0x2C;
    }
    // SHIFT+F2 records "a" and the keys of a new definition of SHIFT+F1, which records "b".
    push_keys(s, {ctrl_f10, key::up, key::enter, "x", "a", ctrl_f10, key::down, key::enter, "y",
                  "b", key::escape})
        .run();
    EXPECT_EQ(slot_word(0, 0), 0x3062);
    EXPECT_EQ(slot_word(0, 1), 0);
    // Five recorded words, from "a" to "y", and then the old "z" in the sixth. The Esc at the end
    // closes slot 0 only.
    const uint16_t first[] = {0x1E61, ctrl_f10, key::down, key::enter, 0x1579, 0x2C7A};
    for (int w = 0; w < 6; ++w) {
        EXPECT_EQ(slot_word(1, w), first[w]) << "word " << w << ": no zero word ends it";
    }
    EXPECT_EQ(s.row(2, 0, 3), "ab ");
}

// The paste arrives between two recorded keys, so it would show both in the slot and in the replay
// if it were taken for typing.
TEST_F(Macros, APasteIsNeitherRecordedNorReplayed) {
    s.start();
    push_keys(s, {ctrl_f10, key::enter, "x", "a"});
    s.host.push_paste("pasted\n");
    push_keys(s, {"b", key::escape, key::shift_f1, key::down}).run();
    EXPECT_EQ(slot_word(0, 0), 0x1E61);
    EXPECT_EQ(slot_word(0, 1), 0x3062);
    EXPECT_EQ(slot_word(0, 2), 0);
    // On the second line the first "b" is the typed one and "ab" is the replay.
    EXPECT_EQ(s.text(), "apasted\r\nbab\r\n");
}

// Undo and redo are keys like any other: recorded as the keyboard stores them, and replayed.
TEST_F(Macros, UndoAndRedoAreRecordedAndReplayed) {
    s.start();
    s.load_text("one\r\ntwo\r\nthree\r\n");
    // SHIFT+F1 records: type "X" over the first letter, undo it, redo it, undo it again.
    push_keys(s, {ctrl_f10, key::enter, "x", "X", key::alt_backspace, key::f12, key::alt_backspace,
                  key::escape})
        .run();
    const uint16_t recorded[] = {0x2D58, key::alt_backspace, key::f12, key::alt_backspace, 0};
    for (int w = 0; w < 5; ++w) {
        EXPECT_EQ(slot_word(0, w), recorded[w]) << "word " << w;
    }
    EXPECT_EQ(s.text(), "one\r\ntwo\r\nthree\r\n");
    push_keys(s, {key::down, key::shift_f1, key::f12, key::down, key::shift_f1}).run();
    EXPECT_EQ(s.text(), "one\r\nXwo\r\nthree\r\n"); // the second replay's undo is redone
}

// The macro is F2 and "o". Two Escs follow because the first ends the recording and is kept from
// the editor; the second is left for the dialog.
TEST_F(Macros, ReplayedKeysReachTheWidgets) {
    s.start();
    // A macro that opens the Main menu and chooses "Options" leaves the dialog open.
    push_keys(s, {ctrl_f10, key::enter, "x", key::f2, "o", key::escape, key::escape}).run();
    EXPECT_NE(s.row(1, 4, 8), "Options:") << "the dialog was closed by the first Esc";
    s.press(key::shift_f1).run();
    EXPECT_EQ(s.row(1, 4, 8), "Options:");
}

// Uses two editors on the same directory: the first quits without a definition and must leave no
// file, so the file found later is the second one's.
TEST_F(Macros, QuitWritesTheMacroFileOnlyAfterADefinition) {
    s.start();
    push_keys(s, {key::f2, "q"}).run();
    EXPECT_TRUE(s.quit);
    EXPECT_FALSE(dir.exists("TARN.MCR"));
    EXPECT_EQ(s.pc.keyboard_buffer.hook(), nullptr);

    Scenario t;
    ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
    t.start();
    // The recording is still going on at Quit: the keys of the menu and of the save question are
    // in the macro.
    push_keys(t, {ctrl_f10, key::enter, "x", "a", key::f2, "q", "n"}).run();
    EXPECT_TRUE(t.quit);
    EXPECT_EQ(t.pc.keyboard_buffer.hook(), nullptr);
    std::string expected(macro_table_bytes, '\0');
    // The words are "a" 0x1E61, F2 0x3C00, "q" 0x1071 and "n" 0x316E, low byte first. The length 8
    // is passed because the literal has a zero byte in it, which would otherwise end the string
    // after two bytes.
    expected.replace(0, 8, "\x61\x1E\x00\x3C\x71\x10\x6E\x31", 8);
    EXPECT_EQ(dir.read("TARN.MCR"), expected);
}

// A definition ended at once by Esc is enough to make Quit write the file, since starting a
// recording already marks the table as changed. The text is unmodified, so no save question comes
// before the write.
TEST_F(Macros, AFailedWriteOfTheMacroFileIsShown) {
    s.start();
    push_keys(s, {ctrl_f10, key::enter, "x", key::escape}).run();
    s.host.fail_file_operations(1, pc::FileOperation::Write, pc::FileFault::ShortTransfer);
    push_keys(s, {key::f2, "q"}).run(); // stops at the error box
    EXPECT_SCREEN(s, {.row = 11, .column = 27, .rows = R"(
                          ║                       ║|
                          ║      WRITE FAULT      ║|
                          ║                       ║|
                          )"});
    // The error box still waits for a key, so Quit has not finished.
    EXPECT_FALSE(s.quit);
    EXPECT_FALSE(dir.exists("TARN.MCR"));
}

// The file is written before the start and holds "a" for SHIFT+F1 in a table of full size. If /K
// did not keep the macros off, the replay would put that letter into the text.
TEST_F(Macros, TurnedOffWithK) {
    dir.write("TARN.MCR", std::string("\x61\x1E", 2) + std::string(318, '\0'));
    s.start({"/K"});
    EXPECT_EQ(s.pc.keyboard_buffer.hook(), nullptr);
    s.press(ctrl_f10).run();
    EXPECT_SCREEN(s, {.row = 11, .column = 27, .rows = R"(
                          ║                       ║|
                          ║   MACROS NOT ACTIVE   ║|
                          ║                       ║|
                          )"});
    push_keys(s, {key::enter, key::shift_f1, key::f2, "q"}).run();
    EXPECT_EQ(s.text().find('a'), std::string::npos);
    EXPECT_TRUE(s.quit);
    EXPECT_EQ(dir.read("TARN.MCR").size(), 320u);
}

} // namespace
} // namespace tarn
