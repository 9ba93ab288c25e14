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

} // namespace
} // namespace tarn
