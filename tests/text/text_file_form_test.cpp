#include "text/text_file_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "text/text_lines.h"
#include "text/text_loader.h"

using namespace tarn;

namespace {

std::vector<uint8_t> bytes_of(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// The bytes a store's text is saved as.
std::string saved(const TextStore& store, const TextFileForm& form, size_t tail_room = SIZE_MAX) {
    TextFilePieces pieces(store, form, tail_room);
    std::string file;
    for (std::span<const uint8_t> piece = pieces.next_piece(); !piece.empty();
         piece = pieces.next_piece()) {
        file.append(piece.begin(), piece.end());
    }
    return file;
}

// A file loaded as a load reads it (tabs not expanded), the text it gives as the screen shows
// it, and its bytes saved again.
struct Loaded {
    TextStore store;
    TextFileForm form;
    // Each character as its code page 437 byte (one code page 437 lacks: as its glyph, or ?).
    std::string text() const {
        std::vector<uint8_t> bytes;
        append_screen_text(store, 0, store.line_count(), bytes, FileCharacters::Cp437);
        return std::string(bytes.begin(), bytes.end());
    }
    // Every line's characters written afresh in the text's form, with the line's own line end.
    std::string rewritten() const {
        std::vector<uint8_t> bytes;
        std::vector<Character> characters;
        for (uint64_t i = 0; i < store.line_count(); ++i) {
            const std::span<const uint8_t> line = store.line(i).bytes;
            const std::span<const uint8_t> own = characters_of(line, store.form());
            characters.clear();
            decode_characters(own, store.form(), false, characters);
            encode_line(characters, store.form(), false, bytes);
            bytes.insert(bytes.end(), line.begin() + static_cast<ptrdiff_t>(own.size()),
                         line.end());
        }
        return std::string(bytes.begin(), bytes.end());
    }
};

std::unique_ptr<Loaded> load(const std::string& file) {
    auto l = std::make_unique<Loaded>();
    TextLoader loader(l->store);
    EXPECT_TRUE(loader.read(bytes_of(file)));
    EXPECT_TRUE(loader.finish());
    loader.move_into(l->store, loader.line_form());
    l->form = loader.file_form();
    return l;
}

// The bytes a text of the screen's form is saved as in a form.
std::string saved(const std::string& text, const LineForm& lines, const std::string& tail = "",
                  size_t tail_room = SIZE_MAX) {
    TextStore store;
    store.set_form(lines);
    std::vector<uint8_t> bytes;
    convert_lines(bytes_of(text), screen_text_form, lines, false, bytes);
    EXPECT_TRUE(store.replace_lines(0, 0, bytes));
    return saved(store, TextFileForm{false, bytes_of(tail)}, tail_room);
}

constexpr auto cp437 = FileCharacters::Cp437;
constexpr auto utf8 = FileCharacters::Utf8;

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
        {"CR LF without 1Ah", "one\r\ntwo\r\n", CrLf, utf8, false, "", "one\r\ntwo\r\n"},
        {"Unix", "one\ntwo\n", Lf, utf8, false, "", "one\r\ntwo\r\n"},
        {"Unix, last line open", "one\ntwo", Lf, utf8, false, "", "one\r\ntwo"},
        {"Unix with 1Ah", "one\n\x1A", Lf, cp437, false, "\x1A", "one\r\n"},
        {"bytes behind the end mark", "a\r\n\x1A\x1Ajunk\r\n", CrLf, cp437, false,
         "\x1A\x1Ajunk\r\n", "a\r\n"},
        {"empty", "", Lf, utf8, false, "", ""},
        {"mixed ends stay as they are", "a\r\nb\nc\r", CrLf, utf8, false, "", "a\r\nb\nc\r"},
        {"every byte", every_byte + "\r\n\x1A", CrLf, cp437, false, "\x1A", every_byte + "\r\n"},
        {"UTF-8", "caf\xC3\xA9 \xE2\x94\x82\xC2\xA0\n", Lf, utf8, false, "",
         "caf\x82 \xB3\xFF\r\n"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n", CrLf, utf8, true, "",
         "\x82t\x82\r\n"},
        {"a byte-order mark alone", "\xEF\xBB\xBF", Lf, utf8, true, "", ""},
        {"the symbols of control codes", "\xE2\x80\xA2 \xC2\xA7\xE2\x86\x91\xE2\x8C\x82\n", Lf,
         utf8, false, "", "\x07 \x15\x18\x7F\r\n"},
        {"UTF-8 beside a control code", "\x1B[1mcaf\xC3\xA9\n", Lf, utf8, false, "",
         "\x1B[1mcaf\x82\r\n"},
        {"UTF-8 with an end mark", "\xC3\xA9\r\n\x1A", CrLf, utf8, false, "\x1A", "\x82\r\n"},
        {"a control code and its symbol", "\x07\xE2\x80\xA2\n", Lf, utf8, false, "",
         "\x07\x07\r\n"},
        {"characters code page 437 lacks",
         "\xE2\x82\xAC \xCE\xB2 \xE2\x80\x94\xE2\x80\x9Cq\xE2\x80\x9D \xC3\x80\xC2\x85\n", Lf, utf8,
         false, "", "? ? ??q? ??\r\n"},
        {"the glyphs of TAB, CR and 1Ah", "\xE2\x97\x8B\xE2\x99\xAA\xE2\x86\x92\n", Lf, utf8, false,
         "", "\x09\x0D\x1A\r\n"},
        {"combining marks", "e\xCC\x81\xE2\x83\x9D\n", Lf, utf8, false, "", "e??\r\n"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Loaded> l = load(c.file);
        const LineForm& lines = l->store.form();
        EXPECT_EQ(lines.line_ends, c.line_ends) << c.what;
        EXPECT_EQ(lines.characters, c.characters) << c.what;
        EXPECT_EQ(l->form.byte_order_mark, c.byte_order_mark) << c.what;
        EXPECT_EQ(std::string(l->form.tail.begin(), l->form.tail.end()), c.tail) << c.what;
        EXPECT_EQ(l->text(), c.text) << c.what;
        EXPECT_EQ(l->store.size(), c.text.size()) << c.what;
        EXPECT_EQ(saved(l->store, l->form), c.file)
            << c.what << ": the round trip keeps every byte";
        // The text's characters written afresh in the form give the file again.
        std::string written = l->form.byte_order_mark ? "\xEF\xBB\xBF" : "";
        written += l->rewritten();
        written.append(l->form.tail.begin(), l->form.tail.end());
        EXPECT_EQ(written, c.file) << c.what;
    }
}

TEST(TextFileForm, BrokenUtf8KeepsItsBytes) {
    const std::string files[] = {
        "caf\xE9\n",                  // a stray byte of code page 437 or Latin-1
        "caf\xC3",                    // a sequence cut at the end
        "caf\xC3 \n",                 // and in the middle
        "\xC0\xAE\n",                 // an overlong form of two bytes
        "\xE0\x82\xA9\n",             // and of three
        "\xED\xA0\x80\n",             // a surrogate
        "\xF4\x90\x80\x80\n",         // beyond U+10FFFF
        "\xF0\x9F\x98\n",             // four bytes cut short
        "\xEF\xBB\xBF\xE9t\xE9\n",    // a byte-order mark before bytes that are no UTF-8
        "plain ascii of DOS\r\n\x1A", // ASCII that a DOS program ended with 1Ah
    };
    for (const std::string& file : files) {
        const std::unique_ptr<Loaded> l = load(file);
        EXPECT_EQ(l->store.form().characters, cp437) << file;
        EXPECT_FALSE(l->form.byte_order_mark) << file;
        EXPECT_EQ(saved(l->store, l->form), file) << file;
    }
}

TEST(TextFileForm, TypedCharactersAreWrittenInTheTextsForm) {
    // é, a box-drawing line and the bullet, typed into each form.
    const std::string text = "caf\x82 \xC4\x07\r\n";
    EXPECT_EQ(saved(text, new_text_lines), "caf\xC3\xA9 \xE2\x94\x80\x07\n");
    EXPECT_EQ(saved(text, LineForm{utf8, LineEnds::CrLf}), "caf\xC3\xA9 \xE2\x94\x80\x07\r\n");
    EXPECT_EQ(saved(text, LineForm{cp437, LineEnds::CrLf}, "\x1A"), text + "\x1A");
    // A control code is its own byte in a UTF-8 text, typed or not.
    EXPECT_EQ(saved(std::string("\t\x0C\x00\r\n", 5), new_text_lines),
              std::string("\t\x0C\x00\n", 4));
}

TEST(TextFileForm, WhatFollowsTheEndMarkIsWrittenAsFarAsItsRoomReaches) {
    const LineForm dos{cp437, LineEnds::CrLf};
    EXPECT_EQ(saved("", dos, "\x1A"), "\x1A");
    EXPECT_EQ(saved("ab", dos, "\x1A\x1A\x1A", 1), "ab\x1A");
    EXPECT_EQ(saved("ab", dos, "\x1A\x1A\x1A", 0), "ab");
}
