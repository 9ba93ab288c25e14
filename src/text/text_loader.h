// Reading a text file into a window's text: the file's bytes go straight into the chunks of a
// store as they are read, a piece at a time, never the whole file in a buffer of its own, and one
// scan of each chunk finds out what the text is (its line ends, its tabs, whether it is UTF-8 of
// code page 437 glyphs) and counts its lines. A byte-order mark is kept out of a UTF-8 text; the
// first 1Ah ends the text, and it and what follows are the file's tail.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/file_layer.h"
#include "text/file_characters.h"
#include "text/text_file_form.h"
#include "text/text_store.h"

namespace tarn {

class TextLoader final : public ReadSink {
  public:
    // The chunks' memory comes from where the store's comes from.
    explicit TextLoader(const TextStore& store)
        : m_store(store), m_builder(store, TextStore::chunk_bytes) {}

    bool start(uint32_t size) override;
    std::span<uint8_t> room(uint32_t wanted) override;
    bool received(uint32_t n) override;
    // Reads bytes held in memory as received from a file.
    bool read(std::span<const uint8_t> file);
    // After the last piece. False when the memory is used up.
    bool finish();

    // What the text is, once finished.
    const FileScan& scan() const { return m_scan; }
    // The form of its lines, tabs not expanded.
    LineForm line_form() const;
    TextFileForm file_form() const { return {m_byte_order_mark && m_utf8, m_tail}; }
    // What the text counts in size with its lines in this form.
    uint64_t size(const LineForm& form) const;
    // Makes the text the store's, its lines in the form; the loader is empty afterwards.
    void move_into(TextStore& store, const LineForm& form);

  private:
    bool take_text(std::span<const uint8_t> piece, bool in_room);
    void scan_chunks();

    const TextStore& m_store;
    ChunkBuilder m_builder;
    std::vector<size_t> m_characters; // of each chunk made, when the text is UTF-8
    size_t m_scanned = 0;             // chunks made and scanned
    FileScan m_scan;
    std::array<uint8_t, 3> m_start{}; // the first bytes, which may be a byte-order mark
    size_t m_left = 0;                // of the file, still to come
    bool m_started = false;
    bool m_byte_order_mark = false;
    bool m_utf8 = false;
    bool m_in_tail = false;
    std::vector<uint8_t> m_tail;
};

} // namespace tarn
