// Texts beyond 64 KB in extended memory: a file too big for a text segment loads there, a text
// of a megabyte is edited at its start, in its middle and at its end and saved byte for byte,
// the status row shows its numbers, and a full memory keeps the line it cannot take back.
#include <gtest/gtest.h>

#include <string>

#include "key_script.h"
#include "scenario.h"
#include "support/temp_dir.h"
#include "text/line_buffer.h"
#include "text/status_row.h"
#include "text/text_files.h"
#include "text/text_lines.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::push_keys;
using testing::repeat;
using testing::Scenario;
namespace key = pc::key;

constexpr uint64_t large_memory_kb = 64 * 1024;

// A scenario in a fresh directory, with extended memory of xms_kb (none: 0).
struct InDirectory {
    explicit InDirectory(uint64_t xms_kb) : s(pc::default_memory_kb, pc::colour_text_mode, xms_kb) {
        EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    }
    test::TempDir dir;
    Scenario s;
};

// Lines of a program, numbered, some with a tab inside, the one in the middle marked.
std::string program_text(size_t lines) {
    std::string text;
    for (size_t i = 1; i <= lines; ++i) {
        text += i == lines / 2 ? "    middle_mark(" : "    call(";
        text += i % 7 == 0 ? "\t" : "";
        text += std::to_string(i) + ", \"text\");\n";
    }
    return text;
}

TEST(LargeTexts, AFileTooBigForASegmentLoadsInExtendedMemory) {
    const std::string sizes[] = {repeat('x', 65535), repeat('x', 65536), repeat('x', 70000)};
    for (const std::string& file : sizes) {
        for (const uint64_t xms_kb : {uint64_t{0}, large_memory_kb}) {
            InDirectory t(xms_kb);
            t.dir.write("big.txt", file);
            const bool fits = xms_kb > 0 || file.size() <= 65535;
            if (fits) {
                t.s.start({"big.txt"});
                EXPECT_EQ(t.s.end_offset(), file.size()) << file.size() << " " << xms_kb;
            } else {
                EXPECT_THROW(t.s.start({"big.txt"}), pc::ScriptEnded);
                EXPECT_EQ(t.s.row(12, 30, 16), "    FILE TOO BIG") << file.size();
            }
        }
    }
}

TEST(LargeTexts, AMegabyteTextIsEditedAtItsStartMiddleAndEndAndSavedByteForByte) {
    InDirectory t(large_memory_kb);
    std::string file = program_text(44000);
    ASSERT_GT(file.size(), 1u << 20);
    t.dir.write("big.c", file);
    t.s.start({"big.c"});
    // The start: a word typed before the first line.
    t.s.press(key::insert).type("first ").press(key::down).run();
    file.insert(0, "first ");
    // The middle: found, and changed after the mark.
    push_keys(t.s, {key::f4, "f", key::enter, "middle_mark", key::f10, key::enter}).run();
    EXPECT_EQ(t.s.ed.window().cursor_line_number, 22000u);
    EXPECT_EQ(t.s.row(1, 68, 6), "22,000");
    t.s.press(key::end).type(" // here").press(key::down).run();
    const size_t middle = file.find("middle_mark");
    file.insert(file.find('\n', middle), " // here");
    // The end: a line after the last one, and the last line's end cut off.
    t.s.press(key::ctrl_end).press(key::down, 23).type("}").press(key::up).run();
    EXPECT_EQ(t.s.ed.window().cursor_line_number, 44000u);
    push_keys(t.s, {key::end, key::del}).press(key::alt_function(2)).run(); // joins "}" on
    file.back() = '}';
    file += "\n";
    t.s.press(key::down).run();
    save_main_file(t.s.ed);
    EXPECT_TRUE(t.dir.read("big.c") == file) << "every byte as the edits left it";
}

TEST(LargeTexts, TheStatusRowShowsNumbersTooLongForItsFields) {
    struct Case {
        uint64_t value;
        size_t width;
        bool groups;
        const char* shown;
    };
    const Case cases[] = {
        {65536, 6, true, "65,536"},    {104857601, 7, true, "104857K"},
        {1075185, 7, true, "1075185"}, {999999, 7, true, "999,999"},
        {2621440, 6, true, "2621K"},   {123456, 6, true, "123456"},
        {10485761, 5, false, "10M"},   {99999, 5, false, "99999"},
        {123456, 5, false, "123K"},    {5'000'000'000'000, 6, true, "5000G"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(status_number(c.value, c.width, c.groups), c.shown) << c.value;
    }
    // On the row: the size runs on into the blank column before "Edit File:", a long line number
    // begins in the one after "Cursor:", and both keep a blank before the next field.
    Scenario s(pc::default_memory_kb, pc::colour_text_mode, large_memory_kb);
    s.start();
    std::string lines;
    for (int i = 0; i < 1'200'000; ++i) {
        lines += "\r\n";
    }
    s.load_text(lines);
    s.press(key::ctrl_end).run();
    EXPECT_EQ(s.row(1, 16, 64), "File Size: 2400001 Edit File:               Cursor:1199978 1    ");
    s.press(key::ctrl_home).run();
    EXPECT_EQ(s.row(1, 16, 64), "File Size: 2400001 Edit File:               Cursor: 1      1    ");
}

// The memory is full when a line is to go back into the text: the error shows, the cursor stays
// on the line with every character typed, a save writes the line as it stands, and the line goes
// back once there is room again.
TEST(LargeTexts, AFullMemoryKeepsTheLineItCannotTakeBack) {
    InDirectory t(128); // four chunks
    std::string file;
    for (int i = 0; file.size() < 4 * 32 * 1024 - 2000; ++i) {
        file += "line " + std::to_string(i) + repeat('.', 60) + "\n";
    }
    t.dir.write("full.txt", file);
    t.s.start({"full.txt"});
    t.s.press(key::down, 3).press(key::insert).type(repeat('y', 2000)).press(key::down);
    t.s.press(key::escape).run();
    EXPECT_EQ(testing::error_box_message(t.s), "");
    EXPECT_TRUE(t.s.ed.window().line_loaded) << "the line keeps its edits";
    EXPECT_EQ(t.s.ed.window().cursor_line_number, 4u);
    EXPECT_EQ(t.s.ed.line_buffer.length(), 2000 + file.find('\n')); // lines of one length
    // Commands that would leave the line stay on it.
    t.s.press(key::ctrl_home).press(key::escape).press(key::page_down).press(key::escape).run();
    EXPECT_EQ(t.s.ed.window().cursor_line_number, 4u);
    EXPECT_TRUE(t.s.ed.window().line_loaded);
    // A save writes the line as the buffer holds it.
    save_main_file(t.s.ed);
    const size_t line_start = file.find("line 3");
    std::string saved = file;
    saved.insert(line_start, repeat('y', 2000));
    EXPECT_TRUE(t.dir.read("full.txt") == saved);
    // With lines of the other chunks gone, it goes back.
    t.s.ed.line_buffer.insert_mode = false;
    ASSERT_TRUE(replace_lines(t.s.ed, 100, 1000, {}));
    EXPECT_TRUE(commit_line(t.s.ed));
    EXPECT_FALSE(t.s.ed.window().line_loaded);
    std::vector<Character> line;
    append_line(t.s.ed, 4, line);
    EXPECT_EQ(std::string(line.begin(), line.begin() + 2000), repeat('y', 2000));
}

} // namespace
} // namespace tarn
