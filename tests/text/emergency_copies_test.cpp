// The emergency copies an end from outside writes (here, Esc at a device error): every modified
// text as NAME.save in its file's form, with the edits still in the line buffer, never over an
// existing copy, nothing for an unmodified text; a copy that cannot go beside its file goes to
// the first fallback directory that takes it.
#include "text/emergency_copies.h"

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/emergency_copy_files.h"
#include "scenario.h"
#include "support/temp_dir.h"
#include "text/text_files.h"
#include "two_windows.h"

namespace tarn {
namespace {

using testing::Scenario;
namespace key = pc::key;

struct EmergencyCopiesTest : ::testing::Test {
    EmergencyCopiesTest() {
        EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
        s.host.set_environment({"XDG_STATE_HOME=" + (dir / "state").string(),
                                "HOME=" + (dir / "home").string(),
                                "TMPDIR=" + (dir / "tmp").string()});
    }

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
    dos_form.tail = {0x1A};
    s.ed.window().file_form = dos_form;
    s.ed.window().text.set_form(LineForm{FileCharacters::Cp437, LineEnds::CrLf});
    s.ed.window().change_flags = edited_flags;
    s.type("new").press(key::alt_function(7)).run(); // back to the main window
    s.type("X").run();                               // "Xne": the edit is still in the line buffer

    EXPECT_EQ(end_by_escape(), 1);
    EXPECT_EQ(dir.read("main.txt.save"), "Xne\ntwo\n");
    EXPECT_EQ(dir.read("side.txt.save"), "new\r\n\x1A");
    EXPECT_EQ(mode_of("main.txt.save"), 0600u);
    const std::vector<pc::EmergencyCopy>& copies = s.host.emergency_copies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].text_path, (dir / "main.txt").string());
    EXPECT_EQ(copies[0].copy_path, (dir / "main.txt.save").string());
    EXPECT_EQ(copies[1].copy_path, (dir / "side.txt.save").string());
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
    EXPECT_TRUE(s.host.emergency_copies().empty());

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

namespace tarn {
namespace {

// A copy that cannot go beside its file goes to the first fallback directory that takes it, under
// a name that says which file it holds; where none does, the text's report says why.
TEST(EmergencyCopyPlacesTest, ACopyGoesToTheFirstPlaceThatTakesIt) {
    struct Case {
        const char* what;
        int failed_creates = 0; // beside, then the fallbacks in turn, meet a device error
        int short_writes = 0;   // the disk fills during as many writes
        bool directory_gone = false;
        bool no_state_directory = false; // XDG_STATE_HOME names a file
        bool no_home = false;
        bool shared_temporary = false;  // TMPDIR is writable by anyone and not sticky
        const char* expected_directory; // under the test's directory; nullptr: none takes it
        int expected_error = 0;
    };
    const Case cases[] = {
        {"the file's directory is written", 0, 0, false, false, false, false, "work"},
        {"a device error beside it", 1, 0, false, false, false, false, "state/tarn"},
        {"the disk fills beside it", 0, 1, false, false, false, false, "state/tarn"},
        {"its directory is gone", 0, 0, true, false, false, false, "state/tarn"},
        {"no state directory", 1, 0, false, true, false, false, "home"},
        {"no home either", 1, 0, false, true, true, false, "tmp"},
        {"a directory others may change", 0, 0, true, true, true, true, nullptr, EACCES},
        {"every place fails", 4, 0, false, false, false, false, nullptr, EIO},
        {"every disk is full", 0, 4, false, false, false, false, nullptr, ENOSPC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::test::TempDir dir;
        dir.write("work/main.txt", "one\n");
        std::filesystem::create_directories(dir / "home");
        std::filesystem::create_directories(dir / "tmp");
        if (c.no_state_directory) {
            dir.write("state", "");
        }
        if (c.no_home) {
            std::filesystem::remove(dir / "home");
        }
        if (c.shared_temporary) {
            std::filesystem::permissions(dir / "tmp", std::filesystem::perms::all);
        }
        testing::Scenario s;
        ASSERT_EQ(s.pc.files.set_current_directory((dir / "work").string()), 0);
        s.host.set_environment({"XDG_STATE_HOME=" + (dir / "state").string(),
                                "HOME=" + (dir / "home").string(),
                                "TMPDIR=" + (dir / "tmp").string()});
        s.start({"main.txt"});
        s.type("X").press(pc::key::down).run();
        if (c.directory_gone) {
            std::filesystem::remove_all(dir / "work");
        }
        s.host.fail_file_operations(c.failed_creates, pc::FileOperation::Create);
        s.host.fail_file_operations(c.short_writes, pc::FileOperation::Write,
                                    pc::FileFault::ShortTransfer);
        EXPECT_THROW(s.pc.end_with_emergency_copies(1), pc::ProgramEnded);

        const std::string text_path = (dir / "work/main.txt").string();
        const std::vector<pc::EmergencyCopy>& copies = s.host.emergency_copies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].text_path, text_path);
        if (c.expected_directory == nullptr) {
            EXPECT_FALSE(copies[0].written()) << copies[0].copy_path;
            EXPECT_EQ(copies[0].error, c.expected_error);
        } else {
            const std::string name = std::string_view(c.expected_directory) == "work"
                                         ? "main.txt.save"
                                         : pc::fallback_copy_name(text_path, 0);
            EXPECT_EQ(copies[0].copy_path, (dir / c.expected_directory / name).string());
            EXPECT_EQ(dir.read(std::string(c.expected_directory) + "/" + name), "Xne\n");
        }
        // No half-written copy is left behind anywhere.
        for (const char* place : {"work", "state/tarn", "home", "tmp"}) {
            if (std::filesystem::is_directory(dir / place)) {
                for (const std::string& name : dir.names(place)) {
                    EXPECT_FALSE(name.starts_with(".")) << place << "/" << name;
                }
            }
        }
    }
}

TEST(EmergencyCopyPlacesTest, TheStateDirectoryIsMadeForTheUserAlone) {
    ::test::TempDir dir;
    dir.write("work/main.txt", "one\n");
    testing::Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory((dir / "work").string()), 0);
    s.host.set_environment({"HOME=" + (dir / "home").string()});
    std::filesystem::create_directories(dir / "home");
    s.start({"main.txt"});
    s.type("X").run();
    s.host.fail_file_operations(1, pc::FileOperation::Create);
    EXPECT_THROW(s.pc.end_with_emergency_copies(1), pc::ProgramEnded);
    for (const char* made : {"home/.local", "home/.local/state", "home/.local/state/tarn"}) {
        struct stat info {};
        ASSERT_EQ(::stat((dir / made).c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
    }
    EXPECT_EQ(s.host.emergency_copies().at(0).copy_path,
              (dir / "home/.local/state/tarn" /
               pc::fallback_copy_name((dir / "work/main.txt").string(), 0))
                  .string());
}

} // namespace
} // namespace tarn

namespace tarn {
namespace {

// A symbolic link where a copy would go is neither followed nor replaced, and a fallback
// directory that belongs to another user is passed over.
TEST(EmergencyCopyPlacesTest, NoCopyGoesThroughALinkOrIntoAnotherUsersDirectory) {
    ::test::TempDir dir;
    dir.write("work/main.txt", "one\n");
    dir.write("victim", "untouched");
    std::filesystem::create_symlink(dir / "victim", dir / "work/main.txt.save");
    testing::Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory((dir / "work").string()), 0);
    std::filesystem::create_directories(dir / "home");
    std::filesystem::create_directories(dir / "tmp");
    s.host.set_environment({"XDG_STATE_HOME=" + (dir / "state").string(),
                            "HOME=" + (dir / "home").string(), "TMPDIR=" + (dir / "tmp").string()});
    s.start({"main.txt"});
    s.type("X").run();
    EXPECT_THROW(s.pc.end_with_emergency_copies(1), pc::ProgramEnded);
    EXPECT_EQ(dir.read("victim"), "untouched");
    EXPECT_EQ(dir.read("work/main.txt.save.1"), "Xne\n");

    if (::geteuid() == 0) { // only root can give a directory away
        testing::Scenario t;
        ASSERT_EQ(t.pc.files.set_current_directory((dir / "work").string()), 0);
        std::filesystem::create_directories(dir / "state/tarn");
        ASSERT_EQ(::chown((dir / "state/tarn").c_str(), 65534, 65534), 0);
        t.host.set_environment(
            {"XDG_STATE_HOME=" + (dir / "state").string(), "HOME=" + (dir / "home").string()});
        t.start({"main.txt"});
        t.type("Y").run();
        t.host.fail_file_operations(1, pc::FileOperation::Create); // not beside it
        EXPECT_THROW(t.pc.end_with_emergency_copies(1), pc::ProgramEnded);
        EXPECT_EQ(
            t.host.emergency_copies().at(0).copy_path,
            (dir / "home" / pc::fallback_copy_name((dir / "work/main.txt").string(), 0)).string());
    }
}

} // namespace
} // namespace tarn
