// What both converters do when the host refuses them: a read-only input still converts, and a
// failed read or write is reported and leaves no output, nor a damaged earlier one.
#include "converter_case.h"

#include "run_program.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;

namespace {

const std::string creation_error = "File creation error.";
const std::string read_error = "Input file read error.";

const std::string colour_header("\xFD\x00\xB8\x00\x00\xA0\x0F", 7);

struct Program {
    std::string binary;
    std::string banner;
    std::string input;  // what the program converts
    std::string output; // what it makes of it
};

std::vector<Program> programs() {
    const std::string picture = graf_picture();
    const std::string image = colour_header + picture + "\x1A";
    return {{paintout_binary, "PAINTOUT File Conversion Utility, by the TARN developers", picture,
             image},
            {paintin_binary, "PAINTIN File Conversion Utility, by the TARN developers", image,
             picture}};
}

std::string file_start(const std::string& path, size_t most_bytes) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(file), {});
    return bytes.substr(0, most_bytes);
}

// Each row: what it shows; the arguments; the files before; the messages after the banner; the
// exit code; the files made; a file-size limit; whether the inputs are read-only.
// clang-format off

TEST(Converters, ReadOnlyInputConverts) {
    for (const Program& program : programs()) {
        check_case(program.binary, program.banner,
                   {"an input without write permission", {"in", "out"}, {{"in", program.input}},
                    {}, 0, {{"out", program.output}}, 0, true});
    }
    // File permissions refuse the superuser nothing, but a running program cannot be opened for
    // writing by anyone: each converter converts its own binary.
    const Program paintout = programs()[0];
    const Program paintin = programs()[1];
    check_case(paintout.binary, paintout.banner,
               {"PAINTOUT's own binary", {"{paintout}", "out"}, {},
                {}, 0, {{"out", colour_header + file_start(paintout_binary, 4000) + "\x1A"}}});
    check_case(paintin.binary, paintin.banner,
               {"PAINTIN's own binary", {"{paintin}", "out"}, {},
                {}, 0, {{"out", file_start(paintin_binary, 4008).substr(7, 4000)}}});
}

TEST(Converters, FailedWriteLeavesNoOutput) {
    for (const Program& program : programs()) {
        const ConverterCase cases[] = {
            {"a write cut short keeps the earlier output", {"in", "out"}, {{"in", program.input}, {"out", "earlier output"}},
             {creation_error}, 1, {}, 1000},
            {"a device that takes no bytes", {"in", "/dev/full"}, {{"in", program.input}},
             {creation_error}, 1, {}},
        };
        check_cases(program.binary, program.banner, cases);
    }
}

TEST(Converters, FailedReadLeavesNoOutput) {
    for (const Program& program : programs()) {
        // The start of a program's own memory is never mapped, so reading it fails.
        check_case(program.binary, program.banner,
                   {"an input that cannot be read", {"/proc/self/mem", "out"}, {},
                    {read_error}, 1, {}});
    }
}

// clang-format on

TEST(Converters, ReplacedOutputKeepsItsPermissionsAndLinks) {
    const Program paintout = programs()[0];
    ScratchDirectory directory;
    directory.fill({{"in", paintout.input}, {"old.bsv", "earlier output"}});
    fs::permissions(directory.path() / "old.bsv",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("old.bsv", directory.path() / "link.bsv");

    ASSERT_EQ(run_program(paintout.binary, {"in", "link.bsv"}, directory.path()).exit_code, 0);

    EXPECT_TRUE(fs::is_symlink(directory.path() / "link.bsv"));
    EXPECT_EQ(fs::status(directory.path() / "old.bsv").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(directory.contents(), (DirectoryContents{{"in", paintout.input},
                                                       {"link.bsv", paintout.output},
                                                       {"old.bsv", paintout.output}}));
}

} // namespace
