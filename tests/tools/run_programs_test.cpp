#include "tools/run_programs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "core/config_image.h"
#include "key_script.h"
#include "scenario.h"
#include "support/temp_dir.h"
#include "text/text_files.h"

namespace tarn {
namespace {

using testing::Scenario;
namespace key = pc::key;

constexpr uint16_t key_a = 0x1E61, key_b = 0x3062, key_c = 0x2E63, key_l = 0x266C, key_s = 0x1F73,
                   key_q = 0x1071;
const uint16_t ctrl_f10 = key::ctrl_function(10);

void set_field(std::array<uint8_t, 40>& field, std::string_view text) {
    field.fill(' ');
    std::copy(text.begin(), text.end(), field.begin());
}

TEST(ProgramCall, NameAndTailAreMadeInTheEntry) {
    struct Case {
        std::string path;
        std::string command_line;
        std::string name;
        std::string tail;
    };
    const Case cases[] = {
        {"C:\\TC\\TCC.EXE", "-C FOO.C", "C:\\TC\\TCC.EXE", "-C FOO.C"},
        {"PROG.EXE", "", "PROG.EXE", ""},
        {std::string(40, 'p'), "A B", std::string(40, 'p'), "A B"},
        {"X.EXE", std::string(40, 'a'), "X.EXE", std::string(40, 'a')},
    };
    for (const Case& c : cases) {
        ProgramEntry entry;
        set_field(entry.path, c.path);
        set_field(entry.command_line, c.command_line);
        for (int run = 0; run < 2; ++run) { // a second run finds the carriage return of the first
            const ProgramCall call = prepare_program_call(entry);
            EXPECT_EQ(call.name, c.name);
            EXPECT_EQ(call.tail, c.tail);
            EXPECT_EQ(entry.tail_length, c.tail.size() + 1);
            const auto* bytes = reinterpret_cast<const uint8_t*>(&entry);
            EXPECT_EQ(bytes[42 + entry.tail_length], 0x0D) << c.command_line;
        }
    }
}

// A settings file may hold any byte where the tail's leading blank belongs: a carriage return
// there, before a blank command line, is no end of the command line before its start.
TEST(ProgramCall, ALeadingByteOfTheSettingsFileIsNotTheTailsEnd) {
    ProgramEntry entry;
    set_field(entry.path, "CC");
    set_field(entry.command_line, "");
    entry.tail_blank = 0x0D;
    for (int run = 0; run < 2; ++run) {
        const ProgramCall call = prepare_program_call(entry);
        EXPECT_EQ(call.name, "CC");
        EXPECT_EQ(call.tail, "");
        EXPECT_EQ(entry.tail_length, 1);
        EXPECT_EQ(entry.command_line[0], 0x0D);
    }
}

class RunProgramsTest : public ::testing::Test {
  protected:
    RunProgramsTest() {
        EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
        dir.write("cc", "#!/bin/sh\n");
        chmod((dir / "cc").c_str(), 0755);
    }
    test::TempDir dir;
    Scenario s;
};

TEST_F(RunProgramsTest, CompileReloadsTheFilesFromDisk) {
    dir.write("main.c", "old\n");
    dir.write("other.h", "header\n");
    s.start({"main.c", "other.h"});
    set_field(s.ed.config.compiler.path, "CC");
    set_field(s.ed.config.compiler.command_line, "-c MAIN.C");
    const int blocks = s.pc.memory.block_count();
    s.type("new").press(key::down); // an unsaved change, given up at the question
    s.press(key::f6).type("c").type("n").run();
    ASSERT_EQ(s.host.programs_run().size(), 1u);
    EXPECT_EQ(s.host.programs_run()[0].path, (dir / "cc").string());
    EXPECT_EQ(s.host.programs_run()[0].arguments, (std::vector<std::string>{"-c", "MAIN.C"}));
    EXPECT_EQ(s.host.programs_run()[0].closing_message, "Press any key to continue.");
    EXPECT_EQ(s.text(), "old\r\n");
    EXPECT_EQ(s.ed.windows.active_window, Window::Main);
    EXPECT_TRUE(s.ed.windows.secondary_open);
    EXPECT_SCREEN(s, {.row = 14, .rows = "header|"});
    EXPECT_EQ(s.cursor_row(), 2);
    EXPECT_SCREEN(s, {.row = 0, .column = 2, .rows = " F1 Help|"});
    EXPECT_EQ(s.pc.memory.block_count(), blocks);
}

// The files loaded again after the run are in their own forms: saved unedited, they are the
// same bytes, tabs and UTF-8 and all.
TEST_F(RunProgramsTest, TheFilesLoadedAgainKeepTheirForms) {
    const std::string main_file = "int main()\n{\n\treturn 0;\t/* caf\xC3\xA9 */\n}\n";
    const std::string other_file = "\xEF\xBB\xBF\xE2\x94\x82 h\xC3\xA9\r\n\x1A";
    dir.write("main.c", main_file);
    dir.write("other.h", other_file);
    s.start({"main.c", "other.h"});
    set_field(s.ed.config.compiler.path, "CC");
    s.press(key::f6).type("c").run();
    ASSERT_EQ(s.host.programs_run().size(), 1u);
    EXPECT_EQ(s.row(4, 0, 26), "    return 0;   /* caf\x82 */");
    save_main_file(s.ed);
    save_secondary_file(s.ed);
    EXPECT_EQ(dir.read("main.c"), main_file);
    EXPECT_EQ(dir.read("other.h"), other_file);
}

// The program gets the command line split at blanks. The carriage return that an earlier run
// left in the field is no character of an argument, also when more was typed behind it.
TEST_F(RunProgramsTest, TheArgumentsOfTheCommandLine) {
    struct Case {
        std::string command_line;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"-c  MAIN.C ", {"-c", "MAIN.C"}}, {"", {}},
        {"MAIN.C\r", {"MAIN.C"}},          {"MAIN.C\r -O", {"MAIN.C", "-O"}},
        {"MAIN.C\rX", {"MAIN.C", "X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command_line);
        Scenario t;
        ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
        t.start();
        set_field(t.ed.config.compiler.path, "CC");
        set_field(t.ed.config.compiler.command_line, c.command_line);
        t.press(key::f6).type("c").run();
        ASSERT_EQ(t.host.programs_run().size(), 1u);
        EXPECT_EQ(t.host.programs_run()[0].arguments, c.arguments);
    }
}

// The zero after the name, the tail length and the carriage return that a run writes into the
// entry stay there: the next save of the settings writes them, and the next run finds them.
TEST_F(RunProgramsTest, TheCommandTailStaysInTheSettings) {
    s.start();
    set_field(s.ed.config.compiler.path, "CC");
    set_field(s.ed.config.compiler.command_line, "FOO.C");
    testing::push_keys(s, {key::f6, "c", key::f6, "o", key::f10, key::escape, key::f6, "c"}).run();
    const std::string file = dir.read("TARN.SYS");
    ASSERT_EQ(file.size(), config_image_bytes);
    EXPECT_EQ(file.substr(0, 4), std::string("CC\0 ", 4));
    EXPECT_EQ(file.substr(40, 10), std::string("\0\x06 FOO.C\r ", 10));
    ASSERT_EQ(s.host.programs_run().size(), 2u);
    EXPECT_EQ(s.host.programs_run()[1].arguments, std::vector<std::string>{"FOO.C"});
    EXPECT_EQ(s.ed.config.compiler.tail_length, 6);
}

TEST_F(RunProgramsTest, AProgramThatCannotBeLoadedIsReported) {
    s.start();
    set_field(s.ed.config.run.path, "MISSING.EXE");
    s.press(key::f6).type("r").run(); // stops at the wait for a key
    EXPECT_SCREEN(s,
                  {.row = 2, .rows = "Program not found, or not enough memory, press any key.|"});
    EXPECT_TRUE(s.host.programs_run().empty());

    Scenario t;
    ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
    t.start();
    set_field(t.ed.config.run.path, "MISSING.EXE");
    t.press(key::f6).type("r").press(key::escape).run();
    EXPECT_SCREEN(t, {.row = 1, .column = 3, .rows = "Time:|"}); // the editor's screen again
    EXPECT_EQ(t.cursor_row(), 2);
}

TEST_F(RunProgramsTest, TheShellKeepsTheTextsInMemory) {
    s.host.set_environment({"SHELL=" + (dir / "cc").string()});
    s.start();
    s.type("kept").press(key::f2).type("d").run();
    ASSERT_EQ(s.host.programs_run().size(), 1u);
    EXPECT_EQ(s.host.programs_run()[0].path, (dir / "cc").string()); // COMSPEC from SHELL
    EXPECT_TRUE(s.host.programs_run()[0].arguments.empty());
    EXPECT_EQ(s.host.programs_run()[0].closing_message, "");
    EXPECT_SCREEN(s, {.row = 2, .rows = "kept|"});
    EXPECT_EQ(s.ed.window().change_flags, 3);

    Scenario t;
    t.host.set_environment({"COMSPEC=/no/such/shell"});
    t.start();
    t.press(key::f2).type("d").run();
    EXPECT_SCREEN(t, {.row = 2, .rows = R"(
        COMMAND.COM not found, or not enough memory, press any key.|
        )"});
}

// The shell reads its keys as the editor does, through the keyboard hook of the macros.
TEST_F(RunProgramsTest, TheShellsKeysGoThroughTheMacroHook) {
    using Keys = std::vector<uint16_t>;
    s.host.set_environment({"COMSPEC=" + (dir / "cc").string()});
    s.start();
    // Shift+F1, defined in the editor as "ab", replays in the shell.
    testing::push_keys(s, {ctrl_f10, key::enter, "x", "ab", key::escape}).run();
    s.host.type_in_program({key::shift_f1, key_c});
    s.press(key::f2).type("d").run();
    ASSERT_EQ(s.host.programs_run().size(), 1u);
    EXPECT_EQ(s.host.programs_run()[0].keys_read, (Keys{key_a, key_b, key_c}));

    // A recording begun in the editor goes on in the shell, where Esc ends it unseen.
    s.host.type_in_program({key_l, key_s, key::escape, key_q});
    testing::push_keys(s, {ctrl_f10, key::up, key::enter, "x", key::f2, "d"}).run();
    ASSERT_EQ(s.host.programs_run().size(), 2u);
    EXPECT_EQ(s.host.programs_run()[1].keys_read, (Keys{key_l, key_s, key_q}));
    // Replayed in the editor, it starts the shell again, which reads the keys that follow.
    s.press(key::shift_function(2)).run();
    ASSERT_EQ(s.host.programs_run().size(), 3u);
    EXPECT_EQ(s.host.programs_run()[2].keys_read, (Keys{key_l, key_s}));

    // With /K there is no hook: Shift+F1 reaches the shell as it is.
    Scenario t;
    t.host.set_environment({"COMSPEC=" + (dir / "cc").string()});
    t.start({"/K"});
    t.host.type_in_program({key::shift_f1});
    t.press(key::f2).type("d").run();
    ASSERT_EQ(t.host.programs_run().size(), 1u);
    EXPECT_EQ(t.host.programs_run()[0].keys_read, Keys{key::shift_f1});
}

// Files of numbered lines for the messages to name.
std::string numbered_lines(std::string_view word, int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        text += std::string(word) + " " + std::to_string(n) + "\n";
    }
    return text;
}

class MessagesTest : public RunProgramsTest {
  protected:
    MessagesTest() {
        dir.write("main.c", numbered_lines("main", 40));
        dir.write("other.h", numbered_lines("other", 5));
        dir.write("third.c", numbered_lines("third", 5));
    }
    void compile(std::vector<std::string> output) {
        set_field(s.ed.config.compiler.path, "CC");
        s.host.write_in_program(std::move(output));
        s.press(key::f6).type("c").run();
    }
    // The cursor's line and column as the status row shows them, and the file it is in.
    std::string place() const { return s.row(1, 68, 12); }
    std::string file() const { return s.row(1, 46, 12); }
    std::string top_row() const { return s.row(0, 1, 30); }

    const uint16_t ctrl_f7 = key::ctrl_function(7);
    const uint16_t ctrl_f8 = key::ctrl_function(8);
};

// The run goes to the first message, each in the window that holds its file; a third file is
// loaded into the secondary window. Each shows its text on the top row until the next key.
TEST_F(MessagesTest, TheMessagesOneAfterTheOther) {
    s.start({"main.c", "other.h"});
    compile({"main.c:24:3: error: one\r\n", "other.h:2:1: note: two\r\n", "third.c:3:2: err",
             "or: three\r\n", "12:30:45 no file of that name\r\n"});
    ASSERT_EQ(s.host.programs_run().size(), 1u);
    EXPECT_EQ(s.host.programs_run()[0].directory, dir.path().string());
    struct Step {
        uint16_t key; // 0: the run itself
        Window window;
        std::string file;
        std::string place;
        std::string top_row;
    };
    const Step steps[] = {
        {0, Window::Main, "main.c      ", "24     3    ", "main.c:24:3: error: one       "},
        {ctrl_f8, Window::Secondary, "other.h     ", "2      1    ",
         "other.h:2:1: note: two        "},
        {ctrl_f8, Window::Secondary, "third.c     ", "3      2    ",
         "third.c:3:2: error: three     "},
        {ctrl_f8, Window::Secondary, "third.c     ", "3      2    ",
         "That was the last message     "},
        {ctrl_f7, Window::Secondary, "other.h     ", "2      1    ",
         "other.h:2:1: note: two        "},
        {ctrl_f7, Window::Main, "main.c      ", "24     3    ", "main.c:24:3: error: one       "},
        {ctrl_f7, Window::Main, "main.c      ", "24     3    ", "That was the first message    "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.top_row);
        if (step.key != 0) {
            s.press(step.key).run();
        }
        EXPECT_EQ(s.ed.windows.active_window, step.window);
        EXPECT_EQ(file(), step.file);
        EXPECT_EQ(place(), step.place);
        EXPECT_EQ(top_row(), step.top_row);
    }
    EXPECT_EQ(s.row(s.cursor_row(), 0, 8), "main 24 ");
    EXPECT_EQ(s.cursor_column(), 2);
    s.type("X").run(); // the next key acts as usual, and the menu bar is back
    EXPECT_EQ(s.row(s.cursor_row(), 0, 8), "maXn 24 ");
    EXPECT_EQ(s.row(0, 2, 8), " F1 Help");
}

// A third file replaces the secondary file after the question about its unsaved changes.
TEST_F(MessagesTest, AThirdFileAsksAboutTheSecondaryFilesChanges) {
    for (const bool answered : {false, true}) {
        Scenario t;
        ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
        t.start({"main.c", "other.h"});
        set_field(t.ed.config.compiler.path, "CC");
        t.host.write_in_program({"main.c:1:1: a\n", "third.c:2:1: b\n"});
        t.press(key::f6).type("c").press(key::alt_function(7)).type("x").press(ctrl_f8);
        if (!answered) {
            t.run();
            EXPECT_EQ(t.row(11, 33, 14), "SAVE SECONDARY"); // waiting for the answer
            continue;
        }
        t.type("n").run();
        EXPECT_EQ(t.row(1, 46, 12), "third.c     ");
        EXPECT_EQ(t.row(1, 68, 12), "2      1    ");
        EXPECT_EQ(dir.read("other.h"), numbered_lines("other", 5));
    }
}

// Without a message the cursor is where it was before the run, in the window it was in; the
// other window shows the line it showed.
TEST_F(MessagesTest, WithoutAMessageTheCursorStays) {
    s.start({"main.c", "other.h"});
    s.press(key::down, 30).press(key::right, 3).run();
    compile({"all is well\n"});
    EXPECT_EQ(s.ed.windows.active_window, Window::Main);
    EXPECT_EQ(place(), "31     4    ");
    EXPECT_EQ(s.row(s.cursor_row(), 0, 8), "main 31 ");
    EXPECT_EQ(s.cursor_column(), 3);
    EXPECT_EQ(s.ed.window(Window::Main).top_line_number, 21);

    s.press(key::alt_function(7)).press(key::down, 2).press(key::right).run();
    compile({});
    EXPECT_EQ(s.ed.windows.active_window, Window::Secondary);
    EXPECT_EQ(place(), "3      2    ");
    EXPECT_EQ(s.ed.window(Window::Main).top_line_number, 21);
    EXPECT_EQ(top_row(), "  F1 Help      F2 Main      F3");
}

// A line that no longer exists after the run is not gone to: the window starts at line 1.
TEST_F(MessagesTest, ALineThatIsGoneIsNotKept) {
    Scenario t;
    ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
    dir.write("short.c", "one\n");
    t.start({"short.c"});
    t.load_text(numbered_lines("long", 30)); // as if the file had been longer
    t.press(key::down, 20).run();
    set_field(t.ed.config.compiler.path, "CC");
    t.press(key::f6).type("c").type("n").run(); // not saved: the file stays one line
    EXPECT_EQ(t.ed.window().cursor_line_number, 1);
    EXPECT_EQ(t.row(1, 68, 5), "1    ");
}

// A message names a line of a text larger than a segment by its number, however large.
TEST_F(MessagesTest, ALineBeyondSixteenBitsIsReached) {
    Scenario t(pc::default_memory_kb, pc::colour_text_mode, 64 * 1024);
    ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
    dir.write("long.c", numbered_lines("long", 70010));
    t.start({"long.c"});
    set_field(t.ed.config.compiler.path, "CC");
    t.host.write_in_program({"long.c:70002:3: error: far down\r\n"});
    t.press(key::f6).type("c").run();
    EXPECT_EQ(t.ed.window().cursor_line_number, 70002u);
    EXPECT_EQ(t.row(t.cursor_row(), 0, 10), "long 70002");
    EXPECT_EQ(t.cursor_column(), 2);
}

// Columns as the compilers count them, tabs and all, each put in the text's column: gcc's and
// clang's caret under the line as a terminal shows it, and a column of bytes without one.
TEST_F(MessagesTest, ColumnsThroughTabs) {
    dir.write("hello.c", "int main(void)\n{\n\tint x = 1;\n\treturn x\n}\n");
    const std::vector<std::vector<std::string>> outputs = {
        {"hello.c:4:17: error: expected ';'\n", "    4 |         return x\n",
         "      |                 ^\n"},
        {"hello.c:4:10: error: expected ';'\n", "        return x\n", "                ^\n"},
        {"hello.c:4:10: error: expected ';'\n"},
    };
    for (const std::vector<std::string>& output : outputs) {
        SCOPED_TRACE(output[0]);
        Scenario t;
        ASSERT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
        t.start({"hello.c"});
        set_field(t.ed.config.compiler.path, "CC");
        t.host.write_in_program(output);
        t.press(key::f6).type("c").run();
        EXPECT_EQ(t.row(1, 68, 12), "4      13   "); // after "    return x", a tab of 4 blanks
        EXPECT_EQ(t.cursor_column(), 12);
    }
}

} // namespace
} // namespace tarn
