#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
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

// The command line of the case's arguments gives its switches and names, and no refusal.
void expect_options(const Case& c, const PathProbe& probe) {
    const std::string_view first = c.arguments.empty() ? "" : c.arguments[0];
    const CommandLine line = parse_command_line(c.arguments, probe);
    EXPECT_TRUE(line.refusal.empty()) << first;
    EXPECT_EQ(line.options.colour_flag, c.colour_flag) << first;
    EXPECT_EQ(line.options.macros_enabled, c.macros_enabled) << first;
    EXPECT_EQ(file_name_text(line.options.main_file_name),
              c.main_name.empty() ? std::string(78, ' ') : c.main_name)
        << first;
    EXPECT_EQ(file_name_text(line.options.secondary_file_name),
              c.secondary_name.empty() ? std::string(78, ' ') : c.secondary_name)
        << first;
    EXPECT_EQ(line.options.file_name_count,
              (c.main_name.empty() ? 0 : 1) + (c.secondary_name.empty() ? 0 : 1))
        << first;
}

PathProbe probe_with(const std::set<std::string>& files, const std::set<std::string>& directories) {
    return PathProbe{
        [=](std::string_view path) {
            return files.count(std::string(path)) || directories.count(std::string(path));
        },
        [=](std::string_view path) { return directories.count(std::string(path)) > 0; },
        {}};
}

TEST(CommandLine, SwitchesAndNamesInAnyOrder) {
    const Case cases[] = {
        {{}, 1, 1, "", ""},
        {{"/C"}, 0, 1, "", ""},
        {{"/c"}, 0, 1, "", ""},
        {{"/k"}, 1, 0, "", ""},
        {{"/C/K"}, 0, 0, "", ""},
        {{"/X"}, 1, 1, "", ""},                            // an unknown letter is ignored
        {{"a.c", "/K", "b.h", "c.x"}, 1, 0, "a.c", "b.h"}, // a third name is ignored
    };
    const PathProbe probe = probe_with({}, {"/tmp", "/etc"});
    for (const Case& c : cases) {
        expect_options(c, probe);
    }
}

// A "/" starts switches only when one letter follows it and then the end, a blank or another "/",
// where the argument is not an existing path and the text before the "/" no existing directory.
TEST(CommandLine, ASlashIsASwitchOrPartOfAHostPath) {
    const Case cases[] = {
        {{"OUT.TXT/K"}, 1, 0, "OUT.TXT", ""}, // a name and its switch
        {{"OUT.TXT/C/K"}, 0, 0, "OUT.TXT", ""},
        {{"/CK"}, 1, 1, "/CK", ""},       // two letters: a host path
        {{"/tmp/x"}, 1, 1, "/tmp/x", ""}, // /tmp is a directory
        {{"/tmp/notes.txt"}, 1, 1, "/tmp/notes.txt", ""},
        {{"dir/x"}, 1, 1, "dir/x", ""},       // so is dir
        {{"missing/x"}, 1, 1, "missing", ""}, // no directory missing: a name and /x
        {{"missing/x.txt"}, 1, 1, "missing/x.txt", ""},
        {{"/etc"}, 1, 1, "/etc", ""},   // an existing directory
        {{"old/K"}, 1, 1, "old/K", ""}, // an existing file
        {{"/1"}, 1, 1, "/1", ""},       // a digit is no switch letter
        {{"a/b/C"}, 0, 1, "a", ""},     // /b/C: two switches
    };
    const PathProbe probe = probe_with({"old/K"}, {"/tmp", "/etc", "dir"});
    for (const Case& c : cases) {
        expect_options(c, probe);
    }
}

// Programs that start an editor on a file (visudo, sudoedit) put "--" before its name.
TEST(CommandLine, AfterTwoDashesEveryArgumentIsAName) {
    const Case cases[] = {
        {{"--", "/etc/sudoers.tmp"}, 1, 1, "/etc/sudoers.tmp", ""},
        {{"/K", "--", "/C", "x/K"}, 1, 0, "/C", "x/K"},
        {{"--", "--", "--help"}, 1, 1, "--", "--help"}, // only the first ends the switches
        {{"a.c", "--"}, 1, 1, "a.c", ""},
    };
    const PathProbe probe = probe_with({}, {});
    for (const Case& c : cases) {
        expect_options(c, probe);
    }
}

TEST(CommandLine, NamesReachTheEditorByTheirDosNames) {
    PathProbe probe;
    probe.dos_name = [](std::string_view path) { return "C:" + std::string(path); };
    const std::vector<std::string_view> arguments{"a.c", "/K", "b.h"};
    const CommandLine line = parse_command_line(arguments, probe);
    EXPECT_EQ(file_name_text(line.options.main_file_name), "C:a.c");
    EXPECT_EQ(file_name_text(line.options.secondary_file_name), "C:b.h");
    // The length that counts is the DOS name's: a UTF-8 name of 78 characters fits.
    const std::string long_utf8 = std::string(77, 'a') + "\u00E9";
    probe.dos_name = [](std::string_view path) {
        return std::string(path.substr(0, path.size() - 2)) + "\x82";
    };
    EXPECT_TRUE(
        parse_command_line(std::vector<std::string_view>{long_utf8}, probe).refusal.empty());
}

TEST(CommandLine, RefusesANameLongerThanTheBuffer) {
    const std::string fits(78, 'a');
    const std::string too_long(79, 'a');
    EXPECT_TRUE(parse_command_line(std::vector<std::string_view>{fits}, {}).refusal.empty());
    const CommandLine line = parse_command_line(std::vector<std::string_view>{too_long}, {});
    EXPECT_NE(line.refusal.find("longer than 78"), std::string::npos);
    // The name is told with its controls escaped, so that none acts on the terminal.
    const std::string coloured = "\x1B[31m" + too_long;
    EXPECT_NE(parse_command_line(std::vector<std::string_view>{coloured}, {})
                  .refusal.find(": \\x1b[31maaa"),
              std::string::npos);
}

// "+N" before a name, ":N" or ":N:C" after it: the line (and column) the window opens at. A name
// that exists whole, or whose first colon follows one character, keeps its colons.
TEST(CommandLine, PlacesOfTheNames) {
    struct Named {
        std::string name;
        std::optional<TextPlace> place;
    };
    struct PlaceCase {
        std::vector<std::string_view> arguments;
        Named main;
        Named secondary;
    };
    const auto at = [](uint16_t line, uint16_t column = 1) {
        return std::optional<TextPlace>(TextPlace{line, static_cast<uint16_t>(column - 1)});
    };
    const PlaceCase cases[] = {
        {{"+40", "a.c"}, {"a.c", at(40)}, {}},
        {{"a.c:12"}, {"a.c", at(12)}, {}},
        {{"a.c:12:5"}, {"a.c", at(12, 5)}, {}},
        {{"+3:2", "a.c", "b.c:7"}, {"a.c", at(3, 2)}, {"b.c", at(7)}},
        {{"a.c", "+9", "b.c"}, {"a.c", {}}, {"b.c", at(9)}},
        {{"ab:12"}, {"ab", at(12)}, {}},
        {{"dir/a.c:5:1:2"}, {"dir/a.c:5", at(1, 2)}, {}},
        {{"a.c:3/K"}, {"a.c", at(3)}, {}},
        {{"C:12"}, {"C:12", {}}, {}},   // the drive
        {{"a:b:3"}, {"a:b:3", {}}, {}}, // its first colon follows one character
        {{"old:3"}, {"old:3", {}}, {}}, // a file of the whole name
        {{"+7"}, {"+7", {}}, {}},       // ... also beginning with a "+"
        {{"a.c:x"}, {"a.c:x", {}}, {}},
        {{"a.c:12:"}, {"a.c:12:", {}}, {}},
        {{"a.c:0"}, {"a.c:0", {}}, {}},
        {{"+0", "a.c"}, {"+0", {}}, {"a.c", {}}},
        {{"+x", "a.c"}, {"+x", {}}, {"a.c", {}}},
        {{"+40"}, {"", {}}, {}},                                     // nothing to open there
        {{"+2", "--", "+3", "a.c:4"}, {"+3", at(2)}, {"a.c:4", {}}}, // after --, names as given
    };
    const PathProbe probe = probe_with({"old:3", "+7"}, {"dir"});
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        const CommandLine line = parse_command_line(c.arguments, probe);
        const Named* named[] = {&c.main, &c.secondary};
        const FileName* names[] = {&line.options.main_file_name, &line.options.secondary_file_name};
        for (size_t w = 0; w < 2; ++w) {
            EXPECT_EQ(file_name_text(*names[w]),
                      named[w]->name.empty() ? std::string(78, ' ') : named[w]->name);
            ASSERT_EQ(line.places[w].has_value(), named[w]->place.has_value()) << w;
            if (line.places[w]) {
                EXPECT_EQ(line.places[w]->line_number, named[w]->place->line_number);
                EXPECT_EQ(line.places[w]->column, named[w]->place->column);
            }
        }
    }
}

TEST(CommandLine, TheHelpTellsThePlaces) {
    EXPECT_NE(usage_text.find("+N FILE"), std::string_view::npos);
    EXPECT_NE(usage_text.find("FILE:N:C"), std::string_view::npos);
}

TEST(ScreenSetting, ColumnsByRowsOfAtLeast80By25) {
    struct Setting {
        std::string_view text;
        std::optional<pc::ScreenSize> size;
    };
    const Setting settings[] = {
        {"80x25", pc::ScreenSize{25, 80}},
        {"132x43", pc::ScreenSize{43, 132}},
        {"200X60", pc::ScreenSize{60, 200}},
        {"9999x9999", pc::largest_screen},
        {"79x25", std::nullopt},
        {"80x24", std::nullopt},
        {"80", std::nullopt},
        {"80x", std::nullopt},
        {"x25", std::nullopt},
        {"80x25 ", std::nullopt},
        {"80*25", std::nullopt},
        {"-80x25", std::nullopt},
        {"99999x25", std::nullopt},
    };
    for (const Setting& setting : settings) {
        EXPECT_EQ(parse_screen_size(setting.text), setting.size) << setting.text;
    }
}

} // namespace
} // namespace tarn
