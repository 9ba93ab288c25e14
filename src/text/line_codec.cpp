#include "text/line_codec.h"

#include <algorithm>
#include <cstring>

namespace tarn {

namespace {

// Calls put(character, columns, source) for each character of the bytes, in order: columns is
// the number of columns it fills (more than one for an expanded tab), source the offset of the
// bytes it came from (the second column of a wide character has its character's). put returns
// false to stop.
template <class Put>
void for_each_character(std::span<const uint8_t> bytes, const LineForm& form, Put put) {
    const bool utf8 = form.characters != FileCharacters::Cp437;
    const size_t tab = form.tab_columns;
    const uint8_t* const data = bytes.data();
    const size_t size = bytes.size();
    size_t column = 0;
    for (size_t at = 0; at < size;) {
        const size_t source = at;
        Character character = data[at];
        size_t columns = 1;
        if (character == tab_byte && tab > 0) {
            character = ' ';
            columns = tab - column % tab;
            ++at;
        } else if (character >= 0x80 && utf8) {
            const DecodedCharacter decoded = decode_character(data + at, size - at);
            if (decoded.length > 0) {
                character = decoded.character;
                at += decoded.length;
            } else {
                ++at; // no UTF-8: the byte stands for itself
            }
        } else {
            ++at;
        }
        if (!put(character, columns, source)) {
            return;
        }
        column += columns;
        if (character > 0xFF && wide_character(character)) {
            if (!put(wide_filler, 1, source)) {
                return; // its second column
            }
            ++column;
        }
    }
}

} // namespace

size_t line_feeds_in(std::span<const uint8_t> bytes) {
    size_t count = 0;
    const uint8_t* at = bytes.data();
    const uint8_t* const end = at + bytes.size();
    while (at < end) {
        const auto* found = static_cast<const uint8_t*>(std::memchr(at, line_feed, end - at));
        if (found == nullptr) {
            break;
        }
        ++count;
        at = found + 1;
    }
    return count;
}

uint8_t line_flags_of(std::span<const uint8_t> bytes) {
    uint8_t flags = 0;
    const uint8_t* const data = bytes.data();
    const size_t size = bytes.size();
    size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        if (!plain_word(data + at)) {
            for (size_t i = at; i < at + 8; ++i) {
                flags |= data[i] == tab_byte ? line_flag::tab : 0;
                flags |= data[i] >= 0x80 ? line_flag::high : 0;
            }
        }
    }
    for (; at < size; ++at) {
        flags |= data[at] == tab_byte ? line_flag::tab : 0;
        flags |= data[at] >= 0x80 ? line_flag::high : 0;
    }
    return flags;
}

LineEnd line_end_of(std::span<const uint8_t> line, const LineForm& form) {
    const size_t n = line.size();
    if (n == 0) {
        return {};
    }
    if (line[n - 1] == line_feed) {
        if (n >= 2 && line[n - 2] == carriage_return && form.line_ends == LineEnds::CrLf) {
            return {2, 2};
        }
        // A LF alone: in a Unix text it stands for CR LF.
        return {1, static_cast<uint8_t>(form.line_ends == LineEnds::Lf ? 2 : 1)};
    }
    if (line[n - 1] == carriage_return) {
        return {1, 1}; // the CR that ends the last line of a file
    }
    return {};
}

std::span<const uint8_t> characters_of(std::span<const uint8_t> line, const LineForm& form) {
    return line.first(line.size() - line_end_of(line, form).bytes);
}

size_t character_count(std::span<const uint8_t> characters, const LineForm& form, bool plain) {
    if (plain) {
        return characters.size();
    }
    size_t count = 0;
    for_each_character(characters, form, [&](Character, size_t columns, size_t) {
        count += columns;
        return true;
    });
    return count;
}

uint64_t lines_size(std::span<const uint8_t> lines, const LineForm& form, bool plain) {
    if (plain) {
        return lines.size() + (form.line_ends == LineEnds::Lf ? line_feeds_in(lines) : 0);
    }
    uint64_t size = 0;
    for_each_line(lines, [&](std::span<const uint8_t> line) {
        const LineEnd end = line_end_of(line, form);
        size += character_count(line.first(line.size() - end.bytes), form, false) + end.size;
    });
    return size;
}

size_t read_characters(std::span<const uint8_t> characters, const LineForm& form, bool plain,
                       size_t first, std::span<Character> out) {
    if (plain) {
        if (first >= characters.size()) {
            return 0;
        }
        const size_t count = std::min(out.size(), characters.size() - first);
        std::copy_n(characters.data() + first, count, out.data());
        return count;
    }
    const size_t last = first + out.size(); // one past the last column wanted
    size_t column = 0;
    size_t filled = 0;
    for_each_character(characters, form, [&](Character character, size_t columns, size_t) {
        const size_t from = std::max(column, first);
        const size_t to = std::min(column + columns, last);
        for (size_t c = from; c < to; ++c) {
            out[filled++] = character;
        }
        column += columns;
        return column < last;
    });
    return filled;
}

void decode_characters(std::span<const uint8_t> characters, const LineForm& form, bool plain,
                       std::vector<Character>& out) {
    if (plain) {
        out.insert(out.end(), characters.begin(), characters.end());
        return;
    }
    for_each_character(characters, form, [&](Character character, size_t columns, size_t) {
        out.insert(out.end(), columns, character);
        return true;
    });
}

void convert_lines(std::span<const uint8_t> lines, const LineForm& from, const LineForm& to,
                   bool end_marks_as_blanks, std::vector<uint8_t>& out) {
    std::vector<Character> characters;
    for_each_line(lines, [&](std::span<const uint8_t> line) {
        const LineEnd end = line_end_of(line, from);
        const std::span<const uint8_t> bytes = line.first(line.size() - end.bytes);
        characters.clear();
        decode_characters(bytes, from, plain_lines(line_flags_of(bytes), from), characters);
        if (end_marks_as_blanks) {
            std::replace(characters.begin(), characters.end(), Character{end_of_text},
                         Character{' '});
        }
        encode_line(characters, to, false, out);
        if (end.size == 2) {
            append_line_end(to, out);
        } else if (end.size == 1) {
            out.push_back(line.back()); // a LF or a CR alone
        }
    });
}

void append_line_end(const LineForm& form, std::vector<uint8_t>& out) {
    if (form.line_ends == LineEnds::CrLf) {
        out.push_back(carriage_return);
    }
    out.push_back(line_feed);
}

void encode_changed_line(std::span<const uint8_t> old_bytes, std::span<const Character> characters,
                         const LineForm& form, std::vector<uint8_t>& out) {
    // The old line's characters, and for each the offset of the bytes it came from.
    std::vector<Character> old;
    std::vector<size_t> sources;
    for_each_character(old_bytes, form, [&](Character character, size_t columns, size_t source) {
        old.insert(old.end(), columns, character);
        sources.insert(sources.end(), columns, source);
        return true;
    });
    sources.push_back(old_bytes.size());
    // The same characters at the start and at the end, each cut back to whole characters of the
    // old line (a tab's blanks, a wide character's two columns).
    const size_t most = std::min(old.size(), characters.size());
    size_t prefix = 0;
    while (prefix < most && old[prefix] == characters[prefix]) {
        ++prefix;
    }
    while (prefix > 0 && sources[prefix] == sources[prefix - 1]) {
        --prefix;
    }
    size_t suffix = 0;
    while (suffix < most - prefix &&
           old[old.size() - 1 - suffix] == characters[characters.size() - 1 - suffix]) {
        ++suffix;
    }
    size_t old_rest = old.size() - suffix; // where the suffix begins in the old line
    while (old_rest < old.size() && old_rest > 0 && sources[old_rest] == sources[old_rest - 1]) {
        ++old_rest;
    }
    suffix = old.size() - old_rest;
    out.insert(out.end(), old_bytes.begin(),
               old_bytes.begin() + static_cast<ptrdiff_t>(sources[prefix]));
    LineForm middle_form = form;
    middle_form.indents_with_tabs = form.indents_with_tabs && prefix == 0;
    encode_line(characters.subspan(prefix, characters.size() - prefix - suffix), middle_form, false,
                out);
    // The rest keeps its bytes; a tab in it stays a tab where it still ends at the same tab stop
    // in its new column, and is its blanks where the edit moved it off.
    const size_t shift = characters.size() - old.size(); // modulo the width of size_t
    for (size_t c = old_rest; c < old.size();) {
        size_t end = c + 1;
        while (end < old.size() && sources[end] == sources[c]) {
            ++end;
        }
        const size_t from = sources[c];
        const size_t to = sources[end];
        const bool tab = old_bytes[from] == tab_byte && form.tab_columns > 0;
        if (tab && (end + shift) % form.tab_columns != 0) {
            out.insert(out.end(), end - c, ' ');
        } else {
            out.insert(out.end(), old_bytes.begin() + static_cast<ptrdiff_t>(from),
                       old_bytes.begin() + static_cast<ptrdiff_t>(to));
        }
        c = end;
    }
}

void encode_line(std::span<const Character> characters, const LineForm& form, bool line_end,
                 std::vector<uint8_t>& out) {
    size_t from = 0;
    if (form.indents_with_tabs && form.tab_columns > 0) {
        while (from < characters.size() && characters[from] == ' ') {
            ++from;
        }
        out.insert(out.end(), from / form.tab_columns, tab_byte);
        out.insert(out.end(), from % form.tab_columns, ' ');
    }
    const std::array<EncodedCharacter, 256>& encoding = character_encoding(form.characters);
    for (size_t i = from; i < characters.size(); ++i) {
        Character character = characters[i];
        if (character == wide_filler) {
            // The second column of a wide character is none of the file's; without the
            // character before it, it is the blank it shows.
            if (i > 0 && wide_character(characters[i - 1])) {
                continue;
            }
            character = ' ';
        }
        const EncodedCharacter encoded = cp437_character(character)
                                             ? encoding[character]
                                             : encoded_character(character, form.characters);
        out.insert(out.end(), encoded.bytes.begin(), encoded.bytes.begin() + encoded.length);
    }
    if (line_end) {
        append_line_end(form, out);
    }
}

} // namespace tarn
