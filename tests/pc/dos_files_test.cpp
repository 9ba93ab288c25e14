/*
 * Exercises the DOS file calls against a real temporary directory: handles, saving, device errors,
 * searches, aliases, directories and disk space. A created file is written apart from its target
 * and takes the target's name when it is closed without a failure, so many tests look at the
 * directory both before and after the close. Errors are injected through the host and go to the
 * critical-error handler if one is set, whose answer decides whether the call is repeated or
 * reported as done. Names travel in code page 437 on the DOS side and in UTF-8 on the host side.
 */
#include "pc/dos_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <string_view>

#include "pc/dos_path.h"
#include "pc/pc.h"
#include "support/temp_dir.h"
#include "test_host/test_host.h"

using namespace pc;

namespace {

// A view, not a copy: the text must live until the call that uses the bytes has returned. No
// closing zero byte is included.
std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A critical-error handler that gives the answers it was told to, in order.
struct ScriptedHandler : CriticalErrorHandler {
    std::deque<CriticalAnswer> answers;
    int calls = 0;
    uint8_t last_info = 0;
    CriticalAnswer device_error(uint8_t error_info, uint16_t) override {
        ++calls;
        last_info = error_info;
        // Once the script is used up the answer is Ignore, so a handler without any answers
        // ignores each error.
        const CriticalAnswer answer = answers.empty() ? CriticalAnswer::Ignore : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        return answer;
    }
};

// The mask keeps the permission bits and drops the file type that st_mode also carries. Links are
// followed, and a failed stat gives 0 because info starts out zeroed.
mode_t mode_of(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The order of the members matters: pc is built on host, and files refers into pc, so host must
// come before pc and pc before files.
struct DosFilesTest : testing::Test {
    test::TempDir dir;
    TestHost host;
    Pc pc{host};
    DosFiles& files = pc.files;

    // If this fails, the test body is not run, which keeps relative names from landing in some
    // other directory.
    void SetUp() override { ASSERT_EQ(files.set_current_directory(dir.path().string()), 0); }

    // Creates, writes and closes: the write's count and close's code.
    std::pair<DosResult<uint16_t>, uint16_t> save(std::string_view name, std::string_view text) {
        const DosResult<uint16_t> created = files.create(name);
        EXPECT_TRUE(created.ok()) << name;
        const DosResult<uint16_t> written = files.write(created.value, bytes_of(text));
        // The close is made even when the write failed, since the tests compare both codes: a save
        // can fail in either step.
        return {written, files.close(created.value)};
    }
};

} // namespace

TEST_F(DosFilesTest, OpenSeekReadClose) {
    dir.write("notes.txt", "hello");
    const DosResult<uint16_t> opened = files.open("NOTES.TXT", 0);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened.value, DosFiles::first_handle);
    EXPECT_EQ(files.seek(opened.value, 0, SeekOrigin::End).value, 5u);
    EXPECT_EQ(files.seek(opened.value, 1, SeekOrigin::Start).value, 1u);
    uint8_t buffer[16] = {};
    const DosResult<uint16_t> got = files.read(opened.value, buffer);
    // Sixteen bytes are asked for, but only four are left after the seek to offset 1. A short
    // count at the end of the file is no error.
    EXPECT_EQ(got.value, 4);
    EXPECT_EQ(std::string_view(reinterpret_cast<char*>(buffer), 4), "ello");
    // Access 0 is for reading only, so the write is refused although the host file itself may be
    // written.
    EXPECT_EQ(files.write(opened.value, bytes_of("x")).error, dos_access_denied);
    EXPECT_EQ(files.close(opened.value), 0);
    EXPECT_EQ(files.close(opened.value), dos_invalid_handle);
    EXPECT_EQ(files.open_count(), 0);
}

TEST_F(DosFilesTest, OpenFailuresGiveDosCodes) {
    dir.write("notes.txt", "n");
    dir.write("locked.txt", "l");
    std::filesystem::permissions(dir / "locked.txt", std::filesystem::perms::owner_read);
    std::filesystem::create_directory(dir / "work");
    // Opening a pipe for reading normally blocks until something opens it for writing, so a call
    // that went straight to the host would hang the test here.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        uint8_t access;
        uint16_t error;
    };
    // Each row has one thing wrong. A missing last part gives "file not found", but a missing
    // directory before it gives "path not found". NOTES.TXT exists, so its row fails through the
    // access code 3 alone; 0, 1 and 2 are read, write and both.
    static constexpr Case cases[] = {
        {"MISSING.TXT", 0, dos_file_not_found},
        {"NODIR\\NOTES.TXT", 0, dos_path_not_found},
        {"D:NOTES.TXT", 0, dos_invalid_drive},
        {"WORK", 0, dos_access_denied},
        {"NOTES.TXT", 3, dos_invalid_access},
        {"LOCKED.TXT", 1, dos_access_denied}, // read-only for every user, root too
        {"PIPE", 0, dos_access_denied},       // refused at once instead of waiting for a writer
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.open(c.name, c.access).error, c.error) << c.name;
    }
    // A refused open must not use up a handle.
    EXPECT_EQ(files.open_count(), 0);
}

TEST_F(DosFilesTest, HandlesRunOutAtFifteen) {
    dir.write("a", "a");
    for (int i = 0; i < DosFiles::handle_limit - DosFiles::first_handle; ++i) {
        // Opening the same file again gives a further handle each time, so one file is enough to
        // fill the table.
        ASSERT_TRUE(files.open("A", 0).ok());
    }
    EXPECT_EQ(files.open("A", 0).error, dos_too_many_open_files);
    // Files being created draw on the same handles as opened ones.
    EXPECT_EQ(files.create("B").error, dos_too_many_open_files);
    // Handle 2 lies below first_handle, and these calls do not serve it.
    EXPECT_EQ(files.read(2, {}).error, dos_invalid_handle);
}

TEST_F(DosFilesTest, CreateReplacesTheOldFileOnlyWhenClosed) {
    dir.write("notes.txt", "old text");
    std::filesystem::permissions(dir / "notes.txt", std::filesystem::perms(0640));
    const DosResult<uint16_t> created = files.create("NOTES.TXT");
    ASSERT_TRUE(created.ok());
    EXPECT_EQ(files.write(created.value, bytes_of("new")).value, 3);
    // The new bytes are already written at this point, yet a reader of the file still sees the old
    // text whole.
    EXPECT_EQ(dir.read("notes.txt"), "old text");
    EXPECT_EQ(files.close(created.value), 0);
    EXPECT_EQ(dir.read("notes.txt"), "new");
    // The replacement takes over the permissions of the file it replaces, not those a new file
    // would get.
    EXPECT_EQ(mode_of(dir / "notes.txt"), 0640u);
    // No working file may be left beside the result.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"notes.txt"});
}

TEST_F(DosFilesTest, NewFileAppearsUnderItsNameOnlyWhenComplete) {
    const DosResult<uint16_t> created = files.create("New.Txt");
    ASSERT_TRUE(created.ok());
    EXPECT_FALSE(dir.exists("New.Txt"));
    ASSERT_TRUE(files.write(created.value, bytes_of("abc")).ok());
    EXPECT_EQ(files.close(created.value), 0);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"New.Txt"});
    // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
    // of 022, for example, the new file must have mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(mode_of(dir / "New.Txt"), 0666u & ~mask);
}

TEST_F(DosFilesTest, ALinkStaysALinkToTheReplacedFile) {
    dir.write("real.txt", "old");
    std::filesystem::create_symlink("real.txt", dir / "link.txt");
    // Renaming the finished file over LINK.TXT would turn the link into a plain file and leave
    // real.txt old, so the save has to replace what the link points to.
    EXPECT_EQ(save("LINK.TXT", "new").second, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(dir.read("real.txt"), "new");
}

TEST_F(DosFilesTest, FailedSavesLeaveTheOldFile) {
    struct Case {
        const char* what;
        FileOperation operation;
        FileFault fault;
        bool handler;         // a critical-error handler answering Ignore is installed
        uint16_t write_error; // the write's code
        uint16_t write_count; // the write's count when it succeeded
        uint16_t close_code;  // the close's code
    };
    // The text has nine bytes. On a full disk the write succeeds with a count of 4, and the close
    // reports the fault. With an ignored device error both calls report success, 9 bytes and code
    // 0, and still the old file stays, because the new one is not known to be whole.
    static constexpr Case cases[] = {
        {"disk full", FileOperation::Write, FileFault::ShortTransfer, false, 0, 4, dos_write_fault},
        {"device, no handler", FileOperation::Write, FileFault::DeviceError, false,
         dos_general_failure, 0, dos_general_failure},
        {"device, ignored", FileOperation::Write, FileFault::DeviceError, true, 0, 9, 0},
        {"flush, ignored", FileOperation::Close, FileFault::DeviceError, true, 0, 9, 0},
    };
    for (const Case& c : cases) {
        dir.write("notes.txt", "old text");
        ScriptedHandler handler;
        pc.critical_error_handler = c.handler ? &handler : nullptr;
        host.fail_file_operations(1, c.operation, c.fault);
        const auto [written, closed] = save("NOTES.TXT", "new text!");
        EXPECT_EQ(written.error, c.write_error) << c.what;
        // The count means something only when the write succeeded, so the 0 in the row without a
        // handler is never compared.
        if (written.ok()) {
            EXPECT_EQ(written.value, c.write_count) << c.what;
        }
        EXPECT_EQ(closed, c.close_code) << c.what;
        EXPECT_EQ(dir.read("notes.txt"), "old text") << c.what;
        EXPECT_EQ(dir.names(), std::vector<std::string>{"notes.txt"}) << c.what;
    }
}

TEST_F(DosFilesTest, ReadOnlyTargetIsRefusedAndUntouched) {
    dir.write("locked.txt", "keep");
    std::filesystem::permissions(dir / "locked.txt", std::filesystem::perms::owner_read);
    // The refusal comes from create() itself, before a program has written anything that would
    // then be lost. Replacing a file by a rename needs no write permission on it, so the host
    // alone would not object.
    EXPECT_EQ(files.create("LOCKED.TXT").error, dos_access_denied);
    std::filesystem::create_directory(dir / "work");
    EXPECT_EQ(files.create("WORK").error, dos_access_denied);
    EXPECT_EQ(dir.read("locked.txt"), "keep");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"locked.txt", "work"}));
}

TEST_F(DosFilesTest, RetryRepeatsTheFailedCall) {
    ScriptedHandler handler;
    handler.answers = {CriticalAnswer::Retry, CriticalAnswer::Retry};
    pc.critical_error_handler = &handler;
    dir.write("notes.txt", "old");
    // Two writes in a row fail and each is answered with Retry, so the third try succeeds and the
    // handler has been called twice.
    host.fail_file_operations(2, FileOperation::Write);
    const auto [written, closed] = save("NOTES.TXT", "new");
    EXPECT_EQ(handler.calls, 2);
    EXPECT_EQ(handler.last_info & critical_not_disk, 0); // a disk error
    EXPECT_EQ(written.value, 3);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(dir.read("notes.txt"), "new");

    // The first part used up both answers. Without a new one the handler would answer Ignore, and
    // the read would not be repeated.
    handler.answers = {CriticalAnswer::Retry};
    host.fail_file_operations(1, FileOperation::Read);
    const DosResult<uint16_t> opened = files.open("NOTES.TXT", 0);
    uint8_t buffer[8] = {};
    EXPECT_EQ(files.read(opened.value, buffer).value, 3);
    EXPECT_EQ(buffer[0], 'n');
    EXPECT_EQ(files.close(opened.value), 0);
}

// A read or write that fails part-way, after some of its bytes have moved: Retry starts it again
// where the failed try began, so that the file and the bytes read are as if that try had never
// been made; Ignore leaves the file pointer after the bytes asked for. Each case moves six bytes
// from the third on, then two more: the file after a write, the bytes read after a read.
TEST_F(DosFilesTest, ATransferThatFailsPartWayIsRetriedFromItsStart) {
    struct Case {
        FileOperation operation;
        CriticalAnswer answer;
        std::string_view result;
    };
    // The failing try moves three of the six bytes. Retry goes back to offset 2 and writes abcdef
    // whole. Ignore leaves abc, keeps the old 567, and still puts XY at offset 8, because the
    // pointer moves on by six. In the same way an ignored read fills 234, leaves three places
    // untouched and goes on with 89.
    static constexpr Case cases[] = {
        {FileOperation::Write, CriticalAnswer::Retry, "01abcdefXY"},
        {FileOperation::Write, CriticalAnswer::Ignore, "01abc567XY"},
        {FileOperation::Read, CriticalAnswer::Retry, "23456789"},
        {FileOperation::Read, CriticalAnswer::Ignore, "234...89"},
    };
    for (const Case& c : cases) {
        dir.write("digits.txt", "0123456789");
        ScriptedHandler handler;
        handler.answers = {c.answer};
        pc.critical_error_handler = &handler;
        // The file is opened, not created, so a write that was ignored part-way does show in it; a
        // save through create() would have kept the old text.
        const DosResult<uint16_t> opened = files.open("DIGITS.TXT", 2);
        ASSERT_TRUE(opened.ok());
        ASSERT_EQ(files.seek(opened.value, 2, SeekOrigin::Start).value, 2u);
        host.fail_file_operations(1, c.operation, FileFault::DeviceErrorPartWay);
        // The dots show which bytes a read never filled.
        std::string got(8, '.');
        const auto span = [&](size_t at, size_t count) {
            return std::span(reinterpret_cast<uint8_t*>(got.data()) + at, count);
        };
        if (c.operation == FileOperation::Write) {
            EXPECT_EQ(files.write(opened.value, bytes_of("abcdef")).value, 6);
            EXPECT_EQ(files.write(opened.value, bytes_of("XY")).value, 2);
        } else {
            EXPECT_EQ(files.read(opened.value, span(0, 6)).value, 6);
            EXPECT_EQ(files.read(opened.value, span(6, 2)).value, 2);
        }
        EXPECT_EQ(files.close(opened.value), 0);
        EXPECT_EQ(handler.calls, 1);
        const std::string result =
            c.operation == FileOperation::Write ? dir.read("digits.txt") : got;
        EXPECT_EQ(result, c.result) << static_cast<int>(c.answer);
    }
    // A new file retried after half its bytes holds them once.
    ScriptedHandler handler;
    handler.answers = {CriticalAnswer::Retry};
    pc.critical_error_handler = &handler;
    // Four of the eight bytes are written before the error. A retry that went on from there would
    // leave "new new text".
    host.fail_file_operations(1, FileOperation::Write, FileFault::DeviceErrorPartWay);
    EXPECT_EQ(save("NEW.TXT", "new text").second, 0);
    EXPECT_EQ(dir.read("NEW.TXT"), "new text");
}

TEST_F(DosFilesTest, FindFirstAndNextListMatchingEntriesInOrder) {
    for (const char* name : {"b.c", "A.C", "Makefile", "readme.txt", ".hidden", "two.dots.c",
                             "averylongname.c", "with space.c", "\u00E9t\u00E9.c", "\u65E5.c"}) {
        dir.write(name, "12345");
    }
    std::filesystem::create_directory(dir / "sub");
    struct Case {
        const char* pattern;
        uint8_t attributes;
        std::vector<std::string> names;
    };
    const std::string summer = "\x82t\x82.c"; // the code page 437 form of the host's "été.c"
    const std::string sun = "\xAF.c";         // the alias of "日.c": the mark for its character
    const std::string long_name = "averylongname.c";
    // The attribute adds entries to the ordinary files and does not filter them out: directories,
    // with "." and "..", or names that begin with a dot. "*.*" also takes names without an
    // extension, while "*." takes nothing else. An existing directory without a match gives an
    // empty list, not an error.
    const Case cases[] = {
        // Every name, however long and whatever it holds, by its DOS name.
        {"*.C", 0, {"A.C", long_name, "b.c", "two.dots.c", "with space.c", summer, sun}},
        {"*.*",
         0,
         {"A.C", "Makefile", long_name, "b.c", "readme.txt", "two.dots.c", "with space.c", summer,
          sun}},
        {"*.*",
         attribute_directory,
         {".", "..", "A.C", "Makefile", long_name, "b.c", "readme.txt", "sub", "two.dots.c",
          "with space.c", summer, sun}},
        {"*.*",
         attribute_hidden,
         {".hidden", "A.C", "Makefile", long_name, "b.c", "readme.txt", "two.dots.c",
          "with space.c", summer, sun}},
        {"*.", attribute_directory, {".", "..", "Makefile", "sub"}},
        {"\x82T\x82.*", 0, {summer}},
        {"SUB\\*.*", 0, {}},
        {"*.PAS", 0, {}},
    };
    for (const Case& c : cases) {
        // The record also carries the search from one call to the next, so the same one must go to
        // find_next().
        std::array<uint8_t, search_record_bytes> record{};
        std::vector<std::string> names;
        uint16_t code = files.find_first(c.pattern, c.attributes, record);
        while (code == 0) {
            // The record holds 12 bytes of a name at most; the long-name service the whole.
            const std::string whole = files.found_name(record);
            const std::string in_record =
                reinterpret_cast<const char*>(&record[search_record::name]);
            // A longer name is cut to 11 bytes and the mark: averylongname.c becomes averylongna
            // and AFh. "with space.c" has exactly 12 bytes and stays whole.
            EXPECT_EQ(in_record, whole.size() <= 12 ? whole : whole.substr(0, 11) + "\xAF");
            names.push_back(whole);
            code = files.find_next(record);
        }
        // A search ends with this code even if nothing matched, in which case find_first() itself
        // returns it.
        EXPECT_EQ(code, dos_no_more_files) << c.pattern;
        EXPECT_EQ(names, c.names) << c.pattern;
    }
    // The alias opens the file it stands for, and a new file under it is that name.
    EXPECT_TRUE(files.open(sun, 0).ok());
    EXPECT_EQ(files.true_name(sun).value.substr(files.true_name(sun).value.rfind('\\') + 1), sun);
    std::array<uint8_t, search_record_bytes> record{};
    // A missing directory is told apart from an empty one, which gives dos_no_more_files.
    EXPECT_EQ(files.find_first("NOPE\\*.*", 0, record), dos_path_not_found);
}

TEST_F(DosFilesTest, SearchRecordDescribesTheEntry) {
    dir.write("big.dat", std::string(70000, 'x'));
    std::filesystem::permissions(dir / "big.dat", std::filesystem::perms::owner_read);
    std::array<uint8_t, search_record_bytes> record;
    // The filler shows any byte that the search fails to set, such as the end of the name field
    // checked below.
    record.fill(0xEE);
    ASSERT_EQ(files.find_first("BIG.DAT", 0, record), 0);
    EXPECT_EQ(record[search_record::attribute], attribute_read_only);
    // The size is stored with its low byte first. 70000 is 11170h, so it needs the third byte and
    // would be caught if cut to 16 bits.
    const uint32_t size = record[26] | record[27] << 8 | record[28] << 16 | record[29] << 24;
    EXPECT_EQ(size, 70000u);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&record[30]), 8),
              std::string_view("big.dat\0", 8));
    EXPECT_EQ(record[42], 0); // the rest of the name field is zero
    const uint16_t date = record[24] | record[25] << 8;
    // The top seven bits count years from 1980, so 40 is 2020.
    EXPECT_GE(date >> 9, 40); // modified after 2020
    std::filesystem::create_directory(dir / "sub");
    ASSERT_EQ(files.find_first("SUB", attribute_directory, record), 0);
    EXPECT_EQ(record[search_record::attribute], attribute_directory);
}

// A host name with characters that code page 437 lacks is reached by its alias: the mark for each
// such character, and a number when another name already reads so. Each alias opens, saves and
// lists its own file, also one the command line names before it exists.
TEST_F(DosFilesTest, NamesWithoutADosFormHaveAliases) {
    dir.write("\u0109.txt", "c");    // ĉ
    dir.write("\u015D.txt", "s");    // ŝ
    dir.write("\u00BB.txt", "m");    // », the mark itself: its own DOS name
    dir.write("\u65E5/in.txt", "i"); // 日, a directory
    // The file named with the mark itself owns AFh.txt, so the others get numbers from 2 on. The
    // directory can have the bare mark, since no other entry is called just that.
    EXPECT_EQ(files.dos_name_of("\u0109.txt"), "\xAF~2.txt");
    EXPECT_EQ(files.dos_name_of("\u015D.txt"), "\xAF~3.txt");
    // Each part of a path is turned on its own and the slashes stay. The test directory goes
    // through the same call, in case its own name needs an alias.
    EXPECT_EQ(files.dos_name_of(dir.path().string() + "/\u65E5/in.txt"),
              files.dos_name_of(dir.path().string()) + "/\xAF/in.txt");
    EXPECT_EQ(files.dos_name_of("\u65B0.txt"), "\xAF~4.txt"); // 新, not there yet

    std::array<uint8_t, search_record_bytes> record{};
    std::vector<std::string> listed;
    for (uint16_t code = files.find_first("*.*", attribute_directory, record); code == 0;
         code = files.find_next(record)) {
        listed.push_back(files.found_name(record));
    }
    // The order is that of the DOS names. By the bytes of the host names, the directory would come
    // after the three files.
    EXPECT_EQ(listed, (std::vector<std::string>{".", "..", "\xAF", "\xAF.txt", "\xAF~2.txt",
                                                "\xAF~3.txt"}));
    const auto read_all = [&](std::string_view name) {
        const DosResult<uint16_t> opened = files.open(name, 0);
        std::array<uint8_t, 8> bytes{};
        const DosResult<uint16_t> got = files.read(opened.value, bytes);
        EXPECT_EQ(files.close(opened.value), 0);
        return std::string(bytes.begin(), bytes.begin() + got.value);
    };
    EXPECT_EQ(read_all("\xAF~2.TXT"), "c"); // found in any case
    EXPECT_EQ(read_all("\xAF~3.txt"), "s");
    EXPECT_EQ(read_all("\xAF.txt"), "m");
    EXPECT_EQ(read_all("\xAF\\IN.TXT"), "i");
    // Number 4 was given out above for a file that did not exist. The alias is remembered, so this
    // save creates the file under its real host name.
    save("\xAF~4.txt", "new");
    save("\xAF~2.txt", "C");
    EXPECT_EQ(dir.read("\u65B0.txt"), "new");
    EXPECT_EQ(dir.read("\u0109.txt"), "C");
    EXPECT_EQ(files.true_name("\xAF~3.txt").value,
              "C:\\" + files.current_directory().value + "\\\xAF~3.txt");
    // The current directory is reported by its alias, so a program can hand the answer back as a
    // name.
    ASSERT_EQ(files.set_current_directory("\xAF"), 0);
    EXPECT_TRUE(files.current_directory().value.ends_with("\\\xAF"));
}

TEST_F(DosFilesTest, CurrentDirectoryInDosForm) {
    std::filesystem::create_directories(dir / "Work" / "Sub");
    ASSERT_EQ(files.set_current_directory("WORK\\SUB"), 0);
    // The name was given in capitals, but the answer has the spelling of the host's directories.
    EXPECT_EQ(files.current_directory().value,
              dos_directory_form(dir.path().string()) + "\\Work\\Sub");
    EXPECT_EQ(files.set_current_directory("NOPE"), dos_path_not_found);
    EXPECT_EQ(files.current_directory(4).error, dos_invalid_drive);
    EXPECT_EQ(files.current_drive(), drive_c);
    dir.write("Work/Sub/here.txt", "h");
    // This also shows that the failed change to NOPE left the current directory as it was.
    EXPECT_TRUE(files.open("HERE.TXT", 0).ok()); // relative names start there
}

TEST_F(DosFilesTest, DiskSpaceCountsInSixteenBits) {
    const DosResult<DiskSpace> space = files.disk_space();
    ASSERT_TRUE(space.ok());
    EXPECT_EQ(space.value.bytes_per_sector, 512);
    EXPECT_GE(space.value.sectors_per_cluster, 1);
    EXPECT_GT(space.value.total_clusters, 0);
    // The sizes depend on the machine that runs the test, so only limits and relations can be
    // checked.
    EXPECT_LE(space.value.free_clusters, space.value.total_clusters);
    EXPECT_EQ(files.disk_space(4).error, dos_invalid_drive);
}
