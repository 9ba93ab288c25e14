// TARN.SYS and TARN.MCR from the user's configuration directory when the current directory has
// none: the Options dialog's F10 and Quit write them back where they were read.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/config_image.h"
#include "key_script.h"
#include "scenario.h"
#include "support/temp_dir.h"
#include "tools/macro_table.h"

namespace tarn {
namespace {

using testing::Scenario;
namespace key = pc::key;

// A settings file whose tab size tells where it came from.
std::string settings_with_tab_size(char tab_size) {
    std::string settings(config_image_bytes, ' ');
    settings[255] = tab_size;
    return settings;
}

TEST(SettingsFollowTheUser, ReadWhereFoundAndWrittenBackThere) {
    struct Case {
        const char* what;
        bool here;   // the current directory holds both files
        bool config; // so does $XDG_CONFIG_HOME/tarn
        uint8_t tab_digit;
        const char* written_to; // the directory both files are written to
    };
    const Case cases[] = {
        {"in the configuration directory", false, true, '5', "config/tarn"},
        {"the current directory wins", true, true, '3', "work"},
        {"found nowhere", false, false, '4', "work"},
    };
    const std::string macros_kept(macro_table_bytes, '\0');
    for (const Case& c : cases) {
        test::TempDir dir;
        std::filesystem::create_directories(dir / "work");
        std::filesystem::create_directories(dir / "config/tarn");
        if (c.here) {
            dir.write("work/TARN.SYS", settings_with_tab_size(3));
            dir.write("work/TARN.MCR", macros_kept);
        }
        if (c.config) {
            dir.write("config/tarn/TARN.SYS", settings_with_tab_size(5));
            dir.write("config/tarn/TARN.MCR", macros_kept);
        }
        Scenario s;
        s.host.set_environment(
            {"HOME=" + (dir / "home").string(), "XDG_CONFIG_HOME=" + (dir / "config").string()});
        ASSERT_EQ(s.pc.files.set_current_directory((dir / "work").string()), 0);
        s.start();
        EXPECT_EQ(s.ed.tab_digit, c.tab_digit) << c.what;

        // Tab size 7, saved; a macro of the key "a" for Shift+F1; Quit, dropping the text.
        push_keys(s, {key::f2, "o", key::down, "7", key::f10, key::ctrl_function(10), key::enter,
                      "x", "a", key::escape, key::f2, "q", "n"})
            .run();
        EXPECT_TRUE(s.quit) << c.what;
        const std::string written_to = c.written_to;
        const std::string other = written_to == "work" ? "config/tarn" : "work";
        const std::string settings = dir.read(written_to + "/TARN.SYS");
        ASSERT_EQ(settings.size(), config_image_bytes) << c.what;
        EXPECT_EQ(settings[255], 7) << c.what;
        EXPECT_EQ(dir.read(written_to + "/TARN.MCR").substr(0, 4), std::string("\x61\x1E\0\0", 4))
            << c.what;
        const bool other_held = other == "work" ? c.here : c.config;
        if (other_held) {
            EXPECT_EQ(dir.read(other + "/TARN.SYS"),
                      settings_with_tab_size(other == "work" ? 3 : 5))
                << c.what;
            EXPECT_EQ(dir.read(other + "/TARN.MCR"), macros_kept) << c.what;
        } else {
            EXPECT_FALSE(dir.exists(other + "/TARN.SYS")) << c.what;
            EXPECT_FALSE(dir.exists(other + "/TARN.MCR")) << c.what;
        }
    }
}

} // namespace
} // namespace tarn
