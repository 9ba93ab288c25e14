// PAINTOUT run as a program: command lines and input files against its messages, its exit code
// and the image it writes.
#include "converter_case.h"

#include <gtest/gtest.h>

namespace {

const std::string banner = "PAINTOUT File Conversion Utility, by the TARN developers";
const std::string usage = "Usage: PAINTOUT <input filename> <output filename> /switch";
const std::string unknown_switch = "Unknown switch ignored, default adress B800H used.";
const std::string not_found = "Input file not found.";
const std::string creation_error = "File creation error.";

const std::string picture = graf_picture();

// The header of an image of the whole picture for each adapter.
const std::string colour_header("\xFD\x00\xB8\x00\x00\xA0\x0F", 7);
const std::string monochrome_header("\xFD\x00\xB0\x00\x00\xA0\x0F", 7);
const std::string colour_image = colour_header + picture + "\x1A";
const std::string monochrome_image = monochrome_header + picture + "\x1A";

const DirectoryContents with_picture = {{"pic.grf", picture}};
const DirectoryContents with_sub = {{"pic.grf", picture}, {"sub/", ""}};

// Each row: what it shows; the arguments; the files before; the messages after the banner; the
// exit code; the files made.
// clang-format off

TEST(Paintout, WritesTheImageForTheChosenAdapter) {
    const ConverterCase cases[] = {
        {"a full Graf file", {"pic.grf", "pic.bsv"}, with_picture,
         {}, 0, {{"pic.bsv", colour_image}}},
        {"/M after a blank", {"pic.grf", "pic.bsv", "/M"}, with_picture,
         {}, 0, {{"pic.bsv", monochrome_image}}},
        {"/m directly after the name", {"pic.grf", "pic.bsv/m"}, with_picture,
         {}, 0, {{"pic.bsv", monochrome_image}}},
        {"/C", {"pic.grf", "pic.bsv/C"}, with_picture,
         {}, 0, {{"pic.bsv", colour_image}}},
        {"an unknown switch is reported and the colour segment kept", {"pic.grf", "pic.bsv", "/X"}, with_picture,
         {unknown_switch}, 0, {{"pic.bsv", colour_image}}},
        {"words after the switch are ignored", {"pic.grf", "pic.bsv", "/M", "more"}, with_picture,
         {}, 0, {{"pic.bsv", monochrome_image}}},
        {"an existing output is replaced", {"pic.grf", "pic.bsv"}, {{"pic.grf", picture}, {"pic.bsv", std::string(5000, 'x')}},
         {}, 0, {{"pic.bsv", colour_image}}},
    };
    check_cases(paintout_binary, banner, cases);
}

TEST(Paintout, LengthFieldCountsTheBytesRead) {
    const std::string ten_bytes = "\x01\x07\xFD\x1A" "abcdef";
    const ConverterCase cases[] = {
        // Four characters of command line are enough for two names.
        {"a 10-byte input", {"a", "b"}, {{"a", ten_bytes}},
         {}, 0, {{"b", std::string("\xFD\x00\xB8\x00\x00\x0A\x00", 7) + ten_bytes + "\x1A"}}},
        {"an empty input", {"pic.grf", "pic.bsv"}, {{"pic.grf", ""}},
         {}, 0, {{"pic.bsv", std::string("\xFD\x00\xB8\x00\x00\x00\x00\x1A", 8)}}},
        {"only the first 4000 bytes of a longer input", {"pic.grf", "pic.bsv"}, {{"pic.grf", picture + "tail"}},
         {}, 0, {{"pic.bsv", colour_image}}},
    };
    check_cases(paintout_binary, banner, cases);
}

TEST(Paintout, RefusesCommandLinesWithoutTwoNames) {
    const ConverterCase cases[] = {
        {"no arguments", {}, {},
         {usage}, 1, {}},
        {"only an input name", {"pic.grf"}, with_picture,
         {usage}, 1, {}},
        {"an input name and a blank", {"pic.grf", ""}, with_picture,
         {usage}, 1, {}},
        // Two blanks and one letter would otherwise be an empty input name and an output name.
        {"fewer than four characters", {"", "a"}, {},
         {usage}, 1, {}},
    };
    check_cases(paintout_binary, banner, cases);
}

TEST(Paintout, ReportsInputAndOutputThatCannotBeUsed) {
    const ConverterCase cases[] = {
        {"a missing input", {"none.grf", "pic.bsv"}, {},
         {not_found}, 1, {}},
        {"a directory as input", {"sub", "pic.bsv"}, {{"sub/", ""}},
         {not_found}, 1, {}},
        {"a directory as output", {"pic.grf", "sub"}, with_sub,
         {creation_error}, 1, {}},
        // The "/" starts the switch, which leaves an empty output name.
        {"a switch in place of the output name", {"pic.grf", "/M"}, with_picture,
         {creation_error}, 1, {}},
    };
    check_cases(paintout_binary, banner, cases);
}

TEST(Paintout, SlashOfAHostPathBelongsToTheName) {
    const ConverterCase cases[] = {
        {"an existing directory before the slash", {"pic.grf", "sub/pic.bsv"}, with_sub,
         {}, 0, {{"sub/pic.bsv", colour_image}}},
        {"a switch after a path", {"pic.grf", "sub/pic.bsv/M"}, with_sub,
         {}, 0, {{"sub/pic.bsv", monochrome_image}}},
        {"an absolute path", {"{dir}/pic.grf", "{dir}/sub/pic.bsv/m"}, with_sub,
         {}, 0, {{"sub/pic.bsv", monochrome_image}}},
        // Without such a directory the name is still a path: nothing is made.
        {"no directory before the slash", {"pic.grf", "new/pic.bsv"}, with_picture,
         {creation_error}, 1, {}},
        {"names typed in another case and with backslashes", {"PIC.GRF", "SUB\\PIC.BSV"}, with_sub,
         {}, 0, {{"sub/PIC.BSV", colour_image}}},
    };
    check_cases(paintout_binary, banner, cases);
}

// clang-format on

} // namespace
