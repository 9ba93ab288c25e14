// Names typed at every kind of file name prompt, on real files: an existing file named in another
// case is the one loaded and saved, and a new file gets the name exactly as typed. The test reads
// the names the directory holds afterwards.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "key_script.h"
#include "scenario.h"
#include "support/temp_dir.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::Scenario;
namespace key = pc::key;

using Files = std::map<std::string, std::string>;

struct Case {
    const char* prompt;
    Files before;
    KeyScript keys;
    Files after; // every file of the directory, with its bytes (a Graf file by its size only)
};

// A Graf file: 4000 bytes, "A" in its first cell.
std::string graf_file() {
    std::string picture;
    for (int i = 0; i < 2000; ++i) {
        picture += i == 0 ? 'A' : ' ';
        picture += '\x07';
    }
    return picture;
}

const std::string picture = graf_file();
const Files notes = {{"notes.txt", "old\n"}};
const Files pic = {{"pic.grf", picture}};

// The keys that leave an empty, modified secondary window open (a new secondary file, whose box
// Esc closes).
const KeyScript open_secondary = {key::f2, "p", "scratch", key::enter, key::escape, "X"};

// clang-format off
const Case cases[] = {
    // Load Main File, then Save Main File with Enter keeping the name.
    {"load main, other case", notes, {key::f2, "l", "NOTES.TXT", key::enter, "X", key::f2, "s", key::enter},
     {{"notes.txt", "Xld\n"}}}, // X typed over o
    {"load main, new", {}, {key::f2, "l", "New.Txt", key::enter, key::escape}, {}},
    {"save main, other case", notes, {"X", key::f2, "s", "NOTES.TXT", key::enter},
     {{"notes.txt", "X\n"}}},
    {"save main, new", {}, {"X", key::f2, "s", "New.Txt", key::enter},
     {{"New.Txt", "X\n"}}},
    // Load Secondary File, then Close Secondary File saving under the name.
    {"load secondary, other case", notes,
     {key::f2, "p", "NOTES.TXT", key::enter, "X", key::f2, "c", "y", key::enter},
     {{"notes.txt", "Xld\n"}}}, // X typed over o
    {"load secondary, new", {}, {key::f2, "p", "New.Txt", key::enter, key::escape}, {}},
    {"save secondary, other case", notes, {key::f2, "c", "y", "NOTES.TXT", key::enter},
     {{"notes.txt", "X\n"}}},
    {"save secondary, new", {}, {key::f2, "c", "y", "New.Txt", key::enter},
     {{"New.Txt", "X\n"}}},
    // Graf's Load and Save, then Save again with Enter keeping the name.
    {"graf load, other case", pic,
     {key::f3, "g", key::f2, "l", "PIC.GRF", key::enter, key::f2, "s", key::enter},
     {{"pic.grf", picture}}},
    {"graf load, new", {}, {key::f3, "g", key::f2, "l", "New.Grf", key::enter, key::escape}, {}},
    {"graf save, other case", pic, {key::f3, "g", key::f2, "s", "PIC.GRF", key::enter},
     {{"pic.grf", std::string(4000, '?')}}},
    {"graf save, new", {}, {key::f3, "g", key::f2, "s", "New.Grf", key::enter},
     {{"New.Grf", std::string(4000, '?')}}},
};
// clang-format on

TEST(TypedNames, EveryPromptFindsAnyCaseAndMakesTheNameAsTyped) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        test::TempDir dir;
        for (const auto& [name, bytes] : c.before) {
            dir.write(name, bytes);
        }
        Scenario s;
        ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
        s.start();
        if (std::string_view(c.prompt).starts_with("save secondary")) {
            push_keys(s, open_secondary);
        }
        push_keys(s, c.keys).run();
        std::vector<std::string> expected_names;
        for (const auto& [name, bytes] : c.after) {
            expected_names.push_back(name);
            if (bytes == std::string(4000, '?')) {
                EXPECT_EQ(dir.read(name).size(), 4000u) << name;
            } else {
                EXPECT_EQ(dir.read(name), bytes) << name;
            }
        }
        EXPECT_EQ(dir.names(), expected_names);
    }
}

// The status row shows the name as the directory holds it, whatever case it was typed in.
TEST(TypedNames, TheStatusRowShowsTheNameInItsCase) {
    test::TempDir dir;
    dir.write("Notes.Md", "n\n");
    Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    s.start();
    push_keys(s, {key::f2, "l", "NOTES.MD", key::enter}).run();
    EXPECT_EQ(s.row(1, 46, 12), "Notes.Md    ");
    EXPECT_EQ(file_name_text(s.ed.window(Window::Main).file_name), "NOTES.MD");
}

} // namespace
} // namespace tarn
