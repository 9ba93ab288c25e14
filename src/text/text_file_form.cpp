#include "text/text_file_form.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/text_segment.h"

namespace tarn {

namespace {

constexpr uint8_t tab = 0x09;
constexpr size_t largest_text_bytes = 0xFFFF;
constexpr std::array<uint8_t, 3> byte_order_mark_bytes = {0xEF, 0xBB, 0xBF};
// The most bytes one character of the text becomes in the file.
constexpr size_t widest_character = 3;

bool starts_with_byte_order_mark(std::span<const uint8_t> bytes) {
    return bytes.size() >= byte_order_mark_bytes.size() &&
           std::equal(byte_order_mark_bytes.begin(), byte_order_mark_bytes.end(), bytes.begin());
}

bool holds(std::span<const uint8_t> bytes, uint8_t byte) {
    return !bytes.empty() && std::memchr(bytes.data(), byte, bytes.size()) != nullptr;
}

// The bytes of the file that hold the text: behind a byte-order mark, before the end mark.
std::span<const uint8_t> text_part_of(std::span<const uint8_t> file, const TextFileForm& form) {
    const size_t start = form.byte_order_mark ? byte_order_mark_bytes.size() : 0;
    return file.subspan(start, file.size() - start - form.tail.size());
}

// Writes the bytes of a file into a buffer sized at first for a text of few characters beyond
// ASCII; it grows as the writes need, each with a whole character to spare.
class FileWriter {
  public:
    FileWriter(size_t text_bytes, const TextFileForm& form)
        : m_file(FileBytes::of_size(text_bytes + text_bytes / 4 + byte_order_mark_bytes.size() +
                                    form.tail.size() + widest_character)),
          m_encoding(character_encoding(form.characters)),
          m_unix(form.line_ends == LineEnds::Lf) {}

    void put(std::span<const uint8_t> bytes) {
        make_room(bytes.size());
        std::copy(bytes.begin(), bytes.end(), m_file.data.get() + m_size);
        m_size += bytes.size();
    }
    void put(uint8_t byte, size_t count) {
        make_room(count);
        std::fill_n(m_file.data.get() + m_size, count, byte);
        m_size += count;
    }
    // Text bytes in the file's form: characters as the form writes them, CR LF as LF in a Unix
    // text.
    void put_text(std::span<const uint8_t> text) {
        constexpr size_t piece = 4096;
        for (size_t from = 0; from < text.size(); from += piece) {
            put_piece(text, from, std::min(text.size(), from + piece));
        }
    }
    FileBytes take() {
        m_file.size = m_size;
        return std::move(m_file);
    }

  private:
    void make_room(size_t bytes) {
        if (m_size + bytes > m_file.size) {
            FileBytes larger = FileBytes::of_size(std::max(m_size + bytes, 2 * m_file.size));
            std::copy_n(m_file.data.get(), m_size, larger.data.get());
            m_file = std::move(larger);
        }
    }
    // The bytes from up to end of the text (a CR LF across the end of a piece is seen whole).
    void put_piece(std::span<const uint8_t> text, size_t from, size_t end) {
        make_room(widest_character * (end - from + 1));
        uint8_t* const start = m_file.data.get();
        uint8_t* out = start + m_size;
        const size_t size = text.size();
        for (size_t at = from; at < end; ++at) {
            const uint8_t byte = text[at];
            if (byte == carriage_return && m_unix && at + 1 < size && text[at + 1] == line_feed) {
                continue; // the LF that follows is written alone
            }
            const EncodedCharacter& encoded = m_encoding[byte];
            std::memcpy(out, encoded.bytes.data(), widest_character);
            out += encoded.length;
        }
        m_size = static_cast<size_t>(out - start);
    }

    FileBytes m_file;
    size_t m_size = 0;
    const std::array<EncodedCharacter, 256>& m_encoding;
    bool m_unix;
};

// The lines of a text loaded from a file that held tabs: the loaded ones with their own bytes
// (a run of them that stood together in the file in one piece), the others converted.
void put_lines(FileWriter& writer, std::span<const uint8_t> text, const OriginalLines& original) {
    const std::vector<LineSpan> lines = split_lines(text);
    const std::vector<uint32_t> match = match_original_lines(original, text, lines);
    const std::span<const uint8_t> file = original.file;
    uint32_t run_start = 0;
    uint32_t run_end = 0;
    const auto end_run = [&] {
        writer.put(file.subspan(run_start, run_end - run_start));
        run_start = run_end = 0;
    };
    for (size_t j = 0; j < lines.size(); ++j) {
        const LineSpan& line = lines[j];
        const std::span<const uint8_t> line_end =
            text.subspan(line.content_end, line.end - line.content_end);
        uint32_t from = line.start;
        if (match[j] != OriginalLines::no_line) {
            const LineSpan& in_file = original.file_lines[match[j]];
            const LineSpan& loaded = original.text_lines[match[j]];
            if (std::equal(line_end.begin(), line_end.end(),
                           original.text.begin() + loaded.content_end,
                           original.text.begin() + loaded.end)) {
                // The whole line as it was, its line end too.
                if (in_file.start != run_end) {
                    end_run();
                    run_start = in_file.start;
                }
                run_end = in_file.end;
                continue;
            }
            end_run();
            writer.put(file.subspan(in_file.start, in_file.content_end - in_file.start));
            from = line.content_end;
        } else {
            end_run();
            if (original.indents_with_tabs) {
                while (from < line.content_end && text[from] == ' ') {
                    ++from;
                }
                const uint32_t blanks = from - line.start;
                writer.put(tab, blanks / original.tab_size);
                writer.put(' ', blanks % original.tab_size);
            }
        }
        writer.put_text(text.subspan(from, line.end - from));
    }
    end_run();
}

} // namespace

size_t largest_text_file(uint16_t text_limit) {
    return widest_character * text_limit + byte_order_mark_bytes.size();
}

LoadedText text_from_file(std::span<const uint8_t> file, std::span<uint8_t> segment,
                          uint16_t text_limit) {
    const size_t mark_bytes = starts_with_byte_order_mark(file) ? byte_order_mark_bytes.size() : 0;
    const FileScan scan = scan_file(file.subspan(mark_bytes));
    const size_t text_end = mark_bytes + scan.text_bytes;
    const std::span<const uint8_t> tail = file.subspan(text_end);
    // ASCII alone is UTF-8 too, but not in a file that a DOS program ended with 1Ah; a file that
    // holds both a control code and a symbol that would stand for it is no UTF-8 text either.
    const bool utf8 = scan.utf8 && !(scan.raw_symbols && scan.symbol_glyphs) &&
                      (scan.multi_byte || mark_bytes > 0 || tail.empty());
    // Without UTF-8 a byte-order mark is three characters of the text.
    const std::span<const uint8_t> body =
        utf8 ? file.subspan(mark_bytes, scan.text_bytes) : file.first(text_end);
    LoadedText loaded;
    loaded.form.characters = !utf8              ? FileCharacters::Cp437
                             : scan.raw_symbols ? FileCharacters::Utf8
                                                : FileCharacters::Utf8Symbols;
    const bool unix = !scan.carriage_returns;
    loaded.form.line_ends = unix ? LineEnds::Lf : LineEnds::CrLf;
    const size_t length = (utf8 ? scan.characters : body.size()) + (unix ? scan.line_feeds : 0);
    const size_t room = segment.empty() ? 0 : std::min<size_t>(text_limit, segment.size() - 1);
    if (length + tail.size() > room) {
        return loaded;
    }
    if (utf8 || unix) {
        write_text(body, utf8, unix, segment.data());
    } else {
        std::copy(body.begin(), body.end(), segment.begin());
    }
    loaded.fits = true;
    loaded.length_bytes = static_cast<uint16_t>(length);
    loaded.form.byte_order_mark = utf8 && mark_bytes > 0;
    loaded.form.tail.assign(tail.begin(), tail.end());
    return loaded;
}

void keep_lines_with_tabs(TextFileForm& form, std::span<const uint8_t> file,
                          std::span<const uint8_t> text, uint8_t tab_size) {
    const std::span<const uint8_t> body = text_part_of(file, form);
    if (!holds(body, tab) || holds(text, tab)) {
        return; // no tabs, or the expansion gave up and the text keeps them
    }
    form.original_lines = keep_original_lines(body, text, tab_size);
}

FileBytes file_from_text(std::span<const uint8_t> text, const TextFileForm& form) {
    FileWriter writer(text.size(), form);
    if (form.byte_order_mark) {
        writer.put(byte_order_mark_bytes);
    }
    if (form.original_lines) {
        put_lines(writer, text, *form.original_lines);
    } else {
        writer.put_text(text);
    }
    // A text of 64 KB leaves no room for them: the file must load again.
    const size_t room = largest_text_bytes - std::min(text.size(), largest_text_bytes);
    writer.put(std::span<const uint8_t>(form.tail).first(std::min(form.tail.size(), room)));
    return writer.take();
}

} // namespace tarn
