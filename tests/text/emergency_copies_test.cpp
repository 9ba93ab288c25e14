// The emergency copies an end from outside writes (here, Esc at a device error): every modified
// text as NAME.save in its file's form, with the edits still in the line buffer, never over an
// existing copy, nothing for an unmodified text.
#include "text/emergency_copies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "scenario.h"
#include "support/temp_dir.h"
#include "text/text_files.h"
#include "two_windows.h"

namespace tarn {
namespace {

using testing::Scenario;
namespace key = pc::key;

struct EmergencyCopiesTest : ::testing::Test {
    EmergencyCopiesTest() { EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0); }

    // A save of the main file meets a device error, and Esc at its question ends the editor.
    int end_by_escape() {
        s.host.fail_file_operations(1, pc::FileOperation::Create);
        s.press(key::escape);
        try {
            save_main_file(s.ed);
        } catch (const pc::ProgramEnded& ended) {
            return ended.exit_status;
        }
        ADD_FAILURE() << "the editor did not end";
        return -1;
    }
    mode_t mode_of(std::string_view name) const {
        struct stat info {};
        ::stat((dir / name).c_str(), &info);
        return info.st_mode & 07777;
    }

    test::TempDir dir;
    Scenario s;
};

TEST_F(EmergencyCopiesTest, EveryModifiedTextIsWrittenBesideItsFile) {
    dir.write("main.txt", "one\ntwo\n");
    dir.write("side.txt", "dos\r\n");
    s.start({"main.txt"});
    open_secondary_window(s, "");
    set_file_name(s.ed.window(Window::Secondary).file_name, "side.txt");
    // A text of a DOS program: CR LF, code page 437 and the end mark.
    TextFileForm dos_form;
    dos_form.line_ends = LineEnds::CrLf;
    dos_form.characters = FileCharacters::Cp437;
    dos_form.tail = {0x1A};
    s.ed.window().file_form = dos_form;
    s.ed.window().change_flags = edited_flags;
    s.type("new").press(key::alt_function(7)).run(); // back to the main window
    s.type("X").run();                               // "Xne": the edit is still in the line buffer

    EXPECT_EQ(end_by_escape(), 1);
    EXPECT_EQ(dir.read("main.txt.save"), "Xne\ntwo\n");
    EXPECT_EQ(dir.read("side.txt.save"), "new\r\n\x1A");
    EXPECT_EQ(mode_of("main.txt.save"), 0600u);
    EXPECT_EQ(s.host.work_saved_to(), (std::vector<std::string>{(dir / "main.txt.save").string(),
                                                                (dir / "side.txt.save").string()}));
    EXPECT_EQ(dir.read("main.txt"), "one\ntwo\n"); // the failed save left the file as it was
}

TEST_F(EmergencyCopiesTest, AnExistingCopyIsNeverReplaced) {
    dir.write("main.txt", "one\n");
    dir.write("main.txt.save", "older");
    dir.write("main.txt.save.1", "old");
    s.start({"main.txt"});
    s.type("X").press(key::down).run();
    end_by_escape();
    EXPECT_EQ(dir.read("main.txt.save"), "older");
    EXPECT_EQ(dir.read("main.txt.save.1"), "old");
    EXPECT_EQ(dir.read("main.txt.save.2"), "Xne\n");
}

TEST_F(EmergencyCopiesTest, UnmodifiedTextsWriteNothingAndAnUnnamedOneGoesToTarnSave) {
    dir.write("main.txt", "one\n");
    s.start({"main.txt"});
    end_by_escape();
    EXPECT_EQ(dir.names(), std::vector<std::string>{"main.txt"});
    EXPECT_TRUE(s.host.work_saved_to().empty());

    Scenario unnamed;
    ASSERT_EQ(unnamed.pc.files.set_current_directory(dir.path().string()), 0);
    unnamed.start();
    unnamed.type("draft").run();
    unnamed.host.fail_file_operations(1, pc::FileOperation::Create);
    unnamed.press(key::escape);
    set_file_name(unnamed.ed.window(Window::Main).file_name, "draft.txt");
    EXPECT_THROW(save_main_file(unnamed.ed), pc::ProgramEnded);
    // The name given for the save that failed is the text's name now.
    EXPECT_EQ(dir.read("draft.txt.save"), "draft\n");
}

// A text too full to take its cursor line back still has the line in its copy.
TEST_F(EmergencyCopiesTest, AFullTextKeepsTheLineItCouldNotTakeBack) {
    Scenario small(64 + 1); // a text segment of its own and little more
    ASSERT_EQ(small.pc.files.set_current_directory(dir.path().string()), 0);
    small.start();
    const std::string line = testing::repeat('x', 60) + "\r\n";
    std::string text;
    while (text.size() + line.size() < small.ed.window().text_limit) {
        text += line;
    }
    small.load_text(text);
    small.ed.window().change_flags = edited_flags;
    small.press(key::insert).type(testing::repeat('y', 100)).run(); // into the first line
    set_file_name(small.ed.window(Window::Main).file_name, "full.txt");
    small.host.fail_file_operations(1, pc::FileOperation::Create);
    small.press(key::escape);
    EXPECT_THROW(save_main_file(small.ed), pc::ProgramEnded);
    const std::string copy = dir.read("full.txt.save");
    EXPECT_EQ(copy.size(), text.size() / 62 * 61 + 100) << "every line and the typed characters";
    EXPECT_EQ(copy.substr(0, 161), testing::repeat('y', 100) + testing::repeat('x', 60) + "\n");
}

} // namespace
} // namespace tarn
