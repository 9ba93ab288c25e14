/*
 * Plays device errors against the one-line question on the top row and checks what each answer
 * does to the screen, the file and the caller's result. Faults are armed and keys or clicks queued
 * on the test host first; then a save or a read runs into the fault, the box asks, and the queued
 * input answers. Yes repeats the failed operation, No makes the call fail without a code, and
 * Escape ends the program by an exception. After Yes or No the covered row must come back exactly
 * as it was.
 */
#include "core/critical_error_box.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/file_layer.h"
#include "pc/key_words.h"
#include "screen_picture.h"
#include "support/temp_dir.h"
#include "test_host/test_host.h"

using namespace tarn;

namespace {

struct CriticalErrorLine : ::testing::Test {
    test::TempDir dir;
    pc::TestHost host;
    pc::Pc pc{host};
    CriticalErrorState critical;
    CriticalErrorBox box{pc, critical};
    // The cells of row 0 before any question, characters and attributes alike.
    std::vector<uint8_t> row_before;

    void SetUp() override {
        pc.video.set_mode(pc::colour_text_mode);
        // Routes device errors to the box; without it no question would appear and the queued keys
        // would stay unread.
        pc.critical_error_handler = &box;
        ASSERT_EQ(pc.files.set_current_directory(dir.path().string()), 0);
        // A top row of every character and several attributes, as a menu bar might be.
        for (int column = 0; column < pc::standard_screen.columns; ++column) {
            // Characters run from B0h to FFh over the 80 columns, and attributes cycle through 70h
            // to 72h, so a shifted or partly restored row cannot match by chance.
            pc.video.write_cell(pc.video.cell_offset(0, column),
                                static_cast<uint8_t>(0xB0 + column),
                                static_cast<uint8_t>(0x70 + column % 3));
        }
        // Two bytes for each cell, character and attribute.
        row_before.assign(pc.video.cells().begin(),
                          pc.video.cells().begin() + pc.video.columns() * 2);
        dir.write("notes.txt", "old text");
    }
    bool top_row_restored() const {
        return std::equal(row_before.begin(), row_before.end(), pc.video.cells().begin());
    }
    FileResult save(std::string text) {
        // The record refers to this local buffer, which lives until the write has returned.
        std::vector<uint8_t> bytes(text.begin(), text.end());
        return write_whole_file(
            pc, critical, FileRecord{"NOTES.TXT", bytes, static_cast<uint16_t>(bytes.size())});
    }
};

} // namespace

// The question over the whole top row: the device blinking (k), the rest bold (b).
const std::vector<tarn::testing::Shade> question_colours = {{'b', 0x0F}, {'k', 0x8F}};
// The text after the device name starts in column 20 for both devices: 4 + 10 + 6 here, 3 + 13 + 4
// for the printer. The "|" closes the 80 columns.
constexpr const char* disk_question =
    "    DISK ERROR      Retry operation(Y/N)? - Press ESC to return to DOS          |";
constexpr const char* disk_colours =
    "bbbbkkkkkkkkkkbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|";

TEST_F(CriticalErrorLine, AsksOnRowZeroNamingTheDevice) {
    struct Case {
        uint8_t info;
        uint16_t attributes;
        const char* question;
        const char* colours;
    };
    // The printer is named only when bit 7 of `info` and bit 15 of `attributes` are both set;
    // either bit alone still gives the disk text.
    static constexpr Case cases[] = {
        {0x06, 0x0000, disk_question, disk_colours},
        {0x86, 0x8000,
         "   PRINTER ERROR    Retry operation(Y/N)? - Press ESC to return to DOS          |",
         "bbbkkkkkkkkkkkkkbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|"},
        {0x86, 0x0000, disk_question, disk_colours}, // not a disk, but no character device either
        {0x06, 0x8000, disk_question, disk_colours},
    };
    for (const Case& c : cases) {
        // No key is queued, so the wait for an answer runs out of script and throws, which leaves
        // the question on the screen to be compared.
        EXPECT_THROW(box.device_error(c.info, c.attributes), pc::ScriptEnded);
        EXPECT_SCREEN(pc.video.screen(),
                      {.rows = c.question, .attributes = c.colours, .legend = question_colours});
    }
    // One beep for each of the four questions.
    EXPECT_EQ(host.beeps(), 4);
}

TEST_F(CriticalErrorLine, YesRetriesUntilTheSaveSucceeds) {
    // Two faults need two answers: "Y" retries into the second fault, and "y" retries into
    // success.
    host.fail_file_operations(2, pc::FileOperation::Write);
    // Other keys are ignored, also extended keys whose scan code reads as a letter: Alt+F7
    // (6Eh, "n") and Shift+F6 (59h, "Y").
    host.type("x ");
    host.push_key(pc::key::alt_function(7));
    host.push_key(pc::key::shift_function(6));
    host.push_key(pc::key::f1);
    host.type("Yy");
    const FileResult result = save("new text");
    EXPECT_TRUE(result.ok);
    // No key left over shows that the question was asked a second time.
    EXPECT_EQ(host.keys_left(), 0u);
    EXPECT_EQ(dir.read("notes.txt"), "new text");
    EXPECT_TRUE(top_row_restored());
    EXPECT_FALSE(critical.flag);
}

TEST_F(CriticalErrorLine, NoGivesUpQuietlyAndKeepsTheOldFile) {
    struct Case {
        pc::FileOperation operation;
        const char* key;
    };
    // The fault strikes at three stages of a save, and in each one the old file must survive and
    // the unfinished one disappear.
    static constexpr Case cases[] = {
        {pc::FileOperation::Create, "N"},
        {pc::FileOperation::Write, "n"},
        {pc::FileOperation::Close, "N"}, // the flush before the new file is put in place
    };
    for (const Case& c : cases) {
        host.fail_file_operations(1, c.operation);
        host.type(c.key);
        const FileResult result = save("new text");
        EXPECT_FALSE(result.ok);
        // Code 0 with `ok` false tells the caller that the user has already dealt with the error.
        EXPECT_EQ(result.code, 0) << "nothing more to show";
        EXPECT_FALSE(critical.flag) << "cleared at the end of the call";
        EXPECT_EQ(dir.read("notes.txt"), "old text");
        EXPECT_EQ(dir.names(), std::vector<std::string>{"notes.txt"});
        EXPECT_EQ(pc.files.open_count(), 0);
        EXPECT_TRUE(top_row_restored());
    }
    // Reading follows the same rule as saving: "n" gives failure with code 0 and leaves no file
    // open.
    std::vector<uint8_t> buffer(100, 0);
    host.fail_file_operations(1, pc::FileOperation::Read);
    host.type("n");
    const FileResult read = read_whole_file(pc, critical, FileRecord{"NOTES.TXT", buffer, 100});
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.code, 0);
    EXPECT_EQ(pc.files.open_count(), 0);
}

TEST_F(CriticalErrorLine, EscapeClearsTheScreenAndEnds) {
    host.fail_file_operations(1, pc::FileOperation::Write);
    host.type("\x1B");
    try {
        static_cast<void>(save("new text"));
        // Reached only if Escape did not throw; the handler below lets any other exception fail
        // the test.
        FAIL() << "the program went on";
    } catch (const pc::ProgramEnded& ended) {
        EXPECT_EQ(ended.exit_status, 1);
    }
    EXPECT_SCREEN(pc.video.screen(),
                  {.rows = tarn::testing::repeated_rows(25, std::string(80, ' ') + "|"),
                   .attributes = tarn::testing::repeated_rows(25, std::string(80, 'n') + "|"),
                   .legend = {{'n', 0x07}},
                   .cursor = {{0, 0}}});
    // The exception leaves from the middle of a save, so the cleanup must also happen while it
    // unwinds.
    EXPECT_EQ(dir.read("notes.txt"), "old text");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"notes.txt"}) << "no unfinished file left";
}

TEST_F(CriticalErrorLine, AClickOnTheYOrTheNOfTheQuestionAnswersIt) {
    // "Retry operation(Y/N)?" from column 20: its Y in column 36, its N in column 38.
    const auto click = [&](int column) {
        for (const pc::MouseAction action : {pc::MouseAction::Press, pc::MouseAction::Release}) {
            host.push_mouse({action, pc::MouseButton::Left, 0, static_cast<uint16_t>(column), 0});
        }
    };
    host.fail_file_operations(1, pc::FileOperation::Write);
    // Queued ahead of the save, which takes the clicks while it asks. Column 37 must be passed
    // over, or the answer in column 36 would never be reached.
    click(37); // the "/" answers nothing
    click(36);
    EXPECT_TRUE(save("retried").ok);
    EXPECT_EQ(dir.read("notes.txt"), "retried");
    host.fail_file_operations(1, pc::FileOperation::Write);
    click(38);
    EXPECT_FALSE(save("given up").ok);
    // The text of the first, retried save is still there, so the second save changed nothing.
    EXPECT_EQ(dir.read("notes.txt"), "retried");
    EXPECT_TRUE(top_row_restored());
}
