// The places of the emergency copies: the fallback directories the environment gives, and the
// names copies have there, which say which file each holds.
#include "pc/emergency_copy_files.h"

#include <gtest/gtest.h>

#include "test_host/test_host.h"

namespace pc {
namespace {

std::vector<std::string> paths(const std::vector<FallbackDirectory>& directories) {
    std::vector<std::string> result;
    result.reserve(directories.size());
    for (const FallbackDirectory& directory : directories) {
        result.push_back(directory.path + " (" + directory.existing_part + ")");
    }
    return result;
}

TEST(FallbackDirectories, FollowTheEnvironment) {
    const struct {
        std::vector<std::string> environment;
        std::vector<std::string> expected; // each path, with the part that must exist
    } cases[] = {
        {{"HOME=/home/u"},
         {"/home/u/.local/state/tarn (/home/u)", "/home/u (/home/u)", "/tmp (/tmp)"}},
        {{"XDG_STATE_HOME=/s/state/", "HOME=/home/u/", "TMPDIR=/var/tmp"},
         {"/s/state/tarn (/s)", "/home/u (/home/u)", "/var/tmp (/var/tmp)"}},
        // Relative paths are passed over; so is a variable that is empty.
        {{"XDG_STATE_HOME=state", "HOME=", "TMPDIR=tmp"}, {"/tmp (/tmp)"}},
        {{"XDG_STATE_HOME=state", "HOME=/root"},
         {"/root/.local/state/tarn (/root)", "/root (/root)", "/tmp (/tmp)"}},
        {{}, {"/tmp (/tmp)"}},
        {{"HOMEPAGE=/x", "HOME_=/y"}, {"/tmp (/tmp)"}},
    };
    for (const auto& c : cases) {
        TestHost host;
        host.set_environment(c.environment);
        EXPECT_EQ(paths(fallback_directories(host)), c.expected);
    }
}

TEST(FallbackCopyName, SaysWhichFileTheCopyHolds) {
    EXPECT_EQ(fallback_copy_name("/home/u/notes.txt", 0), "%2Fhome%2Fu%2Fnotes.txt.save");
    EXPECT_EQ(fallback_copy_name("/home/u/notes.txt", 2), "%2Fhome%2Fu%2Fnotes.txt.save.2");
    // "%" is written so too, so that no two paths give one name.
    EXPECT_EQ(fallback_copy_name("/a%2Fb", 0), "%2Fa%252Fb.save");
    EXPECT_NE(fallback_copy_name("/a%2Fb", 0), fallback_copy_name("/a/b", 0));
}

TEST(FallbackCopyName, KeepsTheEndOfAPathTooLongForAName) {
    const std::string deep =
        "/" + std::string(150, 'd') + "/" + std::string(60, 'e') + "/notes.txt";
    const std::string name = fallback_copy_name(deep, 0);
    EXPECT_LE(name.size(), 205u);
    EXPECT_EQ(name, "...%2F" + std::string(60, 'e') + "%2Fnotes.txt.save");
    // One name too long by itself keeps whole characters, never part of one.
    const std::string wide = "/" + std::string(200, 'x') + "\xC3\xA9" + std::string(10, 'y');
    const std::string cut = fallback_copy_name(wide, 0);
    EXPECT_TRUE(cut.starts_with("..."));
    EXPECT_TRUE(cut.ends_with("\xC3\xA9" + std::string(10, 'y') + ".save"));
    const std::string percent = "/" + std::string(198, '%') + "end";
    const std::string cut_percent = fallback_copy_name(percent, 0);
    EXPECT_EQ(cut_percent.substr(3, 3), "%25") << cut_percent;
}

} // namespace
} // namespace pc
