#include "app/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tarn {
namespace {

struct Case {
    std::vector<std::string_view> arguments;
    uint8_t colour_flag;
    uint8_t macros_enabled;
    std::string main_name;
    std::string secondary_name;
};

PathProbe probe_with(std::set<std::string> files, std::set<std::string> directories) {
    return PathProbe{
        [=](std::string_view path) {
            return files.count(std::string(path)) || directories.count(std::string(path));
        },
        [=](std::string_view path) { return directories.count(std::string(path)) > 0; }};
}

TEST(CommandLine, SwitchesAndNamesInAnyOrder) {
    const Case cases[] = {
        {{}, 1, 1, "", ""},
        {{"/C"}, 0, 1, "", ""},
        {{"/c"}, 0, 1, "", ""},
        {{"/k"}, 1, 0, "", ""},
        {{"/C/K"}, 0, 0, "", ""},
        {{"/CK"}, 0, 1, "", ""}, // the rest up to the next slash is skipped
        {{"/X"}, 1, 1, "", ""},
        {{"name.txt/K"}, 1, 1, "name.txt/K", ""},
        {{"a.c", "/K", "b.h", "c.x"}, 1, 0, "a.c", "b.h"}, // a third name is ignored
        {{"/tmp/notes.txt"}, 1, 1, "/tmp/notes.txt", ""},  // a host path under a directory
        {{"/etc"}, 1, 1, "/etc", ""},                      // an existing directory
        {{"/Cx/y"}, 0, 1, "", ""},                         // no directory /Cx: switches
    };
    const PathProbe probe = probe_with({}, {"/tmp", "/etc"});
    for (const Case& c : cases) {
        const CommandLine line = parse_command_line(c.arguments, probe);
        EXPECT_TRUE(line.refusal.empty());
        EXPECT_EQ(line.options.colour_flag, c.colour_flag) << c.arguments.size();
        EXPECT_EQ(line.options.macros_enabled, c.macros_enabled);
        EXPECT_EQ(file_name_text(line.options.main_file_name),
                  c.main_name.empty() ? std::string(78, ' ') : c.main_name);
        EXPECT_EQ(file_name_text(line.options.secondary_file_name),
                  c.secondary_name.empty() ? std::string(78, ' ') : c.secondary_name);
        EXPECT_EQ(line.options.file_name_count,
                  (c.main_name.empty() ? 0 : 1) + (c.secondary_name.empty() ? 0 : 1));
    }
}

TEST(CommandLine, RefusesANameLongerThanTheBuffer) {
    const std::string fits(78, 'a');
    const std::string too_long(79, 'a');
    EXPECT_TRUE(parse_command_line(std::vector<std::string_view>{fits}, {}).refusal.empty());
    const CommandLine line = parse_command_line(std::vector<std::string_view>{too_long}, {});
    EXPECT_NE(line.refusal.find("longer than 78"), std::string::npos);
}

} // namespace
} // namespace tarn
