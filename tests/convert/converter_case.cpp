/*
 * Runs a converter program on a prepared directory and compares its output, exit code and
 * resulting files with a table row. check_cases hands each row to check_case, which fills a new
 * ScratchDirectory, expands the placeholders in the arguments, runs the program and then checks
 * the results.
 */
#include "converter_case.h"

#include "run_program.h"

#include <filesystem>
#include <gtest/gtest.h>

// The extern declarations in converter_case.h must come first: without them these constants would
// be local to this source file.
const std::string paintout_binary = PAINTOUT_BINARY;
const std::string paintin_binary = PAINTIN_BINARY;

namespace {

// Each search starts again from the front, so a value must not contain its own placeholder.
std::string expand(std::string arg, const std::string& directory) {
    const std::pair<std::string, std::string> places[] = {
        {"{dir}", directory}, {"{paintout}", paintout_binary}, {"{paintin}", paintin_binary}};
    for (const auto& [place, value] : places) {
        for (size_t at = arg.find(place); at != std::string::npos; at = arg.find(place)) {
            arg.replace(at, place.size(), value);
        }
    }
    return arg;
}

} // namespace

std::string console_text(const std::vector<std::string>& texts) {
    std::string text;
    for (const std::string& line : texts) {
        text += "\r\n" + line + "\r\n";
    }
    return text;
}

void check_case(const std::string& binary, const std::string& banner, const ConverterCase& row) {
    SCOPED_TRACE(row.what);
    ScratchDirectory directory;
    directory.fill(row.before);
    if (row.read_only_inputs) {
        for (const auto& [name, bytes] : row.before) {
            // A name with a final slash is a directory, which needs its search permission for the
            // files in it to be reached.
            if (name.ends_with('/')) {
                continue;
            }
            std::filesystem::permissions(directory.path() / name,
                                         std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
        }
    }
    std::vector<std::string> args;
    for (const std::string& arg : row.args) {
        args.push_back(expand(arg, directory.path().string()));
    }

    const ProgramRun run = run_program(binary, args, directory.path(), row.file_size_limit_bytes);

    std::vector<std::string> texts = {banner};
    texts.insert(texts.end(), row.messages.begin(), row.messages.end());
    EXPECT_EQ(run.stdout_bytes, console_text(texts));
    EXPECT_EQ(run.exit_code, row.exit_code);
    // Starts from the files before the run, and `made` adds or replaces by name. An earlier output
    // missing from `made` must therefore survive unchanged, and any stray file fails the
    // comparison.
    DirectoryContents expected = row.before;
    for (const auto& [name, bytes] : row.made) {
        expected[name] = bytes;
    }
    EXPECT_EQ(directory.contents(), expected);
}

void check_cases(const std::string& binary, const std::string& banner,
                 std::span<const ConverterCase> rows) {
    for (const ConverterCase& row : rows) {
        check_case(binary, banner, row);
    }
}

std::string graf_picture() {
    std::string picture(4000, '\0');
    for (size_t i = 0; i < picture.size(); ++i) {
        // As 7 is odd, i * 7 takes all 256 values in each block of 256 bytes. Adding i / 256 makes
        // successive blocks differ: byte 0 is 0, byte 256 is 1.
        picture[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    }
    return picture;
}
