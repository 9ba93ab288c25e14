// An output file that exists keeps what it is: a second name linked to it sees the new bytes, and
// its extended attributes stay.
#include "converter_case.h"
#include "run_program.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

// The binary mode returns the bytes exactly as stored, which matters because the images hold zero
// bytes and control characters.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The number identifies the file behind a name. A new file renamed over the path would get another
// number even if its bytes were the same.
ino_t inode_of(const std::filesystem::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

} // namespace

TEST(ConverterOutput, AnOutputWithTwoNamesIsWrittenForBoth) {
    struct Case {
        const std::string* binary;
        const char* input;
        std::string input_bytes;
        const char* output;
    };
    const std::string picture = graf_picture();
    // The length 7 is given because the literal holds zero bytes, at which a plain C string would
    // end. The last two header bytes are the data length, low byte first: A0h 0Fh is 0FA0h, or
    // 4000.
    const std::string image = std::string("\xFD\x00\xB8\x00\x00\xA0\x0F", 7) + picture + "\x1A";
    const Case cases[] = {
        {&paintout_binary, "pic.grf", picture, "pic.bsv"},
        {&paintin_binary, "pic.bsv", image, "pic.grf"},
    };
    for (const Case& c : cases) {
        ScratchDirectory dir;
        write_file(dir.path() / c.input, c.input_bytes);
        write_file(dir.path() / c.output, "old");
        // The link needs the file to exist, so it comes after the write; from here both names lead
        // to one inode.
        std::filesystem::create_hard_link(dir.path() / c.output, dir.path() / "other");
        const ino_t inode = inode_of(dir.path() / c.output);
        const ProgramRun run = run_program(*c.binary, {c.input, c.output}, dir.path());
        EXPECT_EQ(run.exit_code, 0) << c.output;
        // Equality alone would also hold if neither name had been touched, so the next check rules
        // out the old bytes.
        EXPECT_EQ(read_file(dir.path() / "other"), read_file(dir.path() / c.output)) << c.output;
        EXPECT_NE(read_file(dir.path() / "other"), "old") << c.output;
        EXPECT_EQ(inode_of(dir.path() / c.output), inode) << c.output;
        // The three entries are the input, the output and its second name.
        EXPECT_EQ(dir.contents().size(), 3u) << c.output; // nothing left beside them
    }
}

TEST(ConverterOutput, ExtendedAttributesStayWithTheOutput) {
    ScratchDirectory dir;
    write_file(dir.path() / "pic.grf", graf_picture());
    write_file(dir.path() / "pic.bsv", "old");
    const std::string output = (dir.path() / "pic.bsv").string();
    // The value is stored as four bytes without a terminator, so the string below is built from a
    // length.
    if (setxattr(output.c_str(), "user.origin", "graf", 4, 0) != 0) {
        GTEST_SKIP() << "the file system takes no user attributes";
    }
    EXPECT_EQ(run_program(paintout_binary, {"pic.grf", "pic.bsv"}, dir.path()).exit_code, 0);
    char value[8] = {};
    EXPECT_EQ(getxattr(output.c_str(), "user.origin", value, sizeof value), 4);
    EXPECT_EQ(std::string(value, 4), "graf");
    // 7 header bytes, 4000 of picture and 1 end byte make 4008.
    EXPECT_EQ(read_file(dir.path() / "pic.bsv").size(), 4008u);
}
