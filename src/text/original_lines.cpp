#include "text/original_lines.h"

#include <algorithm>
#include <cstring>

#include "text/line_diff.h"
#include "text/text_segment.h"

namespace tarn {

namespace {

constexpr uint8_t tab = 0x09;

// Enough for a few hundred changes all over a full text; a text rewritten from end to end gives
// up the search for its ambiguous lines and writes each with the first bytes its kind had.
constexpr size_t diff_budget = 8'000'000;

// A line number of the text being saved that no loaded line has (its characters are new).
constexpr uint32_t new_characters = 0x80000000;

// A hash of a line's characters, eight bytes at a time.
uint64_t hash_of(std::span<const uint8_t> characters) {
    constexpr uint64_t multiplier = 0x9E3779B97F4A7C15u;
    const uint8_t* bytes = characters.data();
    size_t left = characters.size();
    uint64_t hash = left * multiplier;
    while (left > 0) {
        uint64_t word = 0;
        const size_t taken = std::min<size_t>(left, sizeof word);
        std::memcpy(&word, bytes, taken);
        hash = (hash ^ word) * multiplier;
        hash ^= hash >> 29;
        bytes += taken;
        left -= taken;
    }
    return hash;
}

std::span<const uint8_t> characters_of(std::span<const uint8_t> bytes, const LineSpan& line) {
    return bytes.subspan(line.start, line.content_end - line.start);
}

bool same_bytes(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

size_t slot_count_for(size_t lines) {
    size_t slots = 16;
    while (slots < 2 * lines) {
        slots *= 2;
    }
    return slots;
}

} // namespace

std::vector<LineSpan> split_lines(std::span<const uint8_t> bytes) {
    std::vector<LineSpan> lines;
    lines.reserve(bytes.size() / 16 + 1);
    const uint8_t* const data = bytes.data();
    const size_t size = bytes.size();
    size_t start = 0;
    while (start < size) {
        const auto* found =
            static_cast<const uint8_t*>(std::memchr(data + start, line_feed, size - start));
        LineSpan line;
        line.start = static_cast<uint32_t>(start);
        if (found != nullptr) {
            const size_t at = static_cast<size_t>(found - data);
            line.end = static_cast<uint32_t>(at + 1);
            line.content_end =
                static_cast<uint32_t>(at > start && data[at - 1] == carriage_return ? at - 1 : at);
        } else {
            line.end = static_cast<uint32_t>(size);
            line.content_end = static_cast<uint32_t>(
                data[size - 1] == carriage_return ? size - 1 : size); // a CR ends the last line
        }
        lines.push_back(line);
        start = line.end;
    }
    return lines;
}

uint32_t OriginalLines::kind_of_characters(std::span<const uint8_t> characters,
                                           uint64_t hash) const {
    const size_t mask = slots.size() - 1;
    for (size_t slot = hash & mask; slots[slot] != 0; slot = (slot + 1) & mask) {
        const uint32_t kind = slots[slot] - 1;
        if (kinds[kind].hash == hash &&
            same_bytes(characters, characters_of(text, text_lines[kinds[kind].first_line]))) {
            return kind;
        }
    }
    return no_line;
}

std::shared_ptr<const OriginalLines> keep_original_lines(std::span<const uint8_t> file,
                                                         std::span<const uint8_t> text,
                                                         uint8_t tab_size) {
    auto original = std::make_shared<OriginalLines>();
    original->tab_size = tab_size;
    original->text.assign(text.begin(), text.end());
    original->file.assign(file.begin(), file.end());
    original->text_lines = split_lines(original->text);
    original->file_lines = split_lines(original->file);
    const size_t count = original->text_lines.size();
    if (original->file_lines.size() != count) {
        return nullptr;
    }
    original->slots.assign(slot_count_for(count), 0);
    original->kind_of.resize(count);
    original->next_of_kind.assign(count, OriginalLines::no_line);
    std::vector<uint32_t> last_of_kind;
    const size_t mask = original->slots.size() - 1;
    for (uint32_t i = 0; i < count; ++i) {
        const LineSpan& in_file = original->file_lines[i];
        original->indents_with_tabs |=
            in_file.start < in_file.content_end && original->file[in_file.start] == tab;
        const std::span<const uint8_t> characters =
            characters_of(original->text, original->text_lines[i]);
        const uint64_t hash = hash_of(characters);
        uint32_t kind = original->kind_of_characters(characters, hash);
        if (kind == OriginalLines::no_line) {
            kind = static_cast<uint32_t>(original->kinds.size());
            original->kinds.push_back(OriginalLines::Kind{hash, i, false});
            last_of_kind.push_back(i);
            size_t slot = hash & mask;
            while (original->slots[slot] != 0) {
                slot = (slot + 1) & mask;
            }
            original->slots[slot] = kind + 1;
        } else {
            OriginalLines::Kind& same = original->kinds[kind];
            if (!same_bytes(characters_of(original->file, in_file),
                            characters_of(original->file, original->file_lines[same.first_line]))) {
                same.ambiguous = true;
                original->any_ambiguous = true;
            }
            original->next_of_kind[last_of_kind[kind]] = i;
            last_of_kind[kind] = i;
        }
        original->kind_of[i] = kind;
    }
    return original;
}

namespace {

// The saved lines from head on whose kinds (kinds[j] for line head + j) are ambiguous: the diff
// tells which loaded line each one is; a line it leaves unmatched takes the first loaded line of
// its kind that no other took, so a moved block keeps its lines in order.
void match_ambiguous_lines(const OriginalLines& original, size_t head, size_t tail,
                           std::span<const uint32_t> kinds, std::vector<uint32_t>& match) {
    constexpr uint32_t no_line = OriginalLines::no_line;
    const size_t loaded = original.text_lines.size();
    const size_t middle = kinds.size();
    std::vector<bool> taken(loaded, false);
    std::fill(taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(head), true);
    std::fill(taken.end() - static_cast<std::ptrdiff_t>(tail), taken.end(), true);
    if (loaded > head + tail) {
        const std::span<const uint32_t> loaded_kinds =
            std::span<const uint32_t>(original.kind_of).subspan(head, loaded - head - tail);
        std::vector<uint32_t> saved_kinds(kinds.begin(), kinds.end());
        for (size_t j = 0; j < middle; ++j) {
            if (saved_kinds[j] == no_line) {
                saved_kinds[j] = new_characters + static_cast<uint32_t>(j);
            }
        }
        const std::vector<int32_t> found = diff_lines(loaded_kinds, saved_kinds, diff_budget);
        for (size_t j = 0; j < middle; ++j) {
            if (found[j] != unmatched_line) {
                const auto line = static_cast<uint32_t>(head + static_cast<size_t>(found[j]));
                match[head + j] = line;
                taken[line] = true;
            }
        }
    }
    constexpr uint32_t not_looked_for = no_line - 1;
    std::vector<uint32_t> next_free(original.kinds.size(), not_looked_for);
    for (size_t j = 0; j < middle; ++j) {
        const uint32_t kind = kinds[j];
        if (kind == no_line || match[head + j] != no_line) {
            continue;
        }
        uint32_t& line = next_free[kind];
        if (line == not_looked_for) {
            line = original.kinds[kind].first_line;
        }
        while (line != no_line && taken[line]) {
            line = original.next_of_kind[line];
        }
        // Once every line of the kind is taken, its first one serves.
        match[head + j] = line == no_line ? original.kinds[kind].first_line : line;
        if (line != no_line) {
            taken[line] = true;
        }
    }
}

} // namespace

std::vector<uint32_t> match_original_lines(const OriginalLines& original,
                                           std::span<const uint8_t> text,
                                           std::span<const LineSpan> lines) {
    constexpr uint32_t no_line = OriginalLines::no_line;
    const size_t saved = lines.size();
    const size_t loaded = original.text_lines.size();
    std::vector<uint32_t> match(saved, no_line);
    const auto same_line = [&](size_t s, size_t l) {
        return same_bytes(characters_of(text, lines[s]),
                          characters_of(original.text, original.text_lines[l]));
    };
    // The lines before the first change and after the last are the loaded ones, in place.
    size_t head = 0;
    while (head < saved && head < loaded && same_line(head, head)) {
        match[head] = static_cast<uint32_t>(head);
        ++head;
    }
    size_t tail = 0;
    while (tail < saved - head && tail < loaded - head &&
           same_line(saved - 1 - tail, loaded - 1 - tail)) {
        match[saved - 1 - tail] = static_cast<uint32_t>(loaded - 1 - tail);
        ++tail;
    }
    // Between them, each line is first taken for the loaded line that follows the one before
    // (a line changed in place breaks no more); any other is looked up by its characters. A line
    // of a kind whose lines all have the same bytes is that line.
    std::vector<uint32_t> kinds(saved - head - tail);
    bool ambiguous = false;
    size_t next = head; // the loaded line that the next saved line is likely to be
    for (size_t j = 0; j < kinds.size(); ++j) {
        uint32_t line = no_line;
        if (next < loaded && same_line(head + j, next)) {
            line = static_cast<uint32_t>(next);
            kinds[j] = original.kind_of[line];
        } else {
            const std::span<const uint8_t> characters = characters_of(text, lines[head + j]);
            kinds[j] = original.kind_of_characters(characters, hash_of(characters));
        }
        ++next;
        if (kinds[j] == no_line) {
            continue;
        }
        const OriginalLines::Kind& kind = original.kinds[kinds[j]];
        if (line == no_line && original.next_of_kind[kind.first_line] == no_line) {
            next = kind.first_line + size_t{1}; // the only line of its kind: in step again
        }
        ambiguous |= kind.ambiguous;
        if (!kind.ambiguous) {
            match[head + j] = line != no_line ? line : kind.first_line;
        }
    }
    if (ambiguous) {
        match_ambiguous_lines(original, head, tail, kinds, match);
    }
    return match;
}

} // namespace tarn
