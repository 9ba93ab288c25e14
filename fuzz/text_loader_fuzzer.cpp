// The text loader on any bytes: a file's bytes become a window's text as a load makes it (the
// file form, the plain-text test and the tab expansion), and the text goes back to bytes as a
// save writes them. For every file that loads, the save of the unedited text gives the file's
// bytes again, the text's size is that of the text the screen shows, and after one line is
// changed as a commit writes it, its bytes read back give its characters and only that line's
// bytes differ. The first byte of an input chooses the tab size and the
// line to change, the second the memory: the room in a text segment (a small one reaches "FILE
// TOO BIG" and the tab expansion that runs out of room), or extended memory, where the file is
// the rest of the input repeated until it is larger than 64 KB, so that it spreads over chunks.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "pc/key_words.h"
#include "test_host/test_host.h"
#include "text/text_editor.h"
#include "text/text_file_form.h"
#include "text/text_files.h"
#include "text/text_lines.h"
#include "text/text_memory.h"

namespace {

constexpr uint64_t extended_kb = 64 * 1024;
constexpr size_t large_file = 70 * 1024;

struct Loader {
    explicit Loader(uint64_t xms_kb) : pc(host, pc::default_memory_kb, xms_kb), ed(pc) {
        if (!tarn::obtain_text_memory(ed, tarn::Window::Main)) {
            std::abort();
        }
        full_limit = ed.window().text_limit;
    }
    uint16_t full_limit = 0;
    pc::TestHost host;
    pc::Pc pc;
    tarn::TextEditor ed;
};

// The bytes split after each line feed.
std::vector<std::span<const uint8_t>> lines_of(std::span<const uint8_t> bytes) {
    std::vector<std::span<const uint8_t>> lines;
    while (!bytes.empty()) {
        const auto line_feed = std::find(bytes.begin(), bytes.end(), uint8_t{0x0A});
        const size_t length =
            line_feed == bytes.end() ? bytes.size() : line_feed - bytes.begin() + 1;
        lines.push_back(bytes.first(length));
        bytes = bytes.subspan(length);
    }
    return lines;
}

bool same(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::vector<uint8_t> saved(const tarn::TextEditor& ed) {
    tarn::TextFilePieces pieces(ed.window().text, ed.window().file_form, SIZE_MAX);
    std::vector<uint8_t> file;
    for (std::span<const uint8_t> piece = pieces.next_piece(); !piece.empty();
         piece = pieces.next_piece()) {
        file.insert(file.end(), piece.begin(), piece.end());
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Loader segment(0);
    static Loader extended(extended_kb);
    if (size < 2) {
        return 0;
    }
    const bool in_extended_memory = data[1] >= 0xC0;
    Loader& loader = in_extended_memory ? extended : segment;
    tarn::TextEditor& ed = loader.ed;
    ed.config.tab_size = static_cast<uint8_t>(2 + data[0] % 8);
    const size_t line_to_change = data[0] / 8;
    if (!in_extended_memory) {
        ed.window().text_limit =
            data[1] < 0x80 ? loader.full_limit : static_cast<uint16_t>(100 + (data[1] - 0x80) * 4);
    }
    std::vector<uint8_t> file(data + 2, data + size);
    if (in_extended_memory && !file.empty()) {
        while (file.size() < large_file) {
            file.insert(file.end(), data + 2, data + size);
        }
    }
    if (loader.host.keys_left() == 0) {
        loader.host.push_key(pc::key::enter); // for a tab expansion that runs out of room
    }
    if (tarn::load_text(ed, file, 2) != 0) {
        return 0;
    }
    if (!same(saved(ed), file)) {
        std::abort(); // an unedited text must give the file's bytes back
    }
    const tarn::TextStore& text = ed.window().text;
    uint64_t columns = 0; // of every line as the window shows it, and what its line end counts
    std::vector<tarn::Character> characters;
    for (uint64_t i = 0; i < text.line_count(); ++i) {
        characters.clear();
        tarn::append_line(ed, i + 1, characters);
        columns += characters.size() + tarn::line_end_of(text.line(i).bytes, text.form()).size;
    }
    if (columns != text.size()) {
        std::abort(); // the size the status row shows is that of the text
    }

    // One line changed in its first character.
    if (text.line_count() == 0) {
        return 0;
    }
    const uint64_t changed = line_to_change % text.line_count();
    std::vector<tarn::Character> line;
    tarn::append_line(ed, changed + 1, line);
    if (line.empty()) {
        return 0;
    }
    line[0] = line[0] == 'e' ? 'f' : 'e';
    if (line.size() > 1 && line[1] == tarn::wide_filler) {
        line[1] = ' '; // the second column of a wide character written over is a blank
    }
    // Written as a commit writes a changed line: what the change left keeps its bytes, and the
    // bytes read back give the characters written.
    const tarn::LineForm& form = text.form();
    const std::span<const uint8_t> old_bytes = tarn::characters_of(text.line(changed).bytes, form);
    std::vector<uint8_t> bytes;
    tarn::encode_changed_line(old_bytes, line, form, bytes);
    characters.clear();
    tarn::decode_characters(bytes, form, false, characters);
    if (characters != line) {
        std::abort();
    }
    const std::vector<uint8_t> own_end = tarn::line_end_bytes(ed, changed + 1);
    bytes.insert(bytes.end(), own_end.begin(), own_end.end());
    if (!tarn::replace_lines(ed, changed + 1, 1, bytes)) {
        std::abort();
    }
    const std::vector<uint8_t> after_change = saved(ed);
    const std::vector<std::span<const uint8_t>> before = lines_of(file);
    const std::vector<std::span<const uint8_t>> after = lines_of(after_change);
    if (before.size() != after.size()) {
        std::abort();
    }
    for (size_t i = 0; i < before.size(); ++i) {
        if (i != changed && !same(before[i], after[i])) {
            std::abort(); // a line that was not changed lost its bytes
        }
    }
    return 0;
}
