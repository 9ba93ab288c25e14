#include "text/text_file_form.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tarn;

namespace {

constexpr uint16_t text_limit = 1023;

// A text segment holding the file's bytes, filled with 1Ah behind them as a load leaves it.
std::vector<uint8_t> segment_with(const std::string& file) {
    std::vector<uint8_t> segment(text_limit + 1, 0x1A);
    std::copy(file.begin(), file.end(), segment.begin());
    return segment;
}

// The editor's text: the converted bytes up to the run of 1Ah that ends them.
std::string text_of(const std::vector<uint8_t>& segment, uint16_t length) {
    std::string text(segment.begin(), segment.begin() + length);
    while (!text.empty() && text.back() == '\x1A') {
        text.pop_back();
    }
    return text;
}

std::string saved(const std::string& text, TextFileForm form) {
    std::vector<uint8_t> out(text.size() + 1);
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const uint16_t count = file_from_text(bytes, form, out);
    return std::string(out.begin(), out.begin() + count);
}

} // namespace

TEST(TextFileForm, LoadAndSaveKeepTheFilesForm) {
    struct Case {
        const char* what;
        std::string file;
        LineEnds line_ends;
        bool end_mark;
        std::string text; // as the editor holds it
    };
    std::string every_byte;
    for (int i = 0; i < 256; ++i) {
        if (i != 0x1A) {
            every_byte += static_cast<char>(i);
        }
    }
    const Case cases[] = {
        {"written by TARN", "one\r\ntwo\r\n\x1A", LineEnds::CrLf, true, "one\r\ntwo\r\n"},
        {"CR LF without 1Ah", "one\r\ntwo\r\n", LineEnds::CrLf, false, "one\r\ntwo\r\n"},
        {"Unix", "one\ntwo\n", LineEnds::Lf, false, "one\r\ntwo\r\n"},
        {"Unix, last line open", "one\ntwo", LineEnds::Lf, false, "one\r\ntwo"},
        {"Unix with 1Ah", "one\n\x1A", LineEnds::Lf, true, "one\r\n"},
        {"empty", "", LineEnds::Lf, false, ""},
        {"mixed ends stay as they are", "a\r\nb\nc\r", LineEnds::CrLf, false, "a\r\nb\nc\r"},
        {"every byte", every_byte + "\r\n\x1A", LineEnds::CrLf, true, every_byte + "\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> segment = segment_with(c.file);
        const LoadedText loaded =
            text_from_file(segment, static_cast<uint16_t>(c.file.size()), text_limit);
        ASSERT_TRUE(loaded.fits) << c.what;
        EXPECT_EQ(loaded.form.line_ends, c.line_ends) << c.what;
        EXPECT_EQ(loaded.form.end_mark, c.end_mark) << c.what;
        const std::string text = text_of(segment, loaded.length_bytes);
        EXPECT_EQ(text, c.text) << c.what;
        EXPECT_EQ(segment[loaded.length_bytes], 0x1A) << c.what;
        EXPECT_EQ(segment[text_limit], 0x1A) << c.what;
        EXPECT_EQ(saved(text, loaded.form), c.file)
            << c.what << ": the round trip keeps every byte";
    }
}

TEST(TextFileForm, UnixTextMustFitOnceItsLineFeedsAreCrLf) {
    constexpr uint16_t small_limit = 99;
    for (const int lines : {33, 34}) {
        std::string file;
        for (int i = 0; i < lines; ++i) {
            file += "x\n"; // 2 bytes in the file, 3 in the text
        }
        std::vector<uint8_t> segment = segment_with(file);
        const LoadedText loaded =
            text_from_file(segment, static_cast<uint16_t>(file.size()), small_limit);
        EXPECT_EQ(loaded.fits, 3 * lines <= small_limit) << lines;
        if (!loaded.fits) {
            EXPECT_EQ(text_of(segment, static_cast<uint16_t>(file.size())), file);
        }
    }
}

TEST(TextFileForm, NewTextSavesAsUnix) {
    EXPECT_EQ(saved("int x;\r\nlone\rcr\r\n", new_text_form), "int x;\nlone\rcr\n");
    const TextFileForm dos{LineEnds::CrLf, true};
    EXPECT_EQ(saved("", dos), "\x1A");
    // At 65,535 bytes of text there is no room left for the 1Ah.
    const std::string full(65535, 'x');
    EXPECT_EQ(saved(full, dos).size(), 65535u);
}
