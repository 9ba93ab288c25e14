// The lines of a file that held tabs, as they were when it was loaded: each line's text with its
// tabs expanded beside its bytes in the file. They are host memory that belongs to the text's
// file form (no DOS memory), so that a save can write every line the user did not change with
// its own bytes, tabs included. Which lines those are a line diff between the loaded lines and
// the lines being saved finds, so moved blocks, Change, deleted and inserted lines all keep them.
// Pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tarn {

// A line of a text or of a file: its characters end at content_end (before its CR LF, its LF, or
// a CR that ends the last line), the line at end (after its LF, or at the end of the bytes).
struct LineSpan {
    uint32_t start = 0;
    uint32_t content_end = 0;
    uint32_t end = 0;
};

// The lines of the bytes; nothing behind the last line feed is a line of its own.
std::vector<LineSpan> split_lines(std::span<const uint8_t> bytes);

struct OriginalLines {
    uint8_t tab_size = 0;           // the tab size the file was loaded with
    bool indents_with_tabs = false; // a line of the file begins with a tab
    std::vector<uint8_t> text;      // the text as loaded, tabs expanded
    std::vector<uint8_t> file;      // the file's bytes of that text
    std::vector<LineSpan> text_lines;
    std::vector<LineSpan> file_lines; // the same lines in the file, one for one

    // Lines of equal characters form a kind; a kind is ambiguous when its lines differ in the
    // file (a tab in one, blanks in another). kind_of[i] is line i's kind.
    struct Kind {
        uint64_t hash = 0;
        uint32_t first_line = 0;
        bool ambiguous = false;
    };
    std::vector<Kind> kinds;
    std::vector<uint32_t> kind_of;
    std::vector<uint32_t> next_of_kind; // the following line of the same kind, or no_line
    std::vector<uint32_t> slots;        // hash index of the kinds: kind + 1, 0 for a free slot
    bool any_ambiguous = false;

    static constexpr uint32_t no_line = UINT32_MAX;

    // The kind of a line of these characters, or no_line.
    uint32_t kind_of_characters(std::span<const uint8_t> characters, uint64_t hash) const;
};

// The loaded lines of a text whose tabs were expanded: file holds the file's bytes of the text
// (without a byte-order mark or what follows an end mark), text the text as it stands after the
// expansion. Nothing when the two do not have the same lines.
std::shared_ptr<const OriginalLines>
keep_original_lines(std::span<const uint8_t> file, std::span<const uint8_t> text, uint8_t tab_size);

// For each line of the text being saved, the loaded line whose bytes in the file it is written
// with (its characters are the same), or OriginalLines::no_line for a line the user changed or
// added.
std::vector<uint32_t> match_original_lines(const OriginalLines& original,
                                           std::span<const uint8_t> text,
                                           std::span<const LineSpan> lines);

} // namespace tarn
