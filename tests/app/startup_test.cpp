#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/editor.h"
#include "scenario.h"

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
    EXPECT_EQ(s.ed.window().end_offset, 0);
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

} // namespace
} // namespace tarn
