/*
 * Keeps a text as a row of chunks that are cut at line ends, each with its own count of lines,
 * bytes and size in the current form, and keeps the totals in step with them. Lines are found by
 * walking the chunk counts from a remembered place, the finger, which reading moves even in const
 * methods. A change is made inside one chunk when it fits there; otherwise ChunkBuilder makes new
 * chunks, which replace the old ones only once all their memory is there. Each change of the
 * chunks sets the totals first, then the finger, and raises the version.
 */
#include "text/text_store.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace tarn {

namespace {

// How full a chunk is made when lines are changed: the rest is room for their growth.
constexpr size_t chunk_fill_after_change = TextStore::chunk_bytes * 3 / 4;

// The offset just after the next line feed at or after from, or the end.
size_t line_end_after(const uint8_t* data, size_t from, size_t end) {
    const auto* found =
        static_cast<const uint8_t*>(std::memchr(data + from, line_feed, end - from));
    return found == nullptr ? end : size_t(found - data) + 1;
}

// The offset just after the last line feed among the first n bytes, or 0.
size_t after_last_line_feed(const uint8_t* data, size_t n) {
#if defined(__GLIBC__) || defined(__FreeBSD__) || defined(__NetBSD__) || defined(__OpenBSD__)
    const auto* found = static_cast<const uint8_t*>(memrchr(data, line_feed, n));
    return found == nullptr ? 0 : size_t(found - data) + 1;
#else
    for (size_t i = n; i > 0; --i) {
        if (data[i - 1] == line_feed) {
            return i;
        }
    }
    return 0;
#endif
}

// The start of the line that ends at end (the offset after its line feed, or after the text's
// last byte).
size_t line_start_before(const uint8_t* data, size_t end) {
    // The search leaves out the byte at end - 1, which may be the line's own line feed. In
    // "ab\ncd\n" with end 6, the first five bytes are searched and the line starts at 3.
    return end <= 1 ? 0 : after_last_line_feed(data, end - 1);
}

uint64_t distance(uint64_t a, uint64_t b) {
    return a > b ? a - b : b - a;
}

} // namespace

// Only the sizes depend on the form. The bytes and line counts stay, so the finger remains valid.
void TextStore::set_form(const LineForm& form) {
    m_form = form;
    m_size = 0;
    for (Chunk& chunk : m_chunks) {
        chunk.size = lines_size(chunk.bytes(), m_form, plain_lines(chunk.flags, m_form));
        m_size += chunk.size;
    }
    ++m_version;
}

bool TextStore::ends_without_line_end() const {
    return !m_chunks.empty() && m_chunks.back().used > 0 &&
           m_chunks.back().block.data()[m_chunks.back().used - 1] != line_feed;
}

TextStore::ChunkPlace TextStore::chunk_of_line(uint64_t index) const {
    const Place place = place_of(index);
    return {place.chunk, place.chunk_first};
}

TextStore::Place TextStore::place_of(uint64_t index) const {
    if (m_chunks.empty()) {
        return {};
    }
    const size_t last = m_chunks.size() - 1;
    // An index at or past the line count gives the end of the last chunk, which is where
    // replace_lines adds lines at the end of the text.
    if (index >= m_lines) {
        return {last, m_lines - m_chunks[last].lines, m_chunks[last].used};
    }
    // The chunk, walked to from the finger or from the nearer end of the text.
    const Finger& finger = m_finger;
    size_t c = finger.chunk;
    uint64_t first = finger.chunk_first;
    if (index >= first && m_lines - index < index - first) {
        c = last;
        first = m_lines - m_chunks[last].lines;
    } else if (index < first && index < first - index) {
        c = 0;
        first = 0;
    }
    // This loop stops within the chunks because index is below m_lines, the sum of their line
    // counts. A start at the last chunk may still need the walk back below.
    while (index >= first + m_chunks[c].lines) {
        first += m_chunks[c].lines;
        ++c;
    }
    while (index < first) {
        --c;
        first -= m_chunks[c].lines;
    }
    // The line in the chunk, stepped to from the finger or from the nearer end of the chunk.
    const Chunk& chunk = m_chunks[c];
    const uint8_t* data = chunk.block.data();
    const uint64_t k = index - first;
    // From here on, offset is the start of line j of the chunk, or the end of its bytes when j is
    // the line count. Each shortcut must set both together.
    uint64_t j = 0;
    size_t offset = 0;
    if (chunk.lines - k < k) {
        j = chunk.lines;
        offset = chunk.used;
    }
    if (finger.chunk == c && finger.chunk_first == first &&
        distance(finger.line - first, k) < distance(j, k)) {
        j = finger.line - first;
        offset = finger.offset;
        if (j < k && finger.end != 0) {
            offset = finger.end;
            ++j;
        }
    }
    for (; j < k; ++j) {
        offset = line_end_after(data, offset, chunk.used);
    }
    for (; j > k; --j) {
        offset = line_start_before(data, offset);
    }
    return {c, first, offset};
}

// The returned bytes include the line feed and point into the chunk, so they hold only until the
// text changes. A finger end of 0 means not yet searched; it cannot be a real end, since a line
// has at least one byte.
TextStore::Line TextStore::line(uint64_t index) const {
    assert(index < m_lines);
    const bool same =
        m_finger.line == index && m_finger.end != 0 && m_finger.chunk < m_chunks.size();
    if (!same) {
        const Place place = place_of(index);
        m_finger = Finger{place.chunk, place.chunk_first, index, place.offset, 0};
    }
    const Chunk& chunk = m_chunks[m_finger.chunk];
    if (m_finger.end == 0) {
        m_finger.end = line_end_after(chunk.block.data(), m_finger.offset, chunk.used);
    }
    return {std::span<const uint8_t>(chunk.block.data() + m_finger.offset,
                                     m_finger.end - m_finger.offset),
            plain_lines(chunk.flags, m_form)};
}

pc::MemoryBlock TextStore::allocate(size_t bytes) const {
    return m_memory != nullptr ? m_memory->allocate(bytes) : pc::MemoryBlock::host_block(bytes);
}

// The chunk's lines and size are added as they stand, so they must be counted before. The finger
// holds indexes and not pointers, so it survives the growth of the vector.
void TextStore::append_chunk(Chunk chunk) {
    m_lines += chunk.lines;
    m_size += chunk.size;
    m_bytes += chunk.used;
    m_chunks.push_back(std::move(chunk));
    ++m_version;
}

// The text's last chunk may end in a line without a line feed, which counts too: "ab\ncd" has two
// lines when last is set and one otherwise.
void TextStore::count_chunk(Chunk& chunk, bool last) const {
    const std::span<const uint8_t> bytes = chunk.bytes();
    chunk.lines = line_feeds_in(bytes) + (last && !bytes.empty() && bytes.back() != line_feed);
    chunk.flags = line_flags_of(bytes);
    chunk.size = lines_size(bytes, m_form, plain_lines(chunk.flags, m_form));
}

// The lines before place.chunk are untouched by the change, so its first line number still holds.
// When that chunk was the last and is gone, the new last chunk is taken, its start worked out from
// m_lines, which must be up to date by then.
void TextStore::point_finger_at(const Place& place) const {
    forget_finger();
    if (place.chunk < m_chunks.size()) {
        m_finger = Finger{place.chunk, place.chunk_first, place.chunk_first, 0, 0};
    } else if (!m_chunks.empty()) {
        m_finger.chunk = m_chunks.size() - 1;
        m_finger.chunk_first = m_finger.line = m_lines - m_chunks.back().lines;
    }
}

void TextStore::clear() {
    m_chunks.clear();
    m_lines = m_size = m_bytes = 0;
    forget_finger();
    ++m_version;
}

// The lines must end in a line feed unless they become the end of the text, and none may be added
// behind a last line that has no line feed, or the line counts go wrong. They must not point into
// this store, because its bytes are moved before they are copied in.
bool TextStore::replace_lines(uint64_t first, uint64_t count, std::span<const uint8_t> lines) {
    assert(first <= m_lines && count <= m_lines - first);
    const Place a = place_of(first);
    Place b = place_of(first + count);
    if (b.offset == 0 && b.chunk > a.chunk) {
        b = Place{b.chunk - 1, 0, m_chunks[b.chunk - 1].used};
    }
    const uint64_t added_lines =
        line_feeds_in(lines) + (!lines.empty() && lines.back() != line_feed);
    if (!m_chunks.empty() && a.chunk == b.chunk) {
        Chunk& chunk = m_chunks[a.chunk];
        const size_t removed = b.offset - a.offset;
        if (chunk.used - removed + lines.size() <= chunk.block.size()) {
            uint8_t* data = chunk.block.data();
            // The removed lines must be measured before the move overwrites them.
            const uint64_t removed_size =
                lines_size({data + a.offset, removed}, m_form, plain_lines(chunk.flags, m_form));
            const uint8_t flags = line_flags_of(lines);
            const uint64_t added_size = lines_size(lines, m_form, plain_lines(flags, m_form));
            std::memmove(data + a.offset + lines.size(), data + b.offset, chunk.used - b.offset);
            if (!lines.empty()) {
                std::memcpy(data + a.offset, lines.data(), lines.size());
            }
            chunk.used = chunk.used - removed + lines.size();
            chunk.lines = chunk.lines - count + added_lines;
            chunk.size = chunk.size - removed_size + added_size;
            // Flags are only added here; those of removed lines stay until count_chunk works them
            // out again.
            chunk.flags |= flags;
            m_lines = m_lines - count + added_lines;
            m_size = m_size - removed_size + added_size;
            m_bytes = m_bytes - removed + lines.size();
            if (chunk.used == 0) {
                m_chunks.erase(m_chunks.begin() + static_cast<ptrdiff_t>(a.chunk));
            }
            point_finger_at(a);
            ++m_version;
            return true;
        }
    }
    if (lines.empty()) {
        // With nothing to add, a range within one chunk has fitted above, so a and b lie in
        // different chunks here, as remove_range requires.
        if (count > 0) {
            remove_range(a, b);
        }
        return true;
    }
    // The new lines and the lines after the range in its last chunk become new chunks after the
    // first chunk, which keeps its lines before the range; the chunks the range covered go. Only
    // the new chunks take memory, and until they are all there nothing has changed.
    ChunkBuilder builder(*this, chunk_fill_after_change);
    const std::span<const uint8_t> suffix =
        m_chunks.empty() ? std::span<const uint8_t>{} : m_chunks[b.chunk].bytes().subspan(b.offset);
    if (!builder.append(lines) || !builder.append(suffix) || !builder.finish()) {
        return false;
    }
    std::vector<Chunk>& made = builder.done();
    const bool reaches_end = m_chunks.empty() || b.chunk + 1 == m_chunks.size();
    for (size_t i = 0; i < made.size(); ++i) {
        count_chunk(made[i], reaches_end && i + 1 == made.size());
        m_lines += made[i].lines;
        m_size += made[i].size;
        m_bytes += made[i].used;
    }
    size_t after = 0; // where the new chunks go
    if (!m_chunks.empty()) {
        for (size_t c = a.chunk; c <= b.chunk; ++c) {
            m_lines -= m_chunks[c].lines;
            m_size -= m_chunks[c].size;
            m_bytes -= m_chunks[c].used;
        }
        Chunk& kept = m_chunks[a.chunk];
        kept.used = a.offset;
        count_chunk(kept, false);
        m_lines += kept.lines;
        m_size += kept.size;
        m_bytes += kept.used;
        // When the range starts at the chunk's first byte, nothing of that chunk is left and it
        // goes too. For a range over chunks 3 to 5, the new chunks go in at 4 if chunk 3 keeps
        // lines, and at 3 if not.
        const size_t from = a.chunk + (kept.used > 0 ? 1 : 0);
        m_chunks.erase(m_chunks.begin() + static_cast<ptrdiff_t>(from),
                       m_chunks.begin() + static_cast<ptrdiff_t>(b.chunk) + 1);
        after = from;
    }
    m_chunks.insert(m_chunks.begin() + static_cast<ptrdiff_t>(after),
                    std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    point_finger_at(a);
    ++m_version;
    return true;
}

void TextStore::remove_range(const Place& a, const Place& b) {
    // Lines that span chunks go without any memory: the first chunk keeps its lines before the
    // range, the last one its lines after it, and the chunks between go.
    for (size_t c = a.chunk; c <= b.chunk; ++c) {
        m_lines -= m_chunks[c].lines;
        m_size -= m_chunks[c].size;
        m_bytes -= m_chunks[c].used;
    }
    Chunk& first = m_chunks[a.chunk];
    Chunk& last = m_chunks[b.chunk];
    first.used = a.offset;
    count_chunk(first, false);
    std::memmove(last.block.data(), last.block.data() + b.offset, last.used - b.offset);
    last.used -= b.offset;
    count_chunk(last, b.chunk + 1 == m_chunks.size());
    // These pointers must be used before the erasing below, which moves the chunks.
    for (const Chunk* kept : {&first, &last}) {
        m_lines += kept->lines;
        m_size += kept->size;
        m_bytes += kept->used;
    }
    m_chunks.erase(m_chunks.begin() + static_cast<ptrdiff_t>(a.chunk) + 1,
                   m_chunks.begin() + static_cast<ptrdiff_t>(b.chunk));
    // The last chunk now stands right behind the first. The later one is checked first, so that
    // erasing it does not shift the earlier one.
    for (const size_t c : {a.chunk + 1, a.chunk}) {
        if (m_chunks[c].used == 0) {
            m_chunks.erase(m_chunks.begin() + static_cast<ptrdiff_t>(c));
        }
    }
    point_finger_at(a);
    ++m_version;
}

// An empty span means that no memory was found. What the caller writes into the span must be
// reported through added before the next call.
std::span<uint8_t> ChunkBuilder::room(size_t wanted) {
    if (!m_block) {
        m_block = m_store.allocate(TextStore::chunk_bytes);
        m_used = 0;
        m_line_end = 0;
        if (!m_block) {
            return {};
        }
    }
    if (m_used == m_block.size()) {
        // A line longer than the chunk: the chunk grows until it ends, at once to hold all that
        // is to come.
        pc::MemoryBlock larger =
            m_store.allocate(std::max(m_block.size() * 2, m_used + m_expected));
        if (!larger) {
            return {};
        }
        std::memcpy(larger.data(), m_block.data(), m_used);
        m_block = std::move(larger);
    }
    return m_block.bytes().subspan(m_used, std::min(wanted, m_block.size() - m_used));
}

// Only the new bytes are searched, as m_line_end already holds the last line end among the earlier
// ones.
bool ChunkBuilder::added(size_t n) {
    const size_t line_end = after_last_line_feed(m_block.data() + m_used, n);
    if (line_end != 0) {
        m_line_end = m_used + line_end;
    }
    m_used += n;
    return m_used < m_fill || cut();
}

// Passes the whole lines on as a chunk and carries the begun line into a new block. With 760 bytes
// used and the last line end at 700, the chunk gets 700 bytes and 60 move on. The new block is
// taken first, so a failure leaves the current one intact.
bool ChunkBuilder::cut() {
    if (m_line_end == 0) {
        return true; // no line ends here yet: the chunk grows
    }
    const size_t rest = m_used - m_line_end;
    pc::MemoryBlock next;
    if (rest > 0) {
        next = m_store.allocate(std::max(TextStore::chunk_bytes, rest * 2));
        if (!next) {
            return false;
        }
        std::memcpy(next.data(), m_block.data() + m_line_end, rest);
    }
    TextStore::Chunk chunk;
    chunk.block = std::move(m_block);
    chunk.used = m_line_end;
    m_done.push_back(std::move(chunk));
    // With no rest this is an empty block, and room takes a new one when more bytes come.
    m_block = std::move(next);
    m_used = rest;
    m_line_end = 0;
    return true;
}

// A line may be split between two calls, since the bytes simply run on: replace_lines passes its
// new lines and then the old ones behind them.
bool ChunkBuilder::append(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        expect(bytes.size());
        const std::span<uint8_t> free = room(bytes.size());
        if (free.empty()) {
            return false;
        }
        std::memcpy(free.data(), bytes.data(), free.size());
        if (!added(free.size())) {
            return false;
        }
        bytes = bytes.subspan(free.size());
    }
    return true;
}

bool ChunkBuilder::finish() {
    // What is left becomes the last chunk, with or without a line feed at its end. The test keeps
    // an empty chunk from being made when the last cut took everything.
    if (m_used > 0) {
        TextStore::Chunk chunk;
        chunk.block = std::move(m_block);
        chunk.used = m_used;
        m_done.push_back(std::move(chunk));
    }
    m_block = pc::MemoryBlock{};
    m_used = 0;
    return true;
}

} // namespace tarn
