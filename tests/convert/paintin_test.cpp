// PAINTIN run as a program: command lines and images against its messages, its exit code and the
// Graf file it writes; and the round trip through both converters.
#include "converter_case.h"

#include "run_program.h"

#include <gtest/gtest.h>

namespace {

const std::string banner = "PAINTIN File Conversion Utility, by the TARN developers";
const std::string usage = "Usage: PAINTIN <input filename> <output filename>";
const std::string not_found = "Input file not found.";
const std::string too_short = "Input file too short.";
const std::string creation_error = "File creation error.";

const std::string picture = graf_picture();

// Nothing of the header or the last byte is checked: these hold neither marker nor length.
const std::string header = "1234567";

// Each row: what it shows; the arguments; the files before; the messages after the banner; the
// exit code; the files made.
// clang-format off

TEST(Paintin, KeepsTheDataBetweenHeaderAndLastByte) {
    // A whole colour video memory of 16,384 bytes: its first page is the picture.
    const std::string video_memory = picture + std::string(16384 - picture.size(), '\x55');
    const ConverterCase cases[] = {
        {"an image of a full page", {"pic.bsv", "pic.grf"}, {{"pic.bsv", header + picture + "!"}},
         {}, 0, {{"pic.grf", picture}}},
        {"a 16,392-byte image of the whole video memory", {"pic.bsv", "pic.grf"}, {{"pic.bsv", header + video_memory + "\x1A"}},
         {}, 0, {{"pic.grf", picture}}},
        {"a 10-byte image", {"a", "b"}, {{"a", header + "xy\x1A"}},
         {}, 0, {{"b", "xy"}}},
        {"an 8-byte image", {"pic.bsv", "pic.grf"}, {{"pic.bsv", header + "\x1A"}},
         {}, 0, {{"pic.grf", ""}}},
        {"an output name with blanks", {"pic.bsv", "my", "new", "picture"}, {{"pic.bsv", header + picture + "\x1A"}},
         {}, 0, {{"my new picture", picture}}},
    };
    check_cases(paintin_binary, banner, cases);
}

TEST(Paintin, ReportsWhatCannotBeConverted) {
    const ConverterCase cases[] = {
        {"no arguments", {}, {},
         {usage}, 1, {}},
        {"only an input name", {"pic.bsv"}, {{"pic.bsv", picture}},
         {usage}, 1, {}},
        {"a missing input", {"none.bsv", "pic.grf"}, {},
         {not_found}, 1, {}},
        {"a 7-byte input", {"pic.bsv", "pic.grf"}, {{"pic.bsv", header}},
         {too_short}, 1, {}},
        {"an empty input", {"pic.bsv", "pic.grf"}, {{"pic.bsv", ""}},
         {too_short}, 1, {}},
        {"an output in a missing directory", {"pic.bsv", "none/pic.grf"}, {{"pic.bsv", header + "\x1A"}},
         {creation_error}, 1, {}},
    };
    check_cases(paintin_binary, banner, cases);
}

// clang-format on

TEST(Paintin, GivesBackWhatPaintoutConverted) {
    for (const char* switch_text : {"/C", "/M", "/m", "/X"}) {
        SCOPED_TRACE(switch_text);
        ScratchDirectory directory;
        directory.fill({{"pic.grf", picture}});
        ASSERT_EQ(
            run_program(paintout_binary, {"pic.grf", "pic.bsv", switch_text}, directory.path())
                .exit_code,
            0);
        ASSERT_EQ(run_program(paintin_binary, {"pic.bsv", "back.grf"}, directory.path()).exit_code,
                  0);
        EXPECT_EQ(directory.contents().at("back.grf"), picture);
    }
}

} // namespace
