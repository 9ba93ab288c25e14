#include "text/text_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/error_box.h"
#include "key_script.h"
#include "scenario.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "text/status_row.h"

namespace tarn {
namespace {

using testing::repeat;
using testing::Scenario;
namespace key = pc::key;

// An editor whose DOS current directory is a fresh directory.
class TextFilesTest : public ::testing::Test {
  protected:
    explicit TextFilesTest(uint32_t memory_kb = pc::default_memory_kb) : s(memory_kb) {
        EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    }
    void start_with(std::initializer_list<std::string_view> arguments) { s.start(arguments); }
    void save_as(std::string_view name) {
        set_file_name(s.ed.window(Window::Main).file_name, name);
        save_main_file(s.ed);
    }
    test::TempDir dir;
    Scenario s;
};

TEST_F(TextFilesTest, EveryFormComesBackByteForByte) {
    const std::string files[] = {
        "dos\r\nfile\r\n\x1A",     // written by a DOS program
        "crlf\r\nno end mark\r\n", // CR LF without the end-of-text byte
        "unix\nfile\n",            // LF line ends
        "last line without end",   // no line end at all: a host text
    };
    for (const std::string& bytes : files) {
        dir.write("in.txt", bytes);
        Scenario t;
        ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
        t.start({"in.txt"});
        set_file_name(t.ed.window(Window::Main).file_name, "out.txt");
        save_main_file(t.ed);
        EXPECT_EQ(dir.read("out.txt"), bytes);
        EXPECT_EQ(t.ed.window().change_flags, 2);
    }
}

TEST_F(TextFilesTest, ALongLineIsLoadedEditedAtItsEndAndSavedAlone) {
    // A paragraph of 288 characters among short lines, as a README has one.
    const std::string paragraph = repeat('p', 287) + ".";
    const std::string before = "# Title\n\n";
    const std::string after = "\n  indented\nlast\n";
    dir.write("readme.md", before + paragraph + after);
    start_with({"readme.md"});
    // The 5 is one added CR for each LF: two in the part before the paragraph and three in the
    // part after it.
    EXPECT_EQ(s.text().size(), before.size() + paragraph.size() + after.size() + 5);
    // Two Downs reach the paragraph, the third line. End goes to column 288 and five typed
    // characters lead to 293, which scrolls the window by 293 - 79 = 214.
    s.press(key::down, 2).press(key::end).type(" More").run();
    EXPECT_EQ(s.ed.cursor.column, 293);
    EXPECT_EQ(s.ed.window().horizontal_offset, 214);
    // Screen column 73 is text column 73 + 214 = 287, the paragraph's final full stop.
    EXPECT_EQ(s.row(2 + 2, 73, 7), ". More ");
    EXPECT_EQ(s.row(1, 75, 5), "294  ");
    s.press(key::down).run();
    save_main_file(s.ed);
    EXPECT_EQ(dir.read("readme.md"), before + paragraph + " More" + after);
}

TEST_F(TextFilesTest, LoadShowsTheFileFromLineOne) {
    dir.write("notes.txt", "first\nsecond\n");
    start_with({"notes.txt"});
    EXPECT_EQ(s.text(), "first\r\nsecond\r\n"); // inside, every line ends with CR LF
    EXPECT_EQ(s.row(2, 0, 5), "first");
    EXPECT_EQ(s.row(3, 0, 6), "second");
    EXPECT_EQ(s.row(1, 46, 12), "notes.txt   "); // as the directory holds it
    EXPECT_EQ(s.row(1, 27, 6), "16    ");        // end offset + 1
    EXPECT_EQ(s.ed.window().change_flags, 2);
    s.type("X").press(key::down).run();
    save_main_file(s.ed);
    EXPECT_EQ(dir.read("notes.txt"), "Xirst\nsecond\n");
}

TEST_F(TextFilesTest, ANewTextSavesAsAHostText) {
    start_with({});
    s.type("int main;").press(key::enter).run();
    save_as("new.c");
    EXPECT_EQ(dir.read("new.c"), "int main;\n");
    EXPECT_EQ(s.row(1, 46, 12), "new.c       ");
}

TEST_F(TextFilesTest, FailedLoadsEmptyTheWindow) {
    struct Case {
        std::string name;
        std::string bytes; // empty: no file
        std::string message;
    };
    const Case cases[] = {
        {"nodir/missing.txt", "", "   PATH NOT FOUND"}, // a missing file is a new one
        {"binary.bin", "ab\rcd\r\n", " NOT AN ASCII FILE"},
        {"big.txt", repeat('x', 70000), "    FILE TOO BIG"},
    };
    for (const Case& c : cases) {
        if (!c.bytes.empty()) {
            dir.write(c.name, c.bytes);
        }
        Scenario t;
        ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
        EXPECT_THROW(t.start({c.name}), pc::ScriptEnded); // the box waits for a key
        EXPECT_EQ(t.row(12, 30, c.message.size()), c.message) << c.name;
        t.press(key::escape);
        t.start({c.name});
        EXPECT_EQ(t.end_offset(), 0);
        EXPECT_FALSE(file_name_given(t.ed.window(Window::Main).file_name));
        EXPECT_EQ(t.ed.window().change_flags, 0);
    }
}

class SmallMemoryTest : public TextFilesTest {
  protected:
    // 8 KB are 8192 bytes, one more than the longest text.
    SmallMemoryTest() : TextFilesTest(8) {} // a text limit of 8191
};

TEST_F(SmallMemoryTest, AFileOfTheTextLimitLoadsAndOneByteMoreIsTooBig) {
    std::string lines;
    // 80 lines of 102 bytes make 8160, so 31 more characters reach 8191 exactly and 32 exceed it.
    for (int i = 0; i < 80; ++i) {
        lines += repeat('x', 100) + "\r\n";
    }
    dir.write("fits.txt", lines + repeat('y', 8191 - 8160));
    start_with({"fits.txt"});
    EXPECT_EQ(s.end_offset(), 8191);
    dir.write("over.txt", lines + repeat('y', 8192 - 8160));
    Scenario t(8);
    ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
    EXPECT_THROW(t.start({"over.txt"}), pc::ScriptEnded);
    EXPECT_EQ(t.row(12, 30, 16), "    FILE TOO BIG");
}

TEST_F(SmallMemoryTest, AHostTextThatOutgrowsTheLimitWithItsCrIsTooBig) {
    std::string lines;
    // Stops at 133 lines of 61 bytes, 8113 in all. The 133 added CRs make 8246, over the limit of
    // 8191.
    while (lines.size() < 8100) {
        lines += repeat('x', 60) + "\n";
    }
    dir.write("unix.txt", lines); // fits as read, not once each LF is CR LF
    EXPECT_THROW(start_with({"unix.txt"}), pc::ScriptEnded);
    EXPECT_EQ(s.row(12, 30, 16), "    FILE TOO BIG");
}

TEST_F(TextFilesTest, SettingsAtStartUpGiveTheTabSizeAndTheDefaultExtension) {
    std::string settings(256, ' ');
    settings[40] = settings[83] = settings[124] = settings[167] = settings[208] = settings[251] = 0;
    settings[41] = settings[125] = settings[209] = 0;
    settings.replace(252, 3, "PAS");
    settings[255] = 8;
    dir.write("TARN.SYS", settings);
    dir.write("prog.pas", "\ta\tb\r\n");
    start_with({"PROG"});
    EXPECT_EQ(file_name_text(s.ed.window(Window::Main).file_name), "PROG.PAS");
    EXPECT_EQ(s.text(), "        a       b\r\n");
    EXPECT_EQ(s.ed.tab_digit, '8');
}

TEST_F(TextFilesTest, DefaultExtension) {
    struct Case {
        std::string extension;
        std::string name;
        std::string completed;
    };
    const Case cases[] = {
        {"PAS", "FOO", "FOO.PAS"},
        {"PAS", "FOO.", "FOO."},
        {"PAS", "FOO.TXT", "FOO.TXT"},
        {"PAS", "c:\\dir.x\\file", "c:\\dir.x\\file"},
        {"C  ", "FOO", "FOO.C"},
        {"   ", "FOO", "FOO"},
        {"PAS", repeat('n', 74), repeat('n', 74) + ".PAS"},
        {"PAS", repeat('n', 75), repeat('n', 75)},
    };
    for (const Case& c : cases) {
        std::array<uint8_t, 3>& field = s.ed.config.default_extension;
        std::copy_n(c.extension.begin(), std::min(c.extension.size(), field.size()), field.begin());
        set_file_name(s.ed.window(Window::Main).file_name, c.name);
        add_default_extension(s.ed, Window::Main);
        EXPECT_EQ(file_name_text(s.ed.window(Window::Main).file_name), c.completed);
    }
}

TEST_F(TextFilesTest, AFailedSaveLeavesTheOldFile) {
    dir.write("keep.txt", "old\r\n");
    start_with({"keep.txt"});
    s.type("new").press(key::down).run();
    // A read-only file: "ACCESS DENIED", and the change flags stay. The change of its mode is a
    // change on disk, which the save asks about first.
    dir.change_mode("keep.txt", std::filesystem::perms(0444));
    s.type("y").press(key::escape);
    save_main_file(s.ed);
    EXPECT_EQ(dir.read("keep.txt"), "old\r\n");
    EXPECT_EQ(s.ed.window().change_flags, 3);
    dir.change_mode("keep.txt", std::filesystem::perms(0644));
    // A full disk half-way: "WRITE FAULT".
    s.host.fail_file_operations(1, pc::FileOperation::Write, pc::FileFault::ShortTransfer);
    s.type("y");
    EXPECT_THROW(save_main_file(s.ed), pc::ScriptEnded);
    EXPECT_EQ(s.row(12, 30, 15), "    WRITE FAULT");
    EXPECT_EQ(dir.read("keep.txt"), "old\r\n");
    toggle_popup(s.ed, error_box_popup); // the box the test left waiting
    // A device error answered N: no box, the old file, and the flags as they were. (A failed save
    // notes the version it left, so the change of mode is not asked about again.)
    s.host.fail_file_operations(1, pc::FileOperation::Write);
    s.type("n");
    save_main_file(s.ed);
    EXPECT_EQ(dir.read("keep.txt"), "old\r\n");
    EXPECT_EQ(s.ed.window().change_flags, 3);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"keep.txt"});
    save_main_file(s.ed);
    EXPECT_EQ(dir.read("keep.txt"), "new\r\n");
    EXPECT_EQ(s.host.keys_left(), 0u);
}

// A file of 30,500 bytes with two names on a disk of 128 KB that is nearly full: 10 KB pasted
// and F2 S make a new file that fits beside the old one, but not the room the old one would need
// to grow into. "WRITE FAULT", both names keep the old text, the new one is beside them as
// NAME.save, and the text stays unsaved until there is room.
TEST(SaveInPlace, AFullDiskLeavesBothNamesTheOldText) {
    test::SmallDisk disk(128 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk can be mounted here";
    }
    constexpr size_t block = 4096;
    if (disk.free_bytes() % block != 0) {
        GTEST_SKIP() << "the small disk counts in blocks of another size";
    }
    const test::TempDir& dir = disk.dir();
    std::string old_text;
    while (old_text.size() < 30'500) {
        old_text += repeat(static_cast<char>('a' + old_text.size() % 26), 59) + "\n";
    }
    old_text.resize(30'500);
    std::string pasted;
    while (pasted.size() < 10 * 1024) {
        pasted += "pasted " + repeat('p', 52) + "\n";
    }
    dir.write("a.txt", old_text);
    std::filesystem::create_hard_link(dir / "a.txt", dir / "b.txt");
    const size_t new_size = pasted.size() + old_text.size();
    disk.leave_free((new_size + block - 1) / block * block + block);

    Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    s.start({"a.txt"});
    s.host.push_paste(pasted);
    push_keys(s, {key::f2, "s", key::enter}).run();
    EXPECT_EQ(testing::error_box_message(s), "WRITE FAULT");
    EXPECT_TRUE(dir.read("a.txt") == old_text);
    EXPECT_TRUE(dir.read("b.txt") == old_text);
    EXPECT_TRUE(dir.read("a.txt.save") == pasted + old_text);
    EXPECT_EQ(s.ed.window().change_flags, 3);
    // Room made, the save goes through: TARN's own attempt is no change on disk to ask about.
    toggle_popup(s.ed, error_box_popup); // the box the test left waiting
    std::filesystem::remove(dir / ".filler");
    push_keys(s, {key::f2, "s", key::enter}).run();
    EXPECT_EQ(testing::error_box_message(s), "");
    EXPECT_TRUE(dir.read("b.txt") == pasted + old_text);
    EXPECT_EQ(s.ed.window().change_flags, 2);
}

} // namespace
} // namespace tarn
