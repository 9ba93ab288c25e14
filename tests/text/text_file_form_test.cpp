#include "text/text_file_form.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tarn;

namespace {

constexpr uint16_t text_limit = 1023;

std::vector<uint8_t> bytes_of(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// The file loaded into a segment of 1Ah bytes as a load leaves it, and the text it gives.
struct Loaded {
    LoadedText loaded;
    std::vector<uint8_t> segment;
    std::string text() const {
        return std::string(segment.begin(), segment.begin() + loaded.length_bytes);
    }
};

Loaded load(const std::string& file, uint16_t limit = text_limit) {
    Loaded l;
    l.segment.assign(size_t{limit} + 1, 0x1A);
    l.loaded = text_from_file(bytes_of(file), l.segment, limit);
    return l;
}

std::string saved(const std::string& text, const TextFileForm& form) {
    const FileBytes file = file_from_text(bytes_of(text), form);
    return std::string(file.bytes().begin(), file.bytes().end());
}

TextFileForm form_of(LineEnds line_ends, FileCharacters characters, std::string tail = "") {
    TextFileForm form;
    form.line_ends = line_ends;
    form.characters = characters;
    form.tail = bytes_of(tail);
    return form;
}

constexpr auto cp437 = FileCharacters::Cp437;
constexpr auto utf8 = FileCharacters::Utf8;
constexpr auto symbols = FileCharacters::Utf8Symbols;

} // namespace

TEST(TextFileForm, LoadAndSaveKeepTheFilesForm) {
    struct Case {
        const char* what;
        std::string file;
        LineEnds line_ends;
        FileCharacters characters;
        bool byte_order_mark;
        std::string tail;
        std::string text; // as the editor holds it
    };
    std::string every_byte;
    for (int i = 0; i < 256; ++i) {
        if (i != 0x1A) {
            every_byte += static_cast<char>(i);
        }
    }
    using enum LineEnds;
    const Case cases[] = {
        {"written by TARN", "one\r\ntwo\r\n\x1A", CrLf, cp437, false, "\x1A", "one\r\ntwo\r\n"},
        {"CR LF without 1Ah", "one\r\ntwo\r\n", CrLf, symbols, false, "", "one\r\ntwo\r\n"},
        {"Unix", "one\ntwo\n", Lf, symbols, false, "", "one\r\ntwo\r\n"},
        {"Unix, last line open", "one\ntwo", Lf, symbols, false, "", "one\r\ntwo"},
        {"Unix with 1Ah", "one\n\x1A", Lf, cp437, false, "\x1A", "one\r\n"},
        {"bytes behind the end mark", "a\r\n\x1A\x1Ajunk\r\n", CrLf, cp437, false,
         "\x1A\x1Ajunk\r\n", "a\r\n"},
        {"empty", "", Lf, symbols, false, "", ""},
        {"mixed ends stay as they are", "a\r\nb\nc\r", CrLf, symbols, false, "", "a\r\nb\nc\r"},
        {"every byte", every_byte + "\r\n\x1A", CrLf, cp437, false, "\x1A", every_byte + "\r\n"},
        {"UTF-8", "caf\xC3\xA9 \xE2\x94\x82\xC2\xA0\n", Lf, symbols, false, "",
         "caf\x82 \xB3\xFF\r\n"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n", CrLf, symbols, true,
         "", "\x82t\x82\r\n"},
        {"a byte-order mark alone", "\xEF\xBB\xBF", Lf, symbols, true, "", ""},
        {"the symbols of control codes", "\xE2\x80\xA2 \xC2\xA7\xE2\x86\x91\xE2\x8C\x82\n", Lf,
         symbols, false, "", "\x07 \x15\x18\x7F\r\n"},
        {"UTF-8 beside a control code", "\x1B[1mcaf\xC3\xA9\n", Lf, utf8, false, "",
         "\x1B[1mcaf\x82\r\n"},
        {"UTF-8 with an end mark", "\xC3\xA9\r\n\x1A", CrLf, symbols, false, "\x1A", "\x82\r\n"},
        {"a control code and its symbol", "\x07\xE2\x80\xA2\n", Lf, cp437, false, "",
         "\x07\xE2\x80\xA2\r\n"},
    };
    for (const Case& c : cases) {
        const Loaded l = load(c.file);
        ASSERT_TRUE(l.loaded.fits) << c.what;
        const TextFileForm& form = l.loaded.form;
        EXPECT_EQ(form.line_ends, c.line_ends) << c.what;
        EXPECT_EQ(form.characters, c.characters) << c.what;
        EXPECT_EQ(form.byte_order_mark, c.byte_order_mark) << c.what;
        EXPECT_EQ(std::string(form.tail.begin(), form.tail.end()), c.tail) << c.what;
        EXPECT_EQ(l.text(), c.text) << c.what;
        EXPECT_EQ(l.segment[l.loaded.length_bytes], 0x1A) << c.what;
        EXPECT_EQ(l.segment[text_limit], 0x1A) << c.what;
        EXPECT_EQ(saved(l.text(), form), c.file) << c.what << ": the round trip keeps every byte";
    }
}

TEST(TextFileForm, BrokenOrForeignUtf8KeepsItsBytes) {
    const std::string files[] = {
        "caf\xE9\n",                  // a stray byte of code page 437 or Latin-1
        "caf\xC3",                    // a sequence cut at the end
        "caf\xC3 \n",                 // and in the middle
        "\xC0\xAE\n",                 // an overlong form of two bytes
        "\xE0\x82\xA9\n",             // and of three
        "\xED\xA0\x80\n",             // a surrogate
        "\xF0\x9F\x98\x80\n",         // a character of four bytes
        "\xE2\x82\xAC\n",             // the euro sign, which code page 437 lacks
        "\xE2\x86\x92\n",             // the arrow that 1Ah shows: no text holds 1Ah
        "\xE2\x99\xAA\n",             // the note that CR shows
        "\xE2\x97\x8B\n",             // the circle of TAB
        "\xCE\xB2\n",                 // beta, which only looks like the code page's sharp s
        "\xEF\xBB\xBF\xE9t\xE9\n",    // a byte-order mark before bytes that are no UTF-8
        "plain ascii of DOS\r\n\x1A", // ASCII that a DOS program ended with 1Ah
    };
    for (const std::string& file : files) {
        const Loaded l = load(file);
        ASSERT_TRUE(l.loaded.fits) << file;
        EXPECT_EQ(l.loaded.form.characters, cp437) << file;
        EXPECT_FALSE(l.loaded.form.byte_order_mark) << file;
        EXPECT_EQ(saved(l.text(), l.loaded.form), file) << file;
    }
}

TEST(TextFileForm, TypedCharactersAreWrittenInTheTextsForm) {
    // é, a box-drawing line and the bullet, typed into each form.
    const std::string text = "caf\x82 \xC4\x07\r\n";
    EXPECT_EQ(saved(text, new_text_form), "caf\xC3\xA9 \xE2\x94\x80\xE2\x80\xA2\n");
    EXPECT_EQ(saved(text, form_of(LineEnds::CrLf, utf8)), "caf\xC3\xA9 \xE2\x94\x80\x07\r\n");
    EXPECT_EQ(saved(text, form_of(LineEnds::CrLf, cp437, "\x1A")), text + "\x1A");
    // The control codes that give a line its shape are never symbols.
    EXPECT_EQ(saved(std::string("\t\x0C\x00\r\n", 5), new_text_form),
              std::string("\t\x0C\x00\n", 4));
}

TEST(TextFileForm, TheTextMustFitTheLimit) {
    constexpr uint16_t small_limit = 99;
    struct Case {
        const char* what;
        std::string file;
        bool fits;
    };
    std::string unix_33;
    for (int i = 0; i < 33; ++i) {
        unix_33 += "x\n"; // 2 bytes in the file, 3 in the text
    }
    std::string box;
    for (int i = 0; i < 99; ++i) {
        box += "\xE2\x94\x80"; // 3 bytes in the file, 1 in the text
    }
    const Case cases[] = {
        {"Unix text of 99 bytes once CR LF", unix_33, true},
        {"and of 102", unix_33 + "x\n", false},
        {"UTF-8 of 297 bytes, 99 characters", box, true},
        {"and a byte-order mark", "\xEF\xBB\xBF" + box, true},
        {"100 characters", box + "\xE2\x94\x80", false},
        {"the bytes behind the end mark count", std::string(98, 'x') + "\x1A", true},
        {"one more", std::string(99, 'x') + "\x1A", false},
    };
    for (const Case& c : cases) {
        const Loaded l = load(c.file, small_limit);
        EXPECT_EQ(l.loaded.fits, c.fits) << c.what;
        if (!c.fits) {
            EXPECT_EQ(l.segment, std::vector<uint8_t>(small_limit + 1, 0x1A)) << c.what;
        }
    }
}

TEST(TextFileForm, AFull64KbTextLeavesNoRoomForTheEndMark) {
    const TextFileForm dos = form_of(LineEnds::CrLf, cp437, "\x1A");
    EXPECT_EQ(saved("", dos), "\x1A");
    const std::string full(65535, 'x');
    EXPECT_EQ(saved(full, dos).size(), 65535u);
    EXPECT_EQ(saved(full.substr(2), form_of(LineEnds::CrLf, cp437, "\x1A\x1A\x1A")).size(), 65535u);
}
