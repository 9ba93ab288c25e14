// How a saved file takes the old one's place: links, extended attributes, directories in which
// nothing can be made, and a copy over the old bytes that fails.
#include "pc/file_replacement.h"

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
#include "support/temp_dir.h"
#include "test_host/test_host.h"

using namespace pc;

namespace {

std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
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

// A writable file in a directory that takes no new file is written over its own bytes. As root,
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

// Another program makes the copy's name while the copy is being written: its file stays, and the
// close says so.
TEST_F(FileReplacementTest, ASaveCopyNeverReplacesAFile) {
    const DosResult<DosFiles::SaveCopy> copy = files.create_save_copy("late.txt");
    ASSERT_TRUE(copy.ok());
    ASSERT_TRUE(files.write(copy.value.handle, bytes_of("mine")).ok());
    dir.write("late.txt.save", "theirs");
    EXPECT_EQ(files.close(copy.value.handle), dos_file_exists);
    EXPECT_EQ(dir.read("late.txt.save"), "theirs");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"late.txt.save"});
}

TEST_F(FileReplacementTest, ASaveCopyTakesTheFirstFreeName) {
    dir.write("notes.txt", "text");
    dir.write("notes.txt.save", "an earlier copy");
    const DosResult<DosFiles::SaveCopy> copy = files.create_save_copy("NOTES.TXT");
    ASSERT_TRUE(copy.ok());
    ASSERT_TRUE(files.write(copy.value.handle, bytes_of("unsaved")).ok());
    EXPECT_EQ(files.close(copy.value.handle), 0);
    EXPECT_EQ(copy.value.host_path, (dir / "notes.txt.save.1").string());
    EXPECT_EQ(dir.read("notes.txt.save.1"), "unsaved");
    EXPECT_EQ(dir.read("notes.txt.save"), "an earlier copy");
    EXPECT_EQ(stat_of(dir / "notes.txt.save.1").st_mode & 07777, 0600u);
    // A text without a file is kept in the current directory.
    const DosResult<DosFiles::SaveCopy> unnamed = files.create_save_copy("TARN");
    ASSERT_TRUE(unnamed.ok());
    EXPECT_EQ(files.close(unnamed.value.handle), 0);
    EXPECT_EQ(unnamed.value.host_path, (dir / "TARN.save").string());
}
