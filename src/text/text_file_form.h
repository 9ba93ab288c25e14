// The forms a text file has on the host. A text keeps its lines as its file holds them (the line
// form of its store: line ends, characters, tabs); beside them a file may hold a byte-order mark
// before its lines, which the text does not show, and the DOS end mark 1Ah with whatever follows
// it, which the text does not hold either: both are written back as they were. A text that never
// came from a file is a Unix UTF-8 text without end mark, because the host's compilers and tools
// reject a stray 1Ah. Nothing here touches a file or the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/file_layer.h"
#include "text/line_codec.h"
#include "text/text_store.h"

namespace tarn {

inline constexpr std::array<uint8_t, 3> byte_order_mark_bytes = {0xEF, 0xBB, 0xBF};

struct TextFileForm {
    bool byte_order_mark = false; // the file starts with one, which the text does not show
    std::vector<uint8_t> tail;    // the file's bytes from its first 1Ah on: a DOS end mark
};

// The form of a text that was never loaded from a file, and the form of its lines.
inline const TextFileForm new_text_form{};
inline constexpr LineForm new_text_lines{};

// The most bytes a file may have whose text can fit below the text limit of a 64 KB segment
// (three bytes of UTF-8 for each character, and a byte-order mark).
size_t largest_text_file(uint16_t text_limit);

// A line of the text as it stands in place of the one the store holds: the cursor line edited in
// the line buffer, its bytes with their line end. Its index may be the line count: the line is
// then written after the text's last line (which gets a line end first when it has none).
struct ReplacedLine {
    uint64_t index = 0;
    std::span<const uint8_t> bytes;
};

// The pieces of the file that holds a text: its byte-order mark, its lines (one of them replaced),
// and of what followed the end mark as much as tail_room allows.
class TextFilePieces final : public WriteSource {
  public:
    TextFilePieces(const TextStore& text, const TextFileForm& form, size_t tail_room,
                   std::optional<ReplacedLine> replaced = std::nullopt);
    std::span<const uint8_t> next_piece() override;
    // All the pieces at once (some may be empty).
    std::span<const std::span<const uint8_t>> pieces() const { return m_pieces; }

  private:
    std::vector<std::span<const uint8_t>> m_pieces;
    size_t m_next = 0;
    std::vector<uint8_t> m_line_end; // the line end a last line gets before a line written after
};

} // namespace tarn
