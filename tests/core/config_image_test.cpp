/*
 * Pins the settings record byte for byte and follows it through TARN.SYS and back. A default
 * record, a read over it and a write of it are each compared as plain text, so a moved field or a
 * changed default shows up at once. The fixture gives the calls a scratch current directory and an
 * installed error box, because a device error during a read puts a question that a typed key must
 * answer. Besides the image, reading yields the tab size as a digit character.
 */
#include "core/config_image.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "core/critical_error_box.h"
#include "support/temp_dir.h"
#include "test_host/test_host.h"

using namespace tarn;

namespace {

// Builds the string from an iterator range, so the zero bytes inside the record are kept and take
// part in the comparison.
std::string bytes_as_text(const ConfigImage& image) {
    const auto bytes = image_bytes(image);
    return std::string(bytes.begin(), bytes.end());
}

// Member order matters: `pc` is built on `host`, and `box` on `pc` and `critical`.
struct Settings : testing::Test {
    test::TempDir dir;
    pc::TestHost host;
    pc::Pc pc{host};
    CriticalErrorState critical;
    CriticalErrorBox box{pc, critical};
    ConfigImage image;
    uint8_t tab_digit = '4';
    std::string place;

    void SetUp() override {
        pc.video.set_mode(pc::colour_text_mode);
        pc.critical_error_handler = &box;
        ASSERT_EQ(pc.files.set_current_directory(dir.path().string()), 0);
    }
};

} // namespace

TEST(ConfigImage, DefaultsFillTheRecord) {
    // One entry is 40 + 1 + 1 + 1 + 40 + 1 = 84 bytes. Three entries, three blanks and the tab
    // size make 3 * 84 + 3 + 1 = 256.
    const std::string entry =
        std::string(40, ' ') + '\0' + '\0' + ' ' + std::string(40, ' ') + '\0';
    EXPECT_EQ(bytes_as_text(ConfigImage{}), entry + entry + entry + "   \x04");
}

TEST(ConfigImage, TabSizeOutsideTwoToNineCountsAsFour) {
    struct Case {
        uint8_t stored;
        uint8_t used;
    };
    // The size is stored as a number, not as a character: '8' is 56, out of range, and so counts
    // as 4.
    static constexpr Case cases[] = {{0, 4}, {1, 4}, {2, 2}, {8, 8}, {9, 9}, {10, 4}, {'8', 4}};
    for (const Case& c : cases) {
        ConfigImage image;
        image.tab_size = c.stored;
        EXPECT_EQ(tab_size(image), c.used) << int{c.stored};
        EXPECT_EQ(tab_digit_for(image), '0' + c.used) << int{c.stored};
    }
}

TEST_F(Settings, ReadFillsTheImageOrKeepsIt) {
    std::string full(256, 'F');
    // Byte 255, the last one, is the tab size.
    full[255] = 7;
    std::string wide_tabs(256, 'W');
    wide_tabs[255] = static_cast<char>(200);
    struct Case {
        const char* what;
        std::optional<std::string> file; // none: no TARN.SYS
        uint16_t code;
        std::string image; // the bytes afterwards
        uint8_t tab_digit;
    };
    const std::string defaults = bytes_as_text(ConfigImage{});
    // A short file overlays only its own length, so bytes 100 to 255 keep their defaults. One byte
    // too many rejects the file whole. A damaged tab size stays in the image as read, and only the
    // digit falls back to '4'.
    const Case cases[] = {
        {"missing", std::nullopt, 0, defaults, '4'},
        {"100 bytes fill the start", std::string(100, 'A'), 0,
         std::string(100, 'A') + defaults.substr(100), '4'},
        {"257 bytes", std::string(257, 'B'), bad_settings_file, defaults, '4'},
        {"whole", full, 0, full, '7'},
        {"damaged tab size", wide_tabs, 0, wide_tabs, '4'},
    };
    for (const Case& c : cases) {
        // Without this the file of the row before would still be there; removing a missing file is
        // no error.
        std::filesystem::remove(dir / "TARN.SYS");
        if (c.file) {
            dir.write("TARN.SYS", *c.file);
        }
        image = ConfigImage{};
        // Zero is no valid digit, so the check proves that the call sets it even when it rejects
        // the file.
        tab_digit = 0;
        EXPECT_EQ(read_settings(pc, critical, image, tab_digit, place), c.code) << c.what;
        EXPECT_EQ(bytes_as_text(image), c.image) << c.what;
        EXPECT_EQ(tab_digit, c.tab_digit) << c.what;
    }
}

TEST_F(Settings, UnreadableFileGives103AndNoIsSilent) {
    std::filesystem::create_directory(dir / "tarn.sys"); // found in any case, but no file
    EXPECT_EQ(read_settings(pc, critical, image, tab_digit, place), bad_settings_file);
    // The directory must go first, or its name would stand in the way of the file written next.
    std::filesystem::remove(dir / "tarn.sys");

    dir.write("TARN.SYS", std::string(256, 'C'));
    host.fail_file_operations(1, pc::FileOperation::Read, pc::FileFault::ShortTransfer);
    EXPECT_EQ(read_settings(pc, critical, image, tab_digit, place), bad_settings_file);
    EXPECT_EQ(bytes_as_text(image), bytes_as_text(ConfigImage{})) << "no half-read image";

    host.fail_file_operations(1, pc::FileOperation::Read);
    // Typed ahead, because the question is asked and answered inside the call. After "N" the
    // result is 0, so the caller has nothing more to report.
    host.type("N");
    EXPECT_EQ(read_settings(pc, critical, image, tab_digit, place), 0);
    EXPECT_EQ(bytes_as_text(image), bytes_as_text(ConfigImage{}));
    EXPECT_FALSE(critical.flag);
}

TEST_F(Settings, WriteStoresTheWholeImage) {
    image.compiler.path[0] = 'C';
    image.compiler.tail_length = 6;
    image.compiler.command_line_end = '\r';
    image.default_extension = {'P', 'A', 'S'};
    image.tab_size = 8;
    EXPECT_EQ(write_settings(pc, critical, image, "TARN.SYS"), 0);
    EXPECT_EQ(dir.read("TARN.SYS"), bytes_as_text(image));

    // Starts from defaults, so equality can come only from the file.
    ConfigImage again;
    EXPECT_EQ(read_settings(pc, critical, again, tab_digit, place), 0);
    EXPECT_EQ(bytes_as_text(again), bytes_as_text(image));
    EXPECT_EQ(tab_digit, '8');

    std::filesystem::permissions(dir / "TARN.SYS", std::filesystem::perms::owner_read);
    // 5 is the DOS code for access denied; the refused write must leave the earlier bytes in
    // place.
    EXPECT_EQ(write_settings(pc, critical, ConfigImage{}, "TARN.SYS"), 5);
    EXPECT_EQ(dir.read("TARN.SYS"), bytes_as_text(image));
}
