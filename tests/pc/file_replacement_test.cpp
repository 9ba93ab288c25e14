// How a saved file takes the old one's place: links, extended attributes, directories in which
// nothing can be made, and a copy over the old bytes that fails.
#include "pc/file_replacement.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string_view>

#include "pc/dos_files.h"
#include "pc/pc.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "test_host/test_host.h"

using namespace pc;

namespace {

std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Whether the file holds exactly these bytes (a long text is not printed when it does not).
testing::AssertionResult holds(const test::TempDir& dir, std::string_view name,
                               const std::string& text) {
    const std::string bytes = dir.read(name);
    if (bytes == text) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << name << " holds " << bytes.size() << " other bytes";
}

struct stat stat_of(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

// A critical-error handler that always answers Retry.
struct AlwaysRetry : CriticalErrorHandler {
    CriticalAnswer device_error(uint8_t, uint16_t) override { return CriticalAnswer::Retry; }
};

struct FileReplacementTest : testing::Test {
    test::TempDir dir;
    TestHost host;
    Pc pc{host};
    DosFiles& files = pc.files;

    void SetUp() override { ASSERT_EQ(files.set_current_directory(dir.path().string()), 0); }

    // Creates, writes and closes: close's code (the write must take every byte).
    uint16_t save(std::string_view name, std::string_view text) {
        const DosResult<uint16_t> created = files.create(name);
        EXPECT_TRUE(created.ok()) << name;
        EXPECT_EQ(files.write(created.value, bytes_of(text)).value, text.size());
        return files.close(created.value);
    }
};

} // namespace

TEST_F(FileReplacementTest, AFileWithTwoNamesIsWrittenInPlaceForBoth) {
    dir.write("a.txt", "old text that is longer");
    std::filesystem::create_hard_link(dir / "a.txt", dir / "b.txt");
    const ino_t inode = stat_of(dir / "a.txt").st_ino;
    EXPECT_EQ(save("A.TXT", "new"), 0);
    EXPECT_EQ(dir.read("b.txt"), "new");
    EXPECT_EQ(stat_of(dir / "a.txt").st_ino, inode);
    EXPECT_EQ(stat_of(dir / "b.txt").st_nlink, 2u);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// The copy over the old bytes fails: where it could not begin (no room), the old bytes stay; a
// device error part-way is retried from the start; a copy given up keeps the new bytes beside.
TEST_F(FileReplacementTest, ACopyOverThatFailsKeepsTheNewBytesAsASaveCopy) {
    struct Case {
        FileFault fault;
        bool retry;               // a handler answers Retry; else there is none
        uint16_t code;            // close's
        const char* both_names;   // what both names hold afterwards, where it is known
        const char* kept_as_save; // what NAME.save.1 holds, or nullptr when there is none
    };
    static constexpr Case cases[] = {
        {FileFault::ShortTransfer, false, dos_write_fault, "old", "new text"},
        {FileFault::DeviceErrorPartWay, true, 0, "new text", nullptr},
        {FileFault::DeviceErrorPartWay, false, dos_general_failure, nullptr, "new text"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        dir.write("a.txt", "old");
        dir.write("a.txt.save", "an earlier copy");
        std::filesystem::create_hard_link(dir / "a.txt", dir / "b.txt");
        AlwaysRetry handler;
        pc.critical_error_handler = c.retry ? &handler : nullptr;
        // The first write goes to the new file beside it; the copy over the old bytes is the
        // second.
        host.fail_file_operations(1, FileOperation::Write, c.fault, 1);
        EXPECT_EQ(save("A.TXT", "new text"), c.code);
        if (c.both_names != nullptr) {
            EXPECT_EQ(dir.read("a.txt"), c.both_names);
            EXPECT_EQ(dir.read("b.txt"), c.both_names);
        }
        EXPECT_EQ(dir.read("a.txt.save"), "an earlier copy");
        EXPECT_EQ(dir.exists("a.txt.save.1"), c.kept_as_save != nullptr);
        if (c.kept_as_save != nullptr) {
            EXPECT_EQ(dir.read("a.txt.save.1"), c.kept_as_save);
        }
        EXPECT_EQ(dir.names().size(), c.kept_as_save != nullptr ? 4u : 3u);
    }
}

TEST_F(FileReplacementTest, ExtendedAttributesGoWithTheNewFile) {
    dir.write("a.txt", "old");
    const std::string path = (dir / "a.txt").string();
    if (::setxattr(path.c_str(), "user.origin", "web", 3, 0) != 0) {
        GTEST_SKIP() << "the file system takes no user attributes (errno " << errno << ")";
    }
    EXPECT_EQ(save("A.TXT", "new"), 0);
    char value[8] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.origin", value, sizeof value), 3);
    EXPECT_EQ(std::string_view(value, 3), "web");
    EXPECT_EQ(dir.read("a.txt"), "new");
}

// A writable file in a directory that takes no new file is written over its own bytes, once the
// new ones are complete: a save whose write falls short leaves the old bytes whole. As root,
// which every directory lets in, a child process that has given up root tries it.
TEST_F(FileReplacementTest, AFileInADirectoryThatTakesNoNewFileIsWrittenInPlace) {
    std::filesystem::create_directory(dir / "locked");
    dir.write("locked/a.txt", "old text that is longer");
    const bool root = ::geteuid() == 0;
    constexpr uid_t nobody = 65534;
    if (root) {
        ASSERT_EQ(::chown((dir / "locked/a.txt").c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(dir.path().c_str(), nobody, nobody), 0); // it may reach the directory
    }
    std::filesystem::permissions(dir / "locked", std::filesystem::perms(0555));
    const ino_t inode = stat_of(dir / "locked/a.txt").st_ino;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            ::_exit(2);
        }
        host.fail_file_operations(1, FileOperation::Write, FileFault::ShortTransfer);
        const DosResult<uint16_t> created = files.create("LOCKED/A.TXT");
        static_cast<void>(files.write(created.value, bytes_of("new text")));
        if (files.close(created.value) != dos_write_fault ||
            dir.read("locked/a.txt") != "old text that is longer") {
            ::_exit(3);
        }
        const uint16_t code = save("LOCKED/A.TXT", "new");
        ::_exit(code == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::filesystem::permissions(dir / "locked", std::filesystem::perms(0755));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.read("locked/a.txt"), "new");
    EXPECT_EQ(stat_of(dir / "locked/a.txt").st_ino, inode);
    EXPECT_EQ(dir.names("locked"), std::vector<std::string>{"a.txt"});
}

// Another user's file that this one may write keeps its owner, in a sticky directory such as /tmp
// (where no rename may replace it) and in any other: its bytes are written over the old ones.
// Only root can make a file of another user, so a child that has given up root saves it.
TEST_F(FileReplacementTest, AnotherUsersFileIsWrittenInPlaceAndKeepsItsOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to own a file that another user writes";
    }
    constexpr uid_t nobody = 65534;
    for (const std::filesystem::perms directory_mode :
         {std::filesystem::perms(01777), std::filesystem::perms(0777)}) {
        const std::string shown = std::to_string(static_cast<int>(directory_mode));
        std::filesystem::remove_all(dir / "shared");
        std::filesystem::create_directory(dir / "shared");
        std::filesystem::permissions(dir / "shared", directory_mode);
        dir.write("shared/a.txt", "old text that is longer");
        std::filesystem::permissions(dir / "shared/a.txt", std::filesystem::perms(0666));
        const ino_t inode = stat_of(dir / "shared/a.txt").st_ino;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0); // the child may reach the directory
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
                ::_exit(2);
            }
            ::_exit(save("SHARED/A.TXT", "new") == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << shown;
        EXPECT_EQ(WEXITSTATUS(status), 0) << shown;
        EXPECT_EQ(dir.read("shared/a.txt"), "new") << shown;
        const struct stat info = stat_of(dir / "shared/a.txt");
        EXPECT_EQ(info.st_ino, inode) << shown;
        EXPECT_EQ(info.st_uid, 0u) << shown;
        EXPECT_EQ(info.st_mode & 07777, 0666u) << shown;
        EXPECT_EQ(dir.names("shared"), std::vector<std::string>{"a.txt"}) << shown;
    }
}

TEST(SaveCopyName, CountsOnBesideTheFirstName) {
    EXPECT_EQ(save_copy_name("/x/notes.txt", 0), "/x/notes.txt.save");
    EXPECT_EQ(save_copy_name("/x/notes.txt", 2), "/x/notes.txt.save.2");
}

// A file with two names on a small disk that fills: the new file beside it fits, the room the copy
// over the old bytes needs does not. "WRITE FAULT", both names keep the old bytes, and the new
// ones stay beside them as NAME.save. Writing over the old bytes directly, the room is made first
// either way (reserved, or the bytes beyond the old end written first), and where there is none
// the old bytes stay whole, their modification time too; where there is, the new ones are all
// there.
TEST(SaveInPlace, ADiskWithoutRoomForTheNewBytesLeavesTheOldOnesWhole) {
    test::SmallDisk disk(128 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no small disk can be mounted here (errno " << errno << ")";
    }
    constexpr size_t block = 4096;
    if (disk.free_bytes() % block != 0 || disk.free_bytes() < 96 * 1024) {
        GTEST_SKIP() << "the small disk counts in blocks of another size";
    }
    const test::TempDir& dir = disk.dir();
    const std::string old_text(30'500, 'o');
    const std::string new_text = old_text + std::string(10 * 1024, 'n');
    const size_t new_blocks_bytes = (new_text.size() + block - 1) / block * block;
    {
        TestHost host;
        Pc pc{host};
        ASSERT_EQ(pc.files.set_current_directory(dir.path().string()), 0);
        dir.write("a.txt", old_text);
        std::filesystem::create_hard_link(dir / "a.txt", dir / "b.txt");
        disk.leave_free(new_blocks_bytes + block);
        const DosResult<uint16_t> created = pc.files.create("A.TXT");
        ASSERT_TRUE(created.ok());
        EXPECT_EQ(pc.files.write(created.value, bytes_of(new_text)).value, new_text.size());
        EXPECT_EQ(pc.files.close(created.value), dos_write_fault);
        EXPECT_TRUE(holds(dir, "a.txt", old_text));
        EXPECT_TRUE(holds(dir, "b.txt", old_text));
        EXPECT_TRUE(holds(dir, "a.txt.save", new_text));
    }
    struct Case {
        RoomMaking room;
        size_t free_bytes;
        int error;
    };
    const Case cases[] = {
        {RoomMaking::Reserve, block, ENOSPC},
        {RoomMaking::TailFirst, block, ENOSPC},
        {RoomMaking::Reserve, 3 * block, 0},
        {RoomMaking::TailFirst, 3 * block, 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir / "c.txt");
        std::filesystem::remove_all(dir / ".filler");
        dir.write("c.txt", old_text);
        const struct timespec modified = stat_of(dir / "c.txt").st_mtim;
        disk.leave_free(c.free_bytes);
        const int source = ::memfd_create("new", 0);
        ASSERT_EQ(::write(source, new_text.data(), new_text.size()),
                  static_cast<ssize_t>(new_text.size()));
        const int target = ::open((dir / "c.txt").c_str(), O_WRONLY);
        EXPECT_EQ(write_over(source, target, FileFault::None, c.room), c.error);
        ::close(target);
        ::close(source);
        EXPECT_TRUE(holds(dir, "c.txt", c.error == 0 ? new_text : old_text))
            << static_cast<int>(c.room) << " " << c.free_bytes;
        if (c.error != 0) {
            const struct timespec now = stat_of(dir / "c.txt").st_mtim;
            EXPECT_TRUE(now.tv_sec == modified.tv_sec && now.tv_nsec == modified.tv_nsec);
        }
    }
}
