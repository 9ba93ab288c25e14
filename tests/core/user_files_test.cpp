// Where the user's files are looked for and written back: the current directory first, then the
// configuration directory that XDG_CONFIG_HOME or HOME gives.
#include "core/user_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "core/critical_error_box.h"
#include "pc/dos_errors.h"
#include "support/temp_dir.h"
#include "test_host/test_host.h"

using namespace tarn;

namespace {

TEST(ConfigDirectory, FromXdgConfigHomeElseHome) {
    struct Case {
        std::vector<std::string> environment;
        std::string directory;
    };
    // An empty or relative XDG_CONFIG_HOME counts as unset, and HOME is used. A root directory
    // adds no second slash: / gives /tarn. An empty result means that neither variable gives a
    // directory.
    const Case cases[] = {
        {{"XDG_CONFIG_HOME=/x/conf", "HOME=/home/u"}, "/x/conf/tarn"},
        {{"HOME=/home/u"}, "/home/u/.config/tarn"},
        {{"XDG_CONFIG_HOME=", "HOME=/home/u"}, "/home/u/.config/tarn"},
        {{"XDG_CONFIG_HOME=conf", "HOME=/home/u"}, "/home/u/.config/tarn"}, // relative: ignored
        {{"XDG_CONFIG_HOME=/", "HOME=/home/u"}, "/tarn"},
        {{"HOME=/"}, "/.config/tarn"},
        {{"HOME="}, ""},
        {{"PATH=/bin"}, ""},
    };
    pc::TestHost host;
    for (const Case& c : cases) {
        // Replaces the whole environment; otherwise the second case would still find the first
        // one's XDG_CONFIG_HOME.
        host.set_environment(c.environment);
        EXPECT_EQ(config_directory(host), c.directory) << c.environment[0];
    }
}

// The same file in up to three places: the current directory, $XDG_CONFIG_HOME/tarn and
// $HOME/.config/tarn.
enum class Place { Here, Xdg, Home, None };

// Gives each test a temporary directory whose work subdirectory is the current one. Members are
// built in the order of declaration: pc needs host, and box needs pc and critical, so that order
// has to stay.
struct UserFiles : testing::Test {
    test::TempDir dir;
    pc::TestHost host;
    pc::Pc pc{host};
    CriticalErrorState critical;
    CriticalErrorBox box{pc, critical};

    void SetUp() override {
        pc.video.set_mode(pc::colour_text_mode);
        pc.critical_error_handler = &box;
        std::filesystem::create_directories(dir / "work");
        // The directory has to exist before this call. A failed ASSERT in SetUp keeps the test
        // body from running in the wrong directory.
        ASSERT_EQ(pc.files.set_current_directory((dir / "work").string()), 0);
    }

    // The path is relative to dir. None gives an empty string, which names no file, so the test
    // checks for None before it asks where a file was read from.
    static std::string path_of(Place place, std::string_view name) {
        switch (place) {
        case Place::Here:
            return "work/" + std::string(name);
        case Place::Xdg:
            return "xdg/tarn/" + std::string(name);
        case Place::Home:
            return "home/.config/tarn/" + std::string(name);
        case Place::None:
            break;
        }
        return {};
    }
};

// Each copy holds its own path as its bytes, so what is read tells which copy was opened. The name
// that read_user_file leaves in place is then written to, which shows where the file goes back.
TEST_F(UserFiles, ReadFromTheFirstPlaceThatHoldsItAndWrittenBackThere) {
    struct Case {
        const char* what;
        std::vector<Place> holding; // the places that hold the file, each with its own bytes
        bool xdg_set;               // XDG_CONFIG_HOME names dir/xdg
        Place read_from;            // None: found nowhere
        Place written_to;
        const char* name = "TARN.SYS"; // the name the places hold it under
    };
    // With XDG_CONFIG_HOME set, a copy under HOME is not looked at. The last case asks for
    // TARN.SYS, finds tarn.sys and must write to that same name.
    const Case cases[] = {
        {"in the configuration directory", {Place::Xdg}, true, Place::Xdg, Place::Xdg},
        {"the current directory wins", {Place::Here, Place::Xdg}, true, Place::Here, Place::Here},
        {"found nowhere", {}, true, Place::None, Place::Here},
        {"not in the directory XDG_CONFIG_HOME names",
         {Place::Home},
         true,
         Place::None,
         Place::Here},
        {"in ~/.config/tarn", {Place::Home}, false, Place::Home, Place::Home},
        {"in any case", {Place::Xdg}, true, Place::Xdg, Place::Xdg, "tarn.sys"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir / "xdg");
        std::filesystem::remove_all(dir / "home");
        std::filesystem::remove_all(dir / "work");
        std::filesystem::create_directories(dir / "work");
        for (const Place place : c.holding) {
            dir.write(path_of(place, c.name), path_of(place, c.name));
        }
        std::vector<std::string> environment = {"HOME=" + (dir / "home").string()};
        if (c.xdg_set) {
            environment.push_back("XDG_CONFIG_HOME=" + (dir / "xdg").string());
        }
        host.set_environment(environment);

        // The longest content, home/.config/tarn/TARN.SYS, has 26 characters and fits the limit of
        // 64.
        std::string bytes(64, '\0');
        std::string place;
        const FileResult read = read_user_file(
            pc, critical,
            FileRecord{"TARN.SYS", std::span(reinterpret_cast<uint8_t*>(bytes.data()), 64), 64},
            place);
        if (c.read_from == Place::None) {
            EXPECT_FALSE(read.ok) << c.what;
            EXPECT_EQ(read.code, pc::dos_file_not_found) << c.what;
        } else {
            EXPECT_TRUE(read.ok) << c.what;
            EXPECT_EQ(bytes.substr(0, read.size_bytes), path_of(c.read_from, c.name)) << c.what;
        }

        uint8_t written[] = {'n', 'e', 'w'};
        // When nothing was found, place must still be usable: it names the file in the current
        // directory, and the write creates it there.
        EXPECT_TRUE(write_whole_file(pc, critical, FileRecord{place, written, 3}).ok) << c.what;
        EXPECT_EQ(dir.read(path_of(c.written_to, c.name)), "new") << c.what;
        for (const Place other : c.holding) {
            if (other != c.written_to) {
                EXPECT_EQ(dir.read(path_of(other, c.name)), path_of(other, c.name)) << c.what;
            }
        }
    }
}

// A file that is there but cannot be read is the one meant: the configuration directory is not
// asked, and a file there that cannot be read is reported too.
TEST_F(UserFiles, AFileThatCannotBeReadIsNotPassedOver) {
    host.set_environment({"XDG_CONFIG_HOME=" + (dir / "xdg").string()});
    dir.write("xdg/tarn/TARN.SYS", "config");
    // A directory of that name exists but cannot be read as a file. The copy in the configuration
    // directory is readable, so read.ok would be true if the search went on to it.
    std::filesystem::create_directory(dir / "work/TARN.SYS");
    std::string bytes(64, '\0');
    const std::span buffer(reinterpret_cast<uint8_t*>(bytes.data()), 64);
    std::string place;
    FileResult read = read_user_file(pc, critical, FileRecord{"TARN.SYS", buffer, 64}, place);
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.code, pc::dos_file_not_found);
    EXPECT_EQ(place, "TARN.SYS");

    std::filesystem::remove(dir / "work/TARN.SYS");
    // With the directory gone from work, the search reaches the configuration directory, where 65
    // bytes are one more than the limit of 64.
    dir.write("xdg/tarn/TARN.SYS", std::string(65, 'x'));
    read = read_user_file(pc, critical, FileRecord{"TARN.SYS", buffer, 64}, place);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.code, file_too_big);
    EXPECT_NE(place, "TARN.SYS");
}

} // namespace
