// The identity by which the editor sees that another program has changed a file.
#include "pc/file_identity.h"

#include <gtest/gtest.h>
#include <string_view>

#include "pc/pc.h"
#include "support/temp_dir.h"
#include "test_host/test_host.h"

using namespace pc;

namespace {

std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

struct FileIdentityTest : testing::Test {
    test::TempDir dir;
    TestHost host;
    Pc pc{host};
    DosFiles& files = pc.files;

    void SetUp() override { ASSERT_EQ(files.set_current_directory(dir.path().string()), 0); }
};

} // namespace

TEST_F(FileIdentityTest, TheIdentityChangesWithEveryVersion) {
    dir.write("a.txt", "one");
    const DosResult<FileIdentity> first = files.identity("A.TXT");
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value, files.identity("a.txt").value);
    EXPECT_EQ(first.value.size_bytes, 3u);
    const DosResult<uint16_t> created = files.create("A.TXT");
    ASSERT_TRUE(created.ok());
    EXPECT_EQ(files.write(created.value, bytes_of("two")).value, 3); // the same size, another file
    EXPECT_EQ(files.close(created.value), 0);
    EXPECT_NE(files.identity("A.TXT").value, first.value);
    EXPECT_EQ(files.identity("MISSING.TXT").error, dos_file_not_found);
}

// Another program writes bytes of the same size over the file and puts its modification time back,
// as touch -d does: the inode's change time still tells the versions apart.
TEST_F(FileIdentityTest, ASameSizeChangeWithItsTimePutBackIsSeen) {
    dir.write("a.txt", "one");
    const DosResult<FileIdentity> first = files.identity("A.TXT");
    ASSERT_TRUE(first.ok());
    dir.write_keeping_time("a.txt", "two");
    const DosResult<FileIdentity> now = files.identity("A.TXT");
    EXPECT_EQ(now.value.size_bytes, first.value.size_bytes);
    EXPECT_EQ(now.value.modified_ns, first.value.modified_ns);
    EXPECT_NE(now.value, first.value);
}
