#include "text/text_file_form.h"

#include <algorithm>
#include <cassert>

namespace tarn {

namespace {

constexpr uint8_t carriage_return = 0x0D;
constexpr uint8_t line_feed = 0x0A;
constexpr uint8_t end_of_text = 0x1A;
constexpr size_t largest_file_bytes = 0xFFFF;

} // namespace

LoadedText text_from_file(std::span<uint8_t> buffer, uint16_t file_bytes, uint16_t text_limit) {
    assert(file_bytes <= buffer.size());
    const std::span<uint8_t> file = buffer.first(file_bytes);
    LoadedText loaded;
    loaded.form.end_mark = !file.empty() && file.back() == end_of_text;
    if (std::find(file.begin(), file.end(), carriage_return) != file.end()) {
        loaded.form.line_ends = LineEnds::CrLf;
        loaded.fits = true;
        loaded.length_bytes = file_bytes;
        return loaded;
    }
    loaded.form.line_ends = LineEnds::Lf;
    const size_t line_feeds = static_cast<size_t>(std::count(file.begin(), file.end(), line_feed));
    const size_t length = file.size() + line_feeds;
    const size_t room = buffer.empty() ? 0 : std::min<size_t>(text_limit, buffer.size() - 1);
    if (length > room) {
        return loaded;
    }
    // From the end backwards, so that every byte moves up before its place is needed.
    size_t from = file.size();
    size_t to = length;
    while (from > 0) {
        const uint8_t byte = buffer[--from];
        buffer[--to] = byte;
        if (byte == line_feed) {
            buffer[--to] = carriage_return;
        }
    }
    loaded.fits = true;
    loaded.length_bytes = static_cast<uint16_t>(length);
    return loaded;
}

uint16_t file_from_text(std::span<const uint8_t> text, TextFileForm form, std::span<uint8_t> out) {
    size_t written = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool line_end =
            text[at] == carriage_return && at + 1 < text.size() && text[at + 1] == line_feed;
        if (form.line_ends == LineEnds::Lf && line_end) {
            continue; // the LF that follows is written alone
        }
        assert(written < out.size());
        if (written == out.size()) {
            break; // out was given too small: never write beyond it
        }
        out[written++] = text[at];
    }
    if (form.end_mark && written < largest_file_bytes && written < out.size()) {
        out[written++] = end_of_text;
    }
    return static_cast<uint16_t>(written);
}

} // namespace tarn
