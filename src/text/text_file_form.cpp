#include "text/text_file_form.h"

#include <algorithm>

namespace tarn {

namespace {

// The most bytes one character of the text becomes in the file.
constexpr size_t widest_character = 4;

} // namespace

size_t largest_text_file(uint16_t text_limit) {
    return widest_character * text_limit + byte_order_mark_bytes.size();
}

TextFilePieces::TextFilePieces(const TextStore& text, const TextFileForm& form, size_t tail_room,
                               std::optional<ReplacedLine> replaced) {
    if (form.byte_order_mark) {
        m_pieces.push_back(byte_order_mark_bytes);
    }
    const std::vector<TextStore::Chunk>& chunks = text.chunks();
    // The chunk that holds the replaced line, and the line's bytes in it.
    size_t replaced_chunk = chunks.size();
    std::span<const uint8_t> replaced_bytes;
    if (replaced && replaced->index < text.line_count()) {
        replaced_chunk = text.chunk_of_line(replaced->index).chunk;
        replaced_bytes = text.line(replaced->index).bytes;
    }
    for (size_t c = 0; c < chunks.size(); ++c) {
        const std::span<const uint8_t> bytes = chunks[c].bytes();
        if (c != replaced_chunk) {
            m_pieces.push_back(bytes);
            continue;
        }
        const auto before = static_cast<size_t>(replaced_bytes.data() - bytes.data());
        m_pieces.push_back(bytes.first(before));
        m_pieces.push_back(replaced->bytes);
        m_pieces.push_back(bytes.subspan(before + replaced_bytes.size()));
    }
    if (replaced && replaced->index >= text.line_count()) {
        if (text.ends_without_line_end()) {
            // A last line that a lone CR ends needs only its LF.
            const std::span<const uint8_t> last = text.line(text.line_count() - 1).bytes;
            if (last.back() == carriage_return) {
                m_line_end.push_back(line_feed);
            } else {
                append_line_end(text.form(), m_line_end);
            }
            m_pieces.push_back(m_line_end);
        }
        m_pieces.push_back(replaced->bytes);
    }
    m_pieces.push_back(
        std::span<const uint8_t>(form.tail).first(std::min(form.tail.size(), tail_room)));
}

std::span<const uint8_t> TextFilePieces::next_piece() {
    // Empty pieces are passed over: an empty one ends the file.
    while (m_next < m_pieces.size()) {
        const std::span<const uint8_t> piece = m_pieces[m_next++];
        if (!piece.empty()) {
            return piece;
        }
    }
    return {};
}

} // namespace tarn
