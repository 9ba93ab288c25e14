// Today's files on the disk through the whole editor: tabs, UTF-8 and line ends come back as the
// file had them, and an edit changes the bytes of the lines it changed and of no other.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "key_script.h"
#include "scenario.h"
#include "support/temp_dir.h"
#include "text/text_files.h"

namespace tarn {
namespace {

using testing::push_keys;
using testing::Scenario;
namespace key = pc::key;

// The lines of a file's bytes, each with its line end.
std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size() - 1) + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

class FileForms : public ::testing::Test {
  protected:
    FileForms() { EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0); }
    void open(const std::string& bytes) {
        dir.write("file.txt", bytes);
        s.start({"file.txt"});
    }
    std::string save() {
        save_main_file(s.ed);
        return dir.read("file.txt");
    }
    // Keys that go to the start of line n.
    testing::KeyScript to_line(int n) {
        testing::KeyScript keys{key::ctrl_home};
        for (int i = 1; i < n; ++i) {
            keys.push_back(key::down);
        }
        return keys;
    }
    test::TempDir dir;
    Scenario s;
};

const std::string makefile = "CC = cc\n"
                             "all: tarn\n"
                             "\t$(CC) -o tarn main.c\n"
                             "\t@echo done\t# told\n"
                             "clean:\n"
                             "\trm -f tarn\n";

TEST_F(FileForms, AMakefileKeepsItsTabs) {
    open(makefile);
    EXPECT_EQ(s.row(5, 0, 24), "    @echo done  # told  "); // tab size 4, as loaded
    EXPECT_EQ(save(), makefile);

    // An edited line keeps the bytes of what the edit did not change, its tabs too.
    push_keys(s, to_line(4)).press(key::end).type("!").press(key::up).run();
    std::vector<std::string> expected = lines_of(makefile);
    expected[3] = "\t@echo done\t# told!\n";
    EXPECT_EQ(lines_of(save()), expected);

    // A new line typed with blanks, and a block moved to the top, which keeps its bytes.
    push_keys(s, to_line(7)).type("        echo new").press(key::up).run();
    push_keys(s, to_line(5)).press(key::f10).press(key::down).press(key::f10).run();
    push_keys(s, {key::f3, "d", key::ctrl_home, key::f3, "i"}).run();
    expected = {"clean:\n",      "\trm -f tarn\n",           "CC = cc\n",
                "all: tarn\n",   "\t$(CC) -o tarn main.c\n", "\t@echo done\t# told!\n",
                "\t\techo new\n"};
    EXPECT_EQ(lines_of(save()), expected);
}

// A tab inside a changed line stays a tab while it still ends at its tab stop, and becomes the
// blanks the user saw where an edit before it moved it off.
TEST_F(FileForms, AChangedLineKeepsTheTabsInsideIt) {
    struct Case {
        const char* what;
        int rights; // from the line's start, then typed in insert mode
        const char* typed;
        const char* line;
    };
    const Case cases[] = {
        {"after the tab", 18, "g", "\t@echo done\t# gtold\n"},
        {"before it, by less than a tab stop", 14, "X", "\t@echo doneX  # told\n"},
        {"before it, by a whole tab stop", 14, "WXYZ", "\t@echo doneWXYZ\t# told\n"},
        {"in the indentation, which moves the tab off", 2, "-", "  -  @echo done  # told\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(makefile);
        testing::KeyScript keys = to_line(4);
        keys.push_back(key::insert);
        for (int i = 0; i < c.rights; ++i) {
            keys.push_back(key::right);
        }
        push_keys(s, keys).type(c.typed).press(key::insert).press(key::up).run();
        std::vector<std::string> expected = lines_of(makefile);
        expected[3] = c.line;
        EXPECT_EQ(lines_of(save()), expected);
    }
}

// Lines whose tabs and blanks give the same text: the diff finds which one the user deleted, so
// the one left keeps its own bytes.
TEST_F(FileForms, LinesOfTheSameTextKeepTheirOwnBytes) {
    const std::string file = "a\n\tx\nb\n    x\nc\n";
    open(file);
    EXPECT_EQ(save(), file);
    push_keys(s, to_line(2)).press(key::ctrl_function(4)).run();
    EXPECT_EQ(save(), "a\nb\n    x\nc\n");
}

// Tabs inside lines alone do not make a file one that indents with them.
TEST_F(FileForms, AChangedLineOfAFileThatIndentsWithBlanksKeepsThem) {
    const std::string file = "int a;\t// one\n    int b;\n";
    open(file);
    push_keys(s, to_line(2)).press(key::end).type("!").press(key::up).run();
    EXPECT_EQ(save(), "int a;\t// one\n    int b;!\n");
}

TEST_F(FileForms, UTF8ComesBackAsUTF8) {
    const std::string file = "# Caf\xC3\xA9\n\n\xE2\x94\x82 \xC2\xBD cup \xE2\x80\xA2 sugar\n";
    open(file);
    EXPECT_EQ(s.row(2, 0, 8), "# Caf\x82  ");
    EXPECT_EQ(s.row(4, 0, 16), "\xB3 \xAB cup \x07 sugar ");
    EXPECT_EQ(s.row(1, 27, 6), "28    "); // the code page 437 text: 27 bytes and the end byte
    EXPECT_EQ(save(), file);
    push_keys(s, to_line(2)).type("cr\x8Ame br\x96l\x82\x65").press(key::up).run();
    EXPECT_EQ(save(),
              "# Caf\xC3\xA9\ncr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65\n\xE2\x94\x82 \xC2\xBD cup "
              "\xE2\x80\xA2 sugar\n");
}

TEST_F(FileForms, ATypedCharacterTakesTheFormOfTheFile) {
    struct Case {
        const char* what;
        std::string file;
        std::string saved; // after an é typed over the first character
    };
    const Case cases[] = {
        {"ASCII is UTF-8", "plain\n", "\xC3\xA9lain\n"},
        {"so is CR LF ASCII", "plain\r\n", "\xC3\xA9lain\r\n"},
        {"a DOS file is code page 437", "plain\r\n\x1A", "\x82lain\r\n\x1A"},
        {"and so is any file that is no UTF-8", "plain \x82\n", "\x82lain \x82\n"},
    };
    for (const Case& c : cases) {
        Scenario t;
        ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
        dir.write("file.txt", c.file);
        t.start({"file.txt"});
        t.type("\x82").press(key::down).run();
        save_main_file(t.ed);
        EXPECT_EQ(dir.read("file.txt"), c.saved) << c.what;
    }
    // A text that was never loaded.
    s.start({});
    s.type("\x82t\x82").press(key::enter).run();
    set_file_name(s.ed.window(Window::Main).file_name, "new.txt");
    save_main_file(s.ed);
    EXPECT_EQ(dir.read("new.txt"), "\xC3\xA9t\xC3\xA9\n");
}

TEST_F(FileForms, ALoneCrEndsTheLastLine) {
    const std::string file = "one\r\n\ttwo\r";
    open(file);
    EXPECT_EQ(s.row(3, 0, 8), "    two ");
    EXPECT_EQ(save(), file);
    push_keys(s, to_line(2)).press(key::end).type("!").press(key::up).run();
    EXPECT_EQ(save(), "one\r\n\ttwo!\r\n");

    // A line added below gives the last line its LF, and the CR stays its CR.
    open("a\r\nb\r");
    push_keys(s, to_line(3)).type("c").press(key::up).run();
    EXPECT_EQ(s.row(3, 0, 2), "b ");
    EXPECT_EQ(save(), "a\r\nb\r\nc\r\n");
}

// The form belongs to the text: a save under another name, the secondary window, and a failed
// save all keep it.
TEST_F(FileForms, TheFormGoesWithTheText) {
    const std::string file = "\xEF\xBB\xBFtitle: caf\xC3\xA9\r\n\tindented\r\n";
    open(file);
    set_file_name(s.ed.window(Window::Main).file_name, "copy.txt");
    save_main_file(s.ed);
    EXPECT_EQ(dir.read("copy.txt"), file);

    set_file_name(s.ed.window(Window::Secondary).file_name, "file.txt");
    load_secondary_file(s.ed);
    push_keys(s, {key::end, "!", key::down}).run();
    dir.change_mode("file.txt", std::filesystem::perms(0444));
    // Yes to the save although the file's mode changed on disk; Esc for the box that says the
    // save was refused.
    s.type("y").press(key::escape);
    save_secondary_file(s.ed);
    EXPECT_EQ(dir.read("file.txt"), file);
    dir.change_mode("file.txt", std::filesystem::perms(0644));
    s.type("y");
    save_secondary_file(s.ed);
    EXPECT_EQ(dir.read("file.txt"), "\xEF\xBB\xBFtitle: caf\xC3\xA9!\r\n\tindented\r\n");
}

} // namespace
} // namespace tarn
