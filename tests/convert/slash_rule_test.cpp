// The rule for "/" in the converters' arguments, as a table over both programs: a "/" starts a
// switch only where one letter follows it and then a blank, the end or another "/", and no host
// path is meant; every other "/" is part of a path, so a missing directory gets the program's own
// message and leaves nothing behind.
#include "converter_case.h"

#include <gtest/gtest.h>

namespace {

const std::string unknown_switch = "Unknown switch ignored, default adress B800H used.";
const std::string creation_error = "File creation error.";
const std::string not_found = "Input file not found.";

const std::string picture = graf_picture();
const std::string colour_image = std::string("\xFD\x00\xB8\x00\x00\xA0\x0F", 7) + picture + "\x1A";
const std::string monochrome_image =
    std::string("\xFD\x00\xB0\x00\x00\xA0\x0F", 7) + picture + "\x1A";

// clang-format off

TEST(SlashRule, Paintout) {
    const DirectoryContents before = {{"pic.grf", picture}, {"dir/", ""}};
    const ConverterCase cases[] = {
        {"/C after a blank", {"pic.grf", "OUT.BSV", "/C"}, before,
         {}, 0, {{"OUT.BSV", colour_image}}},
        {"OUT.BSV/M", {"pic.grf", "OUT.BSV/M"}, before,
         {}, 0, {{"OUT.BSV", monochrome_image}}},
        {"/X", {"pic.grf", "OUT.BSV", "/X"}, before,
         {unknown_switch}, 0, {{"OUT.BSV", colour_image}}},
        {"an absolute path", {"pic.grf", "{dir}/x"}, before,
         {}, 0, {{"x", colour_image}}},
        {"a path under an existing directory", {"pic.grf", "dir/x"}, before,
         {}, 0, {{"dir/x", colour_image}}},
        // The same shape as OUT.BSV/M: the name missing and the switch x.
        {"missing/x", {"pic.grf", "missing/x"}, before,
         {unknown_switch}, 0, {{"missing", colour_image}}},
        {"a path in a missing directory", {"pic.grf", "missing/x.bsv"}, before,
         {creation_error}, 1, {}},
        {"an absolute path in a missing directory", {"pic.grf", "{dir}/missing/x.bsv"}, before,
         {creation_error}, 1, {}},
        {"an input in a missing directory", {"missing/pic.grf", "OUT.BSV"}, before,
         {not_found}, 1, {}},
    };
    check_cases(paintout_binary, "PAINTOUT File Conversion Utility, by the TARN developers", cases);
}

// PAINTIN knows no switch: one written out of habit is passed over, not made part of the name.
TEST(SlashRule, Paintin) {
    const DirectoryContents before = {{"pic.bsv", colour_image}, {"dir/", ""}};
    const ConverterCase cases[] = {
        {"/C after a blank", {"pic.bsv", "OUT.GRF", "/C"}, before,
         {}, 0, {{"OUT.GRF", picture}}},
        {"OUT.GRF/M", {"pic.bsv", "OUT.GRF/M"}, before,
         {}, 0, {{"OUT.GRF", picture}}},
        {"/X", {"pic.bsv", "OUT.GRF", "/X"}, before,
         {}, 0, {{"OUT.GRF", picture}}},
        {"an absolute path", {"pic.bsv", "{dir}/x"}, before,
         {}, 0, {{"x", picture}}},
        {"a path under an existing directory", {"pic.bsv", "dir/x"}, before,
         {}, 0, {{"dir/x", picture}}},
        {"missing/x", {"pic.bsv", "missing/x"}, before,
         {}, 0, {{"missing", picture}}},
        {"a path in a missing directory", {"pic.bsv", "missing/x.grf"}, before,
         {creation_error}, 1, {}},
        {"a name with blanks and a path", {"pic.bsv", "dir/my", "picture"}, before,
         {}, 0, {{"dir/my picture", picture}}},
        {"an input in a missing directory", {"missing/pic.bsv", "OUT.GRF"}, before,
         {not_found}, 1, {}},
    };
    check_cases(paintin_binary, "PAINTIN File Conversion Utility, by the TARN developers", cases);
}

// clang-format on

} // namespace
