/*
 * Exercises whole-file reading and writing on real files in a scratch directory, with DOS-style
 * names and result codes. Tables pair a name, a length limit and an injected fault with the
 * expected result. After each call the tests also look for what must not remain: open handles,
 * half-written files, or bytes beyond the end of the data. Later tests go past the 16-bit and
 * 32-bit size limits, where a size cut to fewer bits would pass for a small file. A failed write
 * must leave the old file as it was.
 */
#include "core/file_layer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "pc/dos_errors.h"
#include "support/temp_dir.h"
#include "test_host/test_host.h"

using namespace tarn;

namespace {

// No critical error handler is installed here, so a device error fails at once with a code instead
// of asking a question.
struct FileLayer : testing::Test {
    test::TempDir dir;
    pc::TestHost host;
    pc::Pc pc{host};
    CriticalErrorState critical;

    // Names without a path resolve against the scratch directory.
    void SetUp() override { ASSERT_EQ(pc.files.set_current_directory(dir.path().string()), 0); }

    // `length` is the limit for the file and may be smaller than the buffer.
    FileResult read(std::string_view name, std::vector<uint8_t>& buffer, uint16_t length) {
        return read_whole_file(pc, critical, FileRecord{name, buffer, length});
    }
    FileResult write(std::string_view name, std::string text) {
        // This copy must outlive the call, since the record only refers to it.
        std::vector<uint8_t> bytes(text.begin(), text.end());
        return write_whole_file(pc, critical,
                                FileRecord{name, bytes, static_cast<uint32_t>(bytes.size())});
    }
};

} // namespace

TEST_F(FileLayer, ReadGivesTheSizeOrACode) {
    dir.write("empty", "");
    dir.write("ten", std::string(10, 't'));
    // 70,000 cut to 16 bits is 4,464, which would seem to fit; the row for this file expects it to
    // be refused.
    dir.write("huge", std::string(70000, 'h'));
    std::filesystem::create_directory(dir / "work");
    struct Case {
        const char* name;
        uint16_t length;
        pc::FileOperation fault_at;
        pc::FileFault fault;
        bool ok;
        uint16_t code;
        uint16_t size;
    };
    using pc::FileFault;
    using pc::FileOperation;
    // The plain numbers are DOS codes: 2 file not found, 3 path not found, 5 access denied, 15
    // invalid drive, 31 general failure. The file of ten bytes fits a limit of 10 and is too big
    // for 9. Failed rows report size 0.
    static constexpr Case cases[] = {
        {"EMPTY", 100, FileOperation::Read, FileFault::None, true, 0, 0},
        {"TEN", 10, FileOperation::Read, FileFault::None, true, 0, 10}, // exactly the length
        {"TEN", 9, FileOperation::Read, FileFault::None, false, file_too_big, 0},
        {"HUGE", 65535, FileOperation::Read, FileFault::None, false, file_too_big, 0},
        {"MISSING", 100, FileOperation::Read, FileFault::None, false, 2, 0},
        {"NODIR\\TEN", 100, FileOperation::Read, FileFault::None, false, 3, 0},
        {"WORK", 100, FileOperation::Read, FileFault::None, false, 5, 0},
        {"X:TEN", 100, FileOperation::Read, FileFault::None, false, 15, 0},
        // A window without a file name holds blanks, or nothing after an empty answer.
        {"   ", 100, FileOperation::Read, FileFault::None, false, 2, 0},
        {"", 100, FileOperation::Read, FileFault::None, false, 2, 0},
        {"TEN", 100, FileOperation::Read, FileFault::ShortTransfer, false, pc::dos_read_fault, 0},
        // A device error with no handler installed fails as DOS does by default.
        {"TEN", 100, FileOperation::Open, FileFault::DeviceError, false, 31, 0},
    };
    for (const Case& c : cases) {
        // A fill value that the test files do not contain, so a byte written too far is visible.
        std::vector<uint8_t> buffer(65535, 0xAA);
        host.fail_file_operations(1, c.fault_at, c.fault);
        const FileResult result = read(c.name, buffer, c.length);
        // A count of 0 disarms the fault, so a row that fails before reaching it cannot pass it on
        // to the next.
        host.fail_file_operations(0, c.fault_at);
        EXPECT_EQ(result.ok, c.ok) << c.name << " " << c.length;
        EXPECT_EQ(result.code, c.code) << c.name << " " << c.length;
        EXPECT_EQ(result.size_bytes, c.size) << c.name << " " << c.length;
        if (c.ok) {
            // Looks at the first byte after the data: index 10 for the ten-byte file, index 0 for
            // the empty one.
            EXPECT_EQ(buffer[c.size], 0xAA) << "the bytes behind the file are not touched";
        }
        // Holds for failed rows too: each error path has to close what it opened.
        EXPECT_EQ(pc.files.open_count(), 0) << c.name;
    }
}

TEST_F(FileLayer, WriteReplacesOrLeavesTheOldFile) {
    dir.write("locked", "locked text");
    // Read-only, so replacing it must be refused with code 5.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read);
    struct Case {
        const char* name;
        const char* text;
        pc::FileFault fault; // of the write
        bool ok;
        uint16_t code;
        const char* on_disk; // nullptr: no such file
    };
    using pc::FileFault;
    // "old text" after a fault shows that the existing file is not overwritten in place. FRESH has
    // no earlier file, so its failed write must leave nothing under that name.
    static constexpr Case cases[] = {
        {"NOTES", "new text", FileFault::None, true, 0, "new text"},
        {"NOTES", "", FileFault::None, true, 0, ""}, // length 0 leaves an empty file
        {"NOTES", "new text", FileFault::ShortTransfer, false, pc::dos_write_fault, "old text"},
        {"NOTES", "new text", FileFault::DeviceError, false, 31, "old text"},
        {"LOCKED", "new text", FileFault::None, false, 5, "locked text"},
        {"FRESH", "new text", FileFault::ShortTransfer, false, pc::dos_write_fault, nullptr},
        {"NODIR\\NOTES", "new text", FileFault::None, false, 3, nullptr},
        // No name: no file is created under a name of blanks.
        {"          ", "new text", FileFault::None, false, 3, nullptr},
    };
    for (const Case& c : cases) {
        // Written anew for each row, since a successful row replaces it.
        dir.write("NOTES", "old text");
        host.fail_file_operations(1, pc::FileOperation::Write, c.fault);
        const FileResult result = write(c.name, c.text);
        EXPECT_EQ(result.ok, c.ok) << c.name << " " << c.text;
        EXPECT_EQ(result.code, c.code) << c.name << " " << c.text;
        // The call gets the name in capitals, while the file on the host is spelled in small
        // letters.
        const std::string shown = std::string(c.name) == "LOCKED" ? "locked" : c.name;
        if (c.on_disk != nullptr) {
            EXPECT_EQ(dir.read(shown), c.on_disk) << c.name;
        } else {
            EXPECT_FALSE(dir.exists(shown)) << c.name;
        }
        // With NOTES gone only the locked file may remain, so a leftover working file of any name
        // fails the comparison.
        std::filesystem::remove(dir / "NOTES");
        EXPECT_EQ(dir.names(), std::vector<std::string>{"locked"}) << "nothing left behind";
        EXPECT_EQ(pc.files.open_count(), 0);
    }
}

TEST_F(FileLayer, WriteThenReadKeepsEveryByte) {
    std::string text;
    // All 256 byte values go in, among them zero, CR, LF and 1Ah. None may be translated or taken
    // as the end of the text; the seven bytes added below make 263 in all.
    for (int i = 0; i < 256; ++i) {
        text += static_cast<char>(i);
    }
    text += "line\r\n\x1A";
    // Written through a drive letter and a full path with forward slashes, then read by a bare
    // name in small letters: both must reach the same file, which keeps the spelling it was
    // created with.
    ASSERT_TRUE(write("C:" + dir.path().string() + "/ALL.BIN", text).ok);
    std::vector<uint8_t> buffer(1000);
    const FileResult result = read("all.bin", buffer, 1000);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + result.size_bytes), text);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"ALL.BIN"});
}

// A UTF-8 text file may be larger than the 65,535 bytes one DOS call moves: it goes in pieces,
// into host memory of its size.
TEST_F(FileLayer, AFileLargerThanOneDosCallMovesInPieces) {
    std::string text;
    // At least 150,000 bytes is more than two full moves of 65,535 (131,070), so a third piece is
    // needed.
    for (int i = 0; text.size() < 150000; ++i) {
        text += "line " + std::to_string(i) + " \xE2\x94\x82\n";
    }
    ASSERT_TRUE(write("big.txt", text).ok);
    EXPECT_EQ(dir.read("big.txt"), text);
    std::vector<uint8_t> bytes;
    const FileResult read = read_whole_file(pc, critical, "big.txt", 200000, bytes);
    ASSERT_TRUE(read.ok);
    // The size is reported in full, not cut to 16 bits.
    EXPECT_EQ(read.size_bytes, text.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    // `bytes` still holds the text of the read before; a refused file must empty it, so that old
    // data is not taken for the new result.
    const FileResult too_big = read_whole_file(pc, critical, "big.txt", 100000, bytes);
    EXPECT_EQ(too_big.code, file_too_big);
    EXPECT_TRUE(bytes.empty());
    host.fail_file_operations(2, pc::FileOperation::Read, pc::FileFault::ShortTransfer);
    EXPECT_EQ(read_whole_file(pc, critical, "big.txt", 200000, bytes).code, pc::dos_read_fault);
    // Clears any fault still armed after the failed read.
    host.fail_file_operations(0, pc::FileOperation::Read);
    EXPECT_EQ(pc.files.open_count(), 0);
}

// A file beyond what the DOS call's 32 bits count (a sparse one here) is too big, whatever the
// limit: none of it is taken for the whole file.
TEST_F(FileLayer, AFileOfFourGigabytesOrMoreIsTooBig) {
    // The low 32 bits of these sizes are 0, FFFFFFFFh and 7, so a cut size would look like an
    // empty file or one of seven bytes. The middle size equals the limit passed below and must
    // still be refused.
    for (const uint64_t size :
         {uint64_t{1} << 32, (uint64_t{1} << 32) - 1, (uint64_t{1} << 32) + 7}) {
        // Empties the file before it is stretched to the next size.
        dir.write("vast.bin", "");
        std::filesystem::resize_file(dir / "vast.bin", size);
        std::vector<uint8_t> bytes;
        const FileResult read = read_whole_file(pc, critical, "vast.bin", UINT32_MAX, bytes);
        EXPECT_FALSE(read.ok) << size;
        EXPECT_EQ(read.code, file_too_big) << size;
        EXPECT_TRUE(bytes.empty());
    }
    EXPECT_EQ(pc.files.open_count(), 0);
}
