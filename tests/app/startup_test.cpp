#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/editor.h"
#include "pc/key_words.h"
#include "scenario.h"
#include "support/temp_dir.h"
#include "text/text_files.h"

namespace tarn {
namespace {

using testing::Scenario;

const std::string status_labels =
    "   Time:        File Size:         Edit File:               Cursor:             ";

TEST(Startup, ColourDisplayGetsTheTitleScreenAndAnEmptyText) {
    Scenario s;
    s.start();
    EXPECT_TRUE(s.host.display_taken());
    EXPECT_EQ(s.row(0).substr(0, 6), "  TARN");
    EXPECT_EQ(s.attribute(0, 0), 0x30); // the title line's reverse video through the table
    EXPECT_EQ(s.row(1).substr(0, 27), status_labels.substr(0, 27));
    EXPECT_EQ(s.row(1, 27, 6), "1     "); // an empty text is one byte: its end-of-text byte
    EXPECT_EQ(s.attribute(5, 5), 0x17);
    EXPECT_EQ(s.ed.window().text_limit, 65535);
    EXPECT_EQ(s.end_offset(), 0u);
    EXPECT_EQ(s.cursor_row(), 2);
    EXPECT_EQ(s.cursor_column(), 0);
    EXPECT_EQ(s.pc.video.cursor_start_line(), 6);
    EXPECT_EQ(s.pc.video.cursor_end_line(), 7);
}

TEST(Startup, MonochromeAndSlashCUseTheMonochromeSet) {
    Scenario mono(pc::default_memory_kb, pc::monochrome_text_mode);
    mono.start({"/C"});
    EXPECT_EQ(mono.ed.display.video_segment, 0xB000);
    EXPECT_EQ(mono.attribute(0, 0), 0x70);
    EXPECT_EQ(mono.attribute(5, 5), 0x07);
    EXPECT_EQ(mono.pc.video.cursor_start_line(), 11);

    Scenario colour;
    colour.start({"/c"});
    EXPECT_EQ(colour.ed.display.video_segment, 0xB800);
    EXPECT_FALSE(colour.ed.display.colours_remapped);
    EXPECT_EQ(colour.attribute(0, 0), 0x70);
    EXPECT_EQ(colour.attribute(5, 5), 0x07);
    EXPECT_EQ(colour.pc.video.cursor_start_line(), 6); // the colour adapter's cursor still
}

TEST(Startup, NoMemoryAtAllEndsBeforeTheScreenIsTouched) {
    Scenario s(0);
    const std::vector<std::string_view> arguments;
    EXPECT_EQ(run_editor(s.pc, arguments, {}), 1); // a failure, which a script can tell
    EXPECT_EQ(s.host.console_output(), "\r\nNot enough memory.\r\n");
    EXPECT_FALSE(s.host.display_taken());
}

TEST(Startup, ASmallerBlockGivesASmallerTextLimit) {
    Scenario s(40); // 40 KB: 2560 paragraphs
    s.start();
    EXPECT_EQ(s.ed.window().text_limit, 40959);
}

TEST(Startup, ARefusedCommandLineEndsWithStatusOne) {
    Scenario s;
    const std::string name(100, 'x');
    const std::vector<std::string_view> arguments{name};
    EXPECT_EQ(run_editor(s.pc, arguments, {}), 1);
    EXPECT_NE(s.host.console_output().find("longer than 78"), std::string::npos);
    EXPECT_FALSE(s.host.display_taken());
}

// A file named on the command line that does not exist yet, in a directory that does, is an empty
// new text under its name, which the first save creates; a name in a missing directory is refused
// as before.
TEST(Startup, NamedFilesThatDoNotExistYetAreNewTexts) {
    test::TempDir dir;
    dir.write("a.txt", "a\n");
    Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    s.press(pc::key::escape); // for the box that says the secondary file is new
    s.start({"hello.c", "Notes.md"});
    EXPECT_TRUE(s.ed.windows.secondary_open);
    EXPECT_EQ(file_name_text(s.ed.window(Window::Main).file_name), "hello.c");
    EXPECT_EQ(file_name_text(s.ed.window(Window::Secondary).file_name), "Notes.md");
    EXPECT_EQ(s.row(1, 46, 12), "hello.c     ");
    EXPECT_EQ(s.ed.window().change_flags, 0); // nothing to save until something is typed
    EXPECT_TRUE(dir.names() == std::vector<std::string>{"a.txt"});
    s.type("int x;").press(pc::key::f2).type("s").press(pc::key::enter).run();
    save_secondary_file(s.ed);
    EXPECT_EQ(dir.read("hello.c"), "int x;\n"); // a Unix text
    EXPECT_EQ(dir.read("Notes.md"), "");
    EXPECT_EQ(s.row(1, 46, 12), "Notes.md    ");

    Scenario missing;
    ASSERT_EQ(missing.pc.files.set_current_directory(dir.path().string()), 0);
    EXPECT_THROW(missing.start({"nodir/x.c"}), pc::ScriptEnded); // the box waits for a key
    EXPECT_EQ(missing.row(12, 30, 17), "   PATH NOT FOUND");
    Scenario refused;
    ASSERT_EQ(refused.pc.files.set_current_directory(dir.path().string()), 0);
    refused.press(pc::key::escape);
    refused.start({"nodir/x.c"});
    EXPECT_FALSE(file_name_given(refused.ed.window(Window::Main).file_name));
}

// Host names in UTF-8 reach the editor by their code page 437 names, or by an alias with the mark
// where code page 437 lacks a character; either opens and saves its own file.
TEST(Startup, NamesBeyondAsciiOpenTheirFiles) {
    test::TempDir dir;
    dir.write("caf\u00E9.txt", "cafe\n");
    dir.write("\u65E5\u672C.txt", "nihon\n");
    struct Case {
        const char* argument;
        std::string name; // in the name buffer
        std::string text;
    };
    const Case cases[] = {
        {"caf\u00E9.txt", "caf\x82.txt", "cafe\r\n"},
        {"\u65E5\u672C.txt", "\xAF\xAF.txt", "nihon\r\n"},
        {"\u65B0.txt", "\xAF.txt", ""}, // new
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        Scenario s;
        ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
        s.start({c.argument});
        EXPECT_EQ(file_name_text(s.ed.window(Window::Main).file_name), c.name);
        EXPECT_EQ(s.row(1, 46, c.name.size()), c.name);
        EXPECT_EQ(s.text(), c.text);
        s.type("X").press(pc::key::f2).type("s").press(pc::key::enter).run();
        EXPECT_EQ(dir.read(c.argument)[0], 'X');
    }
    EXPECT_EQ(dir.names().size(), 3u);
}

// The windows open at the places of the command line: the main window's cursor on its line and
// column, the secondary window with its line on its top row.
TEST(Startup, TheWindowsOpenAtTheirPlaces) {
    test::TempDir dir;
    std::string lines;
    for (int n = 1; n <= 80; ++n) {
        lines += "line " + std::to_string(n) + "\n";
    }
    dir.write("a.c", lines);
    dir.write("b.c", lines);
    Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    s.start({"+40:3", "a.c", "b.c:70"});
    EXPECT_EQ(s.ed.windows.active_window, Window::Main);
    EXPECT_EQ(s.ed.window().cursor_line_number, 40);
    EXPECT_EQ(s.ed.cursor.column, 2);
    EXPECT_EQ(s.row(s.cursor_row(), 0, 8), "line 40 ");
    EXPECT_EQ(s.cursor_column(), 2);
    EXPECT_EQ(s.ed.window(Window::Secondary).top_line_number, 70);
    EXPECT_EQ(s.row(s.ed.window(Window::Secondary).top_row, 0, 8), "line 70 ");

    Scenario beyond; // a line beyond the text: its last line
    ASSERT_EQ(beyond.pc.files.set_current_directory(dir.path().string()), 0);
    beyond.start({"a.c:500"});
    EXPECT_EQ(beyond.ed.window().cursor_line_number, 80);
}

} // namespace
} // namespace tarn
