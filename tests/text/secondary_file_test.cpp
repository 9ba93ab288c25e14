/*
 * Checks how the editor opens a second text beside the main one: the split screen, the notice for
 * a missing file, the reuse of memory and the fallback to one window. Each test writes its files
 * to a temporary directory and starts a scenario with two names. Where a message waits for a key,
 * one start ends in ScriptEnded so the message can be read, and a second scenario with Escape
 * queued runs past it.
 */
#include <gtest/gtest.h>

#include "scenario.h"
#include "support/temp_dir.h"
#include "text/text_files.h"
#include "text/windows.h"

namespace tarn {
namespace {

using testing::Scenario;
namespace key = pc::key;

class SecondaryFileTest : public ::testing::Test {
  protected:
    explicit SecondaryFileTest(uint32_t memory_kb = pc::default_memory_kb) : s(memory_kb) {
        EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    }
    // Declared before s, so it is built first and destroyed last.
    test::TempDir dir;
    Scenario s;
};

TEST_F(SecondaryFileTest, TwoNamesSplitTheScreenAndEndInTheMainWindow) {
    dir.write("main.txt", "main line\r\n");
    dir.write("other.c", "int x;\n");
    s.start({"main.txt", "other.c"});
    EXPECT_EQ(s.ed.windows.active_window, Window::Main);
    EXPECT_TRUE(s.ed.windows.secondary_open);
    EXPECT_EQ(s.row(2, 0, 9), "main line");
    EXPECT_EQ(s.row(14, 0, 6), "int x;");
    EXPECT_SCREEN(s, {.row = 13, .rows = " ── ↑ |"}); // the divider line
    // Rows 2 to 12 hold the main text, row 13 the divider, and the secondary text begins at row
    // 14.
    EXPECT_EQ(s.ed.window().bottom_row, 12);
    EXPECT_EQ(s.cursor_row(), 2);
    EXPECT_EQ(s.row(1, 46, 12), "main.txt    ");
    EXPECT_EQ(s.ed.window(Window::Secondary).change_flags, 2);
    // The secondary text keeps its host form.
    s.press(key::alt_function(7)).type("long ").press(key::down).run();
    EXPECT_EQ(s.row(1, 46, 12), "other.c     ");
    save_secondary_file(s.ed);
    EXPECT_EQ(dir.read("other.c"), "long ;\n"); // typed over "int x"
}

TEST_F(SecondaryFileTest, AMissingSecondaryFileIsANewOne) {
    dir.write("main.txt", "m\r\n");
    EXPECT_THROW(s.start({"main.txt", "new.txt"}), pc::ScriptEnded);
    EXPECT_EQ(s.row(12, 30, 19), " NEW SECONDARY FILE");
    s.press(key::escape);
    Scenario t;
    ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
    // Queued before start, which would otherwise throw at the message as it did for s.
    t.press(key::escape);
    t.start({"main.txt", "new.txt"});
    EXPECT_TRUE(t.ed.windows.secondary_open);
    EXPECT_EQ(t.ed.window(Window::Secondary).change_flags, 2);
    EXPECT_EQ(t.ed.window(Window::Secondary).text.size(), 0u);
}

TEST_F(SecondaryFileTest, ALaterSecondaryFileReusesItsSegment) {
    dir.write("a.txt", "a\r\n");
    dir.write("b.txt", "b\r\n");
    dir.write("c.txt", "c\r\n");
    s.start({"a.txt", "b.txt"});
    // Taken with both texts loaded, so an equal count after the next load shows that no block was
    // added.
    const int blocks = s.pc.memory.block_count();
    set_file_name(s.ed.window(Window::Secondary).file_name, "c.txt");
    load_secondary_file(s.ed);
    EXPECT_EQ(s.pc.memory.block_count(), blocks);
    EXPECT_EQ(s.ed.windows.active_window, Window::Secondary);
    EXPECT_EQ(s.text(), "c\r\n");
}

class NoRoomForASecondTextTest : public SecondaryFileTest {
  protected:
    // With 64 KB the first text's segment leaves no room for a second one.
    NoRoomForASecondTextTest() : SecondaryFileTest(64) {}
};

TEST_F(NoRoomForASecondTextTest, OutOfMemoryKeepsOneWindow) {
    dir.write("a.txt", "a\r\n");
    dir.write("b.txt", "b\r\n");
    EXPECT_THROW(s.start({"a.txt", "b.txt"}), pc::ScriptEnded);
    EXPECT_EQ(s.row(12, 30, 16), "   OUT OF MEMORY");
    Scenario t(64);
    ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
    t.press(key::escape);
    t.start({"a.txt", "b.txt"});
    EXPECT_EQ(t.ed.windows.active_window, Window::Main);
    EXPECT_FALSE(t.ed.windows.secondary_open);
    EXPECT_EQ(t.ed.window().bottom_row, 24);
    EXPECT_EQ(t.text(), "a\r\n");
}

} // namespace
} // namespace tarn
