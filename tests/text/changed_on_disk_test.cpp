// A save that finds its file changed by another program since the text was loaded or saved asks
// first; the question's answers and the saves that ask it.
#include <gtest/gtest.h>

#include "scenario.h"
#include "support/temp_dir.h"
#include "text/text_files.h"
#include "text/window_state.h"

namespace tarn {
namespace {

using testing::Scenario;
namespace key = pc::key;

// An editor with a.txt ("one") loaded and modified to "Xne".
struct ChangedOnDiskTest : ::testing::Test {
    ChangedOnDiskTest() {
        EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
        dir.write("a.txt", "one\n");
        s.start({"a.txt"});
        s.type("X").press(key::down).run(); // "Xne": the text is modified
    }
    void TestBody() override {}
    bool modified() const { return (s.ed.window().change_flags & changed_since_save) != 0; }

    test::TempDir dir;
    Scenario s;
};

TEST_F(ChangedOnDiskTest, TheQuestionStandsInTheSaveQuestionsBox) {
    dir.write("a.txt", "one\ntwo\n");
    EXPECT_THROW(save_main_file(s.ed), pc::ScriptEnded);
    EXPECT_EQ(s.row(10, 27, 25), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                 "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(s.row(11, 27, 25), "\xBA FILE CHANGED ON DISK. \xBA");
    EXPECT_EQ(s.row(12, 27, 25), "\xBA      SAVE (Y/N)?      \xBA");
}

TEST(ChangedOnDisk, TheAnswerDecidesWhoseVersionStays) {
    struct Case {
        const char* answer;
        const char* file; // the file after the save
        bool modified;    // the text is still unsaved
    };
    static constexpr Case cases[] = {
        {"q y", "Xne\n", false}, // other keys are ignored
        {"n", "one\ntwo\n", true},
        {"\x1B", "one\ntwo\n", true},
    };
    for (const Case& c : cases) {
        ChangedOnDiskTest t;
        t.dir.write("a.txt", "one\ntwo\n");
        t.s.type(c.answer);
        save_main_file(t.s.ed);
        EXPECT_EQ(t.dir.read("a.txt"), c.file) << c.answer;
        EXPECT_EQ(t.modified(), c.modified) << c.answer;
        EXPECT_EQ(t.s.host.keys_left(), 0u) << c.answer;
    }
}

// The other program's version is of the same size and has its modification time put back.
TEST_F(ChangedOnDiskTest, ASameSizeChangeWithItsTimePutBackAsksToo) {
    dir.write_keeping_time("a.txt", "two\n");
    s.type("n");
    save_main_file(s.ed);
    EXPECT_EQ(s.host.keys_left(), 0u); // the question took the answer
    EXPECT_EQ(dir.read("a.txt"), "two\n");
    EXPECT_TRUE(modified());
}

TEST_F(ChangedOnDiskTest, SavesThatAskNothing) {
    // Unchanged since the load, and after its own save: the script holds no answer.
    save_main_file(s.ed);
    EXPECT_EQ(dir.read("a.txt"), "Xne\n");
    s.press(key::up).press(key::home).type("Y").press(key::down).run(); // typed over the X
    save_main_file(s.ed);
    EXPECT_EQ(dir.read("a.txt"), "Yne\n");
    // Gone meanwhile: written again.
    std::filesystem::remove(dir / "a.txt");
    s.press(key::up).press(key::home).type("Z").press(key::down).run();
    save_main_file(s.ed);
    EXPECT_EQ(dir.read("a.txt"), "Zne\n");
    // Under another name, whatever became of the old file.
    dir.write("a.txt", "other");
    set_file_name(s.ed.window(Window::Main).file_name, "b.txt");
    save_main_file(s.ed);
    EXPECT_EQ(dir.read("b.txt"), "Zne\n");
    EXPECT_EQ(dir.read("a.txt"), "other");
}

TEST_F(ChangedOnDiskTest, QuitAsksBeforeItSaves) {
    dir.write("a.txt", "one\ntwo\n");
    // Quit: yes to the save question, Enter on the name, no to the changed file, and no to the
    // save question that comes again for the text still unsaved.
    s.press(key::f2).type("q").type("y").press(key::enter).type("n").type("n").run();
    EXPECT_TRUE(s.quit);
    EXPECT_EQ(dir.read("a.txt"), "one\ntwo\n");
}

} // namespace
} // namespace tarn

namespace tarn {
namespace {

// A text whose file did not exist when it was started, loaded or last saved asks before its save
// writes over a file another program made meanwhile under its name.
TEST(ChangedOnDisk, AFileMadeMeanwhileUnderANewTextsNameAsks) {
    const struct {
        const char* how;
        std::initializer_list<std::string_view> arguments;
        bool secondary = false;
    } cases[] = {
        {"named on the command line", {"new.txt"}},
        {"the secondary file of the command line", {"a.txt", "new.txt"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        test::TempDir dir;
        dir.write("a.txt", "one\n");
        testing::Scenario s;
        ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
        if (c.secondary) {
            s.press(key::escape); // the secondary file's "NEW FILE"
        }
        s.start(c.arguments);
        if (c.secondary) {
            s.press(pc::key::alt_function(7)).run(); // to the secondary window
        }
        s.type("mine").press(key::down).run();
        dir.write("new.txt", "precious\n");
        s.type("n");
        c.secondary ? save_secondary_file(s.ed) : save_main_file(s.ed);
        EXPECT_EQ(dir.read("new.txt"), "precious\n");
        EXPECT_EQ(s.host.keys_left(), 0u) << "the question was asked";
        // Yes writes it; the next save, of a file TARN wrote itself, asks nothing.
        s.type("y");
        c.secondary ? save_secondary_file(s.ed) : save_main_file(s.ed);

        EXPECT_EQ(dir.read("new.txt"), "mine\n");
    }
    // Without another program, a new text's first save asks nothing.
    test::TempDir dir;
    testing::Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    s.start({"new.txt"});
    s.type("mine").press(key::down).run();
    save_main_file(s.ed);
    EXPECT_EQ(dir.read("new.txt"), "mine\n");
}

} // namespace
} // namespace tarn
