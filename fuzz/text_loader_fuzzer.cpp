// The text loader on any bytes: a file's bytes become a window's text as a load makes it (the
// file form, the plain-text test and the tab expansion), and the text goes back to bytes as a
// save writes them. For every file that loads, the save of the unedited text gives the file's
// bytes again, and after one line is changed only that line's bytes differ. The first byte of an
// input chooses the tab size and the line to change, the second the room in the text segment
// (a small one reaches "FILE TOO BIG" and the tab expansion that runs out of room); the rest is
// the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "pc/key_words.h"
#include "test_host/test_host.h"
#include "text/text_editor.h"
#include "text/text_file_form.h"
#include "text/text_files.h"
#include "text/text_segment.h"

namespace {

struct Loader {
    Loader() : pc(host), ed(pc) {
        const std::optional<tarn::TextSegment> segment = tarn::obtain_text_segment(ed);
        if (!segment) {
            std::abort();
        }
        ed.window().text_segment = segment->segment;
        full_limit = segment->text_limit;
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Loader loader;
    if (size < 2) {
        return 0;
    }
    tarn::TextEditor& ed = loader.ed;
    ed.config.tab_size = static_cast<uint8_t>(2 + data[0] % 8);
    const size_t line_to_change = data[0] / 8;
    ed.window().text_limit =
        data[1] < 0x80 ? loader.full_limit : static_cast<uint16_t>(100 + (data[1] - 0x80) * 4);
    const std::span<const uint8_t> file(data + 2, size - 2);
    if (loader.host.keys_left() == 0) {
        loader.host.push_key(pc::key::enter); // for a tab expansion that runs out of room
    }
    if (tarn::load_text(ed, file, 2) != 0) {
        return 0;
    }
    const std::span<const uint8_t> text = tarn::text_bytes(ed).first(ed.window().end_offset);
    if (std::find(text.begin(), text.end(), tarn::end_of_text) != text.end()) {
        std::abort(); // the text holds no 1Ah
    }
    const tarn::TextFileForm& form = ed.window().file_form;
    if (!same(tarn::file_from_text(text, form).bytes(), file)) {
        std::abort(); // an unedited text must give the file's bytes back
    }

    // One line changed in its first character, the text as long as before.
    const std::vector<tarn::LineSpan> lines = tarn::split_lines(text);
    if (lines.empty()) {
        return 0;
    }
    const size_t changed = line_to_change % lines.size();
    const tarn::LineSpan& line = lines[changed];
    if (line.content_end == line.start) {
        return 0;
    }
    std::vector<uint8_t> edited(text.begin(), text.end());
    edited[line.start] = edited[line.start] == 'e' ? 'f' : 'e';
    const tarn::FileBytes saved = tarn::file_from_text(edited, form);
    const std::vector<std::span<const uint8_t>> before = lines_of(file);
    const std::vector<std::span<const uint8_t>> after = lines_of(saved.bytes());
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
