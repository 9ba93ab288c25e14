#include "text/text_loader.h"

#include <algorithm>
#include <cstring>

namespace tarn {

namespace {

// What a chunk's lines count in the text's size: its bytes, or its characters in a UTF-8 text
// (counted by the scan), and one more for each LF of a Unix text, which stands for CR LF; lines
// with tabs to expand are counted one by one.
uint64_t chunk_size(const TextStore::Chunk& chunk, size_t characters, bool utf8,
                    const LineForm& form) {
    if ((chunk.flags & line_flag::tab) != 0 && form.tab_columns > 0) {
        return lines_size(chunk.bytes(), form, false);
    }
    const bool open_end = chunk.used > 0 && chunk.bytes().back() != line_feed;
    const uint64_t line_feeds = chunk.lines - (open_end ? 1 : 0);
    const bool counted = utf8 && (chunk.flags & line_flag::high) != 0;
    return (counted ? characters : chunk.used) + (form.line_ends == LineEnds::Lf ? line_feeds : 0);
}

} // namespace

bool TextLoader::start(uint32_t size) {
    m_left = size;
    return true;
}

std::span<uint8_t> TextLoader::room(uint32_t wanted) {
    if (!m_started) {
        // The first bytes are looked at on their own: a byte-order mark stays out of the chunks.
        return std::span<uint8_t>(m_start).first(std::min<size_t>(wanted, m_start.size()));
    }
    if (m_in_tail) {
        const size_t had = m_tail.size();
        m_tail.resize(had + wanted);
        return std::span<uint8_t>(m_tail).subspan(had);
    }
    m_builder.expect(m_left);
    return m_builder.room(wanted);
}

bool TextLoader::received(uint32_t n) {
    m_left -= std::min<size_t>(m_left, n);
    if (!m_started) {
        m_started = true;
        const std::span<const uint8_t> first = std::span<const uint8_t>(m_start).first(n);
        if (std::equal(first.begin(), first.end(), byte_order_mark_bytes.begin(),
                       byte_order_mark_bytes.end())) {
            m_byte_order_mark = true;
            return true;
        }
        return take_text(first, false);
    }
    if (m_in_tail) {
        return true; // the room was made for these bytes
    }
    return take_text(m_builder.room(n).first(n), true);
}

bool TextLoader::read(std::span<const uint8_t> file) {
    if (!start(static_cast<uint32_t>(std::min<size_t>(file.size(), UINT32_MAX)))) {
        return false;
    }
    while (!file.empty()) {
        const std::span<uint8_t> place =
            room(static_cast<uint32_t>(std::min<size_t>(file.size(), 0xFFFF)));
        if (place.empty()) {
            return false;
        }
        std::memcpy(place.data(), file.data(), place.size());
        if (!received(static_cast<uint32_t>(place.size()))) {
            return false;
        }
        file = file.subspan(place.size());
    }
    return true;
}

// The bytes of the piece before the first 1Ah are the text's; the 1Ah and whatever follows it
// are the tail.
bool TextLoader::take_text(std::span<const uint8_t> piece, bool in_room) {
    const auto* mark =
        static_cast<const uint8_t*>(std::memchr(piece.data(), end_of_text, piece.size()));
    const size_t text = mark == nullptr ? piece.size() : size_t(mark - piece.data());
    if (mark != nullptr) {
        m_in_tail = true;
        m_tail.assign(piece.begin() + static_cast<ptrdiff_t>(text), piece.end());
    }
    const bool taken = in_room ? m_builder.added(text) : m_builder.append(piece.first(text));
    scan_chunks();
    return taken;
}

void TextLoader::scan_chunks() {
    std::vector<TextStore::Chunk>& chunks = m_builder.done();
    for (; m_scanned < chunks.size(); ++m_scanned) {
        TextStore::Chunk& chunk = chunks[m_scanned];
        const FileScan scan = scan_file(chunk.bytes());
        chunk.lines = scan.line_feeds;
        chunk.flags = static_cast<uint8_t>((scan.tabs ? line_flag::tab : 0) |
                                           (scan.high_bytes ? line_flag::high : 0));
        m_characters.push_back(scan.characters);
        m_scan.add(scan);
    }
}

bool TextLoader::finish() {
    m_builder.finish();
    scan_chunks();
    std::vector<TextStore::Chunk>& chunks = m_builder.done();
    if (!chunks.empty() && chunks.back().bytes().back() != line_feed) {
        ++chunks.back().lines; // the last line, without a line end
    }
    // ASCII alone is UTF-8 too, but not in a file that a DOS program ended with 1Ah.
    m_utf8 = m_scan.utf8 && (m_scan.multi_byte || m_byte_order_mark || m_tail.empty());
    if (!m_byte_order_mark || m_utf8) {
        return true;
    }
    // Without UTF-8 a byte-order mark is three characters of the text's first line.
    const size_t mark = byte_order_mark_bytes.size();
    if (chunks.empty()) {
        chunks.emplace_back();
        m_characters.push_back(0);
    }
    TextStore::Chunk& first = chunks.front();
    if (first.used + mark > first.block.size()) {
        pc::MemoryBlock larger = m_store.allocate(first.used + mark);
        if (!larger) {
            return false;
        }
        std::memcpy(larger.data(), first.block.data(), first.used);
        first.block = std::move(larger);
    }
    std::memmove(first.block.data() + mark, first.block.data(), first.used);
    std::memcpy(first.block.data(), byte_order_mark_bytes.data(), mark);
    if (first.used == 0) {
        first.lines = 1;
    }
    first.used += mark;
    first.flags |= line_flag::high;
    return true;
}

LineForm TextLoader::line_form() const {
    LineForm form;
    form.characters = m_utf8 ? FileCharacters::Utf8 : FileCharacters::Cp437;
    form.line_ends = m_scan.carriage_returns ? LineEnds::CrLf : LineEnds::Lf;
    return form;
}

uint64_t TextLoader::size(const LineForm& form) const {
    const std::vector<TextStore::Chunk>& chunks = m_builder.done();
    uint64_t size = 0;
    for (size_t c = 0; c < chunks.size(); ++c) {
        size += chunk_size(chunks[c], m_characters[c], m_utf8, form);
    }
    return size;
}

void TextLoader::move_into(TextStore& store, const LineForm& form) {
    store.clear();
    store.set_form(form);
    std::vector<TextStore::Chunk>& chunks = m_builder.done();
    for (size_t c = 0; c < chunks.size(); ++c) {
        chunks[c].size = chunk_size(chunks[c], m_characters[c], m_utf8, form);
        store.append_chunk(std::move(chunks[c]));
    }
    chunks.clear();
    m_characters.clear();
    m_scanned = 0;
}

} // namespace tarn
