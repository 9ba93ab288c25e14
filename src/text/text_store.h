// The text store: the lines of one window's text, each as its file had it (its bytes, its tabs,
// its line end), in chunks of whole lines. Each chunk knows how many lines it holds and what
// they count in the text's size, so a line is found by walking the chunks' counts and then the
// line feeds of one chunk, never by scanning the text from its first byte, and the size and the
// number of lines are known at once. The last line found is remembered: the next one near it
// costs a step. Lines are changed as a range, replaced by other lines; nothing else changes the
// text. The chunks' memory is extended memory, or host memory counted nowhere for a text whose
// limits are those of its 64 KB segment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/extended_memory.h"
#include "text/line_codec.h"

namespace tarn {

class TextStore {
  public:
    // The bytes a chunk is made with; a longer line gets a chunk of its own size.
    static constexpr size_t chunk_bytes = 32 * 1024;

    // A chunk: whole lines (every one ends with a LF but the text's last line), what they count
    // in the text's size, and the flags of their bytes (a flag may stay set after its byte went).
    struct Chunk {
        pc::MemoryBlock block;
        size_t used = 0;
        uint64_t lines = 0;
        uint64_t size = 0;
        uint8_t flags = 0;
        std::span<const uint8_t> bytes() const { return {block.data(), used}; }
    };

    // A line's bytes, its line end included, and whether each of its bytes is one column.
    struct Line {
        std::span<const uint8_t> bytes;
        bool plain = true;
    };

    TextStore() = default;
    TextStore(TextStore&&) noexcept = default;
    TextStore& operator=(TextStore&&) noexcept = default;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    // Where the chunks' memory comes from: extended memory, or nowhere counted (nullptr). Set
    // while the store is empty.
    void set_memory(pc::ExtendedMemory* memory) { m_memory = memory; }
    pc::ExtendedMemory* memory() const { return m_memory; }
    const LineForm& form() const { return m_form; }
    // How the lines are read from now on; their sizes are counted again.
    void set_form(const LineForm& form);

    uint64_t line_count() const { return m_lines; }
    // What the text counts in size: the bytes of the CR LF code page 437 text it stands for.
    uint64_t size() const { return m_size; }
    uint64_t byte_count() const { return m_bytes; }
    // Changes with every change of the lines.
    uint64_t version() const { return m_version; }
    // The last line has no line feed (a text whose file ended without one).
    bool ends_without_line_end() const;

    // Line index (from 0, below line_count).
    Line line(uint64_t index) const;
    // Replaces count lines from first by the lines of the bytes: whole lines, each ending with a
    // LF but the last when the range reaches the end of the text. False, with nothing changed,
    // when the memory is used up.
    bool replace_lines(uint64_t first, uint64_t count, std::span<const uint8_t> lines);
    void clear();

    // Calls f(bytes, plain) for the bytes of count lines from index first, in pieces that lie in
    // one chunk each.
    template <class F> void for_each_piece(uint64_t first, uint64_t count, F f) const;

    const std::vector<Chunk>& chunks() const { return m_chunks; }
    // The chunk that holds line index (below line_count) and the index of its first line.
    struct ChunkPlace {
        size_t chunk = 0;
        uint64_t first_line = 0;
    };
    ChunkPlace chunk_of_line(uint64_t index) const;

    // Building a store from a file: chunks appended in order, their lines, sizes and flags
    // counted by the caller (set_form counts the sizes again).
    pc::MemoryBlock allocate(size_t bytes) const;
    void append_chunk(Chunk chunk);

  private:
    // A line's place: its chunk, the chunk's first line and the line's offset in the chunk.
    struct Place {
        size_t chunk = 0;
        uint64_t chunk_first = 0;
        size_t offset = 0;
    };
    // The place of line index, or for index line_count the end of the last chunk.
    Place place_of(uint64_t index) const;
    void count_chunk(Chunk& chunk, bool last) const;
    // Removes the lines from a up to b, which lie in two chunks or more, without memory.
    void remove_range(const Place& a, const Place& b);
    void forget_finger() const { m_finger = Finger{}; }
    // After a change from this place on: the finger on the first line of its chunk.
    void point_finger_at(const Place& place) const;

    pc::ExtendedMemory* m_memory = nullptr;
    LineForm m_form;
    std::vector<Chunk> m_chunks;
    uint64_t m_lines = 0;
    uint64_t m_size = 0;
    uint64_t m_bytes = 0;
    uint64_t m_version = 0;

    // The line found last, and where it ends once that is known.
    struct Finger {
        size_t chunk = 0;
        uint64_t chunk_first = 0;
        uint64_t line = 0;
        size_t offset = 0;
        size_t end = 0; // 0: not known yet
    };
    mutable Finger m_finger;
};

template <class F> void TextStore::for_each_piece(uint64_t first, uint64_t count, F f) const {
    if (count == 0) {
        return;
    }
    const Place start = place_of(first);
    const Place end = place_of(first + count);
    for (size_t c = start.chunk; c <= end.chunk && c < m_chunks.size(); ++c) {
        const size_t from = c == start.chunk ? start.offset : 0;
        const size_t to = c == end.chunk ? end.offset : m_chunks[c].used;
        if (to > from) {
            f(m_chunks[c].bytes().subspan(from, to - from), plain_lines(m_chunks[c].flags, m_form));
        }
    }
}

// Builds chunks out of bytes of whole lines that come in pieces (or are read into its room):
// each chunk is cut at the last line feed once it holds fill bytes, and grows while a line does
// not end in it. The chunks' lines, sizes and flags are not counted here.
class ChunkBuilder {
  public:
    ChunkBuilder(const TextStore& store, size_t fill) : m_store(store), m_fill(fill) {}

    // How many bytes are still to come: a line that outgrows its chunk makes room for all of
    // them at once, instead of doubling its chunk again and again.
    void expect(size_t bytes) { m_expected = bytes; }
    // Free bytes at the end of what is built, at most wanted (for a read to fill); empty when
    // the memory is used up.
    std::span<uint8_t> room(size_t wanted);
    // The first n bytes of the room hold bytes now. False when the memory is used up.
    bool added(size_t n);
    bool append(std::span<const uint8_t> bytes);
    // The bytes left become the last chunk. False when the memory is used up.
    bool finish();
    // The chunks made so far (all of them after finish).
    std::vector<TextStore::Chunk>& done() { return m_done; }
    const std::vector<TextStore::Chunk>& done() const { return m_done; }

  private:
    bool cut();
    const TextStore& m_store;
    size_t m_fill;
    pc::MemoryBlock m_block;
    size_t m_used = 0;
    size_t m_line_end = 0; // of the block's last whole line; 0: none ends in it
    size_t m_expected = 0;
    std::vector<TextStore::Chunk> m_done;
};

} // namespace tarn
