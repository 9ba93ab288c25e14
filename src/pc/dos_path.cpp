/*
 * Turns a DOS name into a host path in two stages: the text is split into components counted from
 * the root, then those are matched against the host's directories from the root down. Components
 * taken from the current directory are already host names, while typed ones are code page 437, so
 * each carries a flag that decides how it is looked up. Resolving for open and for create share
 * that walk and part ways only over the last component. The character conversions work one
 * character at a time in both directions. No state is kept between calls; the current directory
 * and the aliases come from the caller.
 */
#include "pc/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "pc/cp437.h"
#include "pc/dos_errors.h"
#include "pc/name_aliases.h"

namespace pc {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// A component of a name being resolved: a DOS name as written, or a host name already (one of the
// current directory's).
struct Component {
    // UTF-8 when host is set, code page 437 bytes otherwise; host_form may be applied only in the
    // second case.
    std::string name;
    bool host = false;
};

// The components of a host path or a DOS path (after its drive), empty ones dropped.
void append_components(std::string_view path, bool host, std::vector<Component>& components) {
    size_t start = 0;
    // The bound includes path.size(), where substr still gives an empty piece that is dropped. For
    // "a\b" start goes 0, 2, 4, and 4 ends the loop.
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !is_separator(path[end])) {
            ++end;
        }
        const std::string_view component = path.substr(start, end - start);
        if (component == "..") {
            // ".." is worked out on the text alone, without looking at the disk, and at the root
            // it has no effect: "..\..\X" from /a gives just X.
            if (!components.empty()) {
                components.pop_back();
            }
        } else if (!component.empty() && component != ".") {
            components.push_back(Component{std::string(component), host});
        }
        start = end + 1;
    }
}

struct SplitName {
    uint16_t error = 0;
    std::vector<Component> components; // from the root, "." and ".." worked out
    bool names_directory = false;      // the name ended in a separator, ".", ".." or a drive
};

// The length of the UTF-8 sequence that starts with the byte, 0 for a byte that starts none.
size_t utf8_length(uint8_t lead) {
    // The count of leading one bits gives the length. Continuation bytes, 80h to BFh, match none
    // of the tests and give 0.
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

// The code page 437 byte of the UTF-8 character at the start of text, and its length in bytes:
// no byte for a character without a glyph (length 0 for bytes that are no UTF-8).
struct HostCharacter {
    std::optional<uint8_t> byte;
    size_t length = 0;
};

// Needs at least one byte of text. A sequence that is cut short or has a wrong continuation byte
// comes back with length 0, so the caller must step over one byte itself.
HostCharacter host_character(std::string_view text) {
    const uint8_t lead = static_cast<uint8_t>(text[0]);
    const size_t length = utf8_length(lead);
    if (length == 0 || length > text.size()) {
        return {};
    }
    if (length == 1) {
        return {lead, 1};
    }
    // The shift leaves just the lead byte's payload bits: 1Fh, 0Fh or 07h for lengths 2, 3 and 4.
    // For C3 A9, C3h gives 3, and 3 << 6 | 29h is E9h, the letter é.
    char32_t code_point = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = static_cast<uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        code_point = code_point << 6 | (next & 0x3F);
    }
    const std::optional<uint8_t> byte = cp437_from_unicode(code_point);
    // Only a character that host_form would turn back into the same bytes counts. A result below
    // 80h is refused because host_form copies such bytes unchanged; that also refuses overlong
    // forms such as C1 81, which decodes to "A".
    if (!byte || *byte < 0x80 || cp437_utf8(*byte) != text.substr(0, length)) {
        return {std::nullopt, length};
    }
    return {byte, length};
}

// The DOS form of a host name, with the mark for what has none; complete tells whether every
// character had a byte.
std::string dos_characters(std::string_view host_name, bool& complete) {
    std::string name;
    complete = true;
    size_t at = 0;
    while (at < host_name.size()) {
        const HostCharacter character = host_character(host_name.substr(at));
        if (!character.byte) {
            complete = false;
        }
        name += character.byte ? static_cast<char>(*character.byte) : unshown_mark;
        // Length 0 still moves on by one byte, or the loop would never end. Each bad byte thus
        // gets its own mark, while a valid character without a glyph gets a single one.
        at += std::max<size_t>(character.length, 1);
    }
    return name;
}

SplitName split_name(std::string_view dos_name, std::string_view current_directory) {
    SplitName split;
    if (dos_name.size() >= 2 && dos_name[1] == ':') {
        if (fold_case(dos_name[0]) != 'C') {
            split.error = dos_invalid_drive;
            return split;
        }
        dos_name.remove_prefix(2);
    }
    // "C:" and "C:FOO" count from the current directory too, since the drive has been removed by
    // now; only a leading separator starts at the root.
    if (dos_name.empty() || !is_separator(dos_name[0])) {
        append_components(current_directory, true, split.components);
    }
    append_components(dos_name, false, split.components);
    // The last piece is taken from the text, not from the components, because a final ".", ".." or
    // separator leaves no component behind: "A\B\.." leaves A, which is a directory and not a file
    // name.
    size_t last_start = dos_name.size();
    while (last_start > 0 && !is_separator(dos_name[last_start - 1])) {
        --last_start;
    }
    const std::string_view last = dos_name.substr(last_start);
    split.names_directory = last.empty() || last == "." || last == "..";
    return split;
}

bool is_directory(const std::string& path) {
    // stat follows symbolic links, so a link to a directory counts as one.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) {
    struct stat info {};
    // Any failure of stat counts as absent, including a link whose target is gone.
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace

std::string host_form(std::string_view dos_name) {
    std::string name;
    for (const char c : dos_name) {
        const uint8_t byte = static_cast<uint8_t>(c);
        if (byte < 0x80) {
            name += c;
        } else {
            name += cp437_utf8(byte);
        }
    }
    return name;
}

std::optional<std::string> dos_form(std::string_view host_name) {
    // The flag is needed because the mark is itself a code page 437 glyph: a host name that really
    // contains » converts fully, so searching the result for the mark would mislead.
    bool complete = false;
    std::string name = dos_characters(host_name, complete);
    if (!complete) {
        return std::nullopt;
    }
    return name;
}

std::string marked_dos_form(std::string_view host_name) {
    bool complete = false;
    return dos_characters(host_name, complete);
}

std::string cut_name(std::string_view name, size_t cells) {
    if (name.size() <= cells) {
        return std::string(name);
    }
    // One cell is kept for the mark: LONGNAME.TXT in 8 cells becomes LONGNAM and the mark.
    std::string cut(name.substr(0, cells > 0 ? cells - 1 : 0));
    cut += unshown_mark;
    return cut;
}

std::string_view without_final_dots(std::string_view name) {
    if (name == "." || name == "..") {
        return name;
    }
    // A name of dots only, such as "...", becomes empty, so callers have to handle an empty
    // result.
    while (!name.empty() && name.back() == '.') {
        name.remove_suffix(1);
    }
    return name;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // Only ASCII letters fold, so the bytes of a longer UTF-8 character must match exactly: é
        // and É stay different.
        if (fold_case(a[i]) != fold_case(b[i])) {
            return false;
        }
    }
    return true;
}

std::string join_path(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

std::optional<std::string> find_entry(const std::string& directory, std::string_view name,
                                      bool want_directory) {
    const std::string_view plain = without_final_dots(name);
    // The dotted spelling goes first because a host file may really end in a dot. MAKEFILE. is
    // tried as MAKEFILE. and MAKEFILE before the listing finds Makefile.
    for (const std::string_view candidate : {name, plain}) {
        // An empty candidate would join to the directory itself and seem to exist.
        if (candidate.empty()) {
            continue;
        }
        const std::string exact = join_path(directory, candidate);
        if (want_directory ? is_directory(exact) : exists(exact)) {
            return std::string(candidate);
        }
    }
    DIR* listing = ::opendir(directory.c_str());
    // A directory that cannot be read gives the same answer as one without a match.
    if (listing == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view entry_name = entry->d_name;
        if (!equal_ignoring_case(entry_name, name) && !equal_ignoring_case(entry_name, plain)) {
            continue;
        }
        // Keeping the smallest name makes the choice independent of the order in which readdir
        // lists entries: for foo.txt, FOO.txt wins over Foo.txt.
        if (found && *found <= entry_name) {
            continue;
        }
        if (want_directory && !is_directory(join_path(directory, entry_name))) {
            continue;
        }
        // Copied, because entry_name points into storage that the next readdir may overwrite.
        found = std::string(entry_name);
    }
    ::closedir(listing);
    return found;
}

namespace {

// The host name of a component in a resolved directory: an alias's host name, else the entry that
// matches it (only a directory, when one is wanted).
std::optional<std::string> find_component(const std::string& directory, const Component& component,
                                          bool want_directory, const NameAliases* aliases) {
    if (component.host) {
        return find_entry(directory, component.name, want_directory);
    }
    // Aliases are asked with the name as typed, before host_form changes its bytes, and per
    // directory, which is why the directories before it must be resolved first.
    if (aliases != nullptr) {
        if (std::optional<std::string> host = aliases->host_name(directory, component.name)) {
            return host;
        }
    }
    return find_entry(directory, host_form(component.name), want_directory);
}

} // namespace

PathParts resolve_directory_part(std::string_view dos_name, std::string_view current_directory,
                                 const NameAliases* aliases) {
    const SplitName split = split_name(dos_name, current_directory);
    PathParts parts;
    if (split.error != 0) {
        parts.error = split.error;
        return parts;
    }
    // "\A\B" gives one directory to walk and the name B; "\A\" gives two components' worth of
    // walking only as far as A and no name; "\" gives the root and no name.
    const bool has_name = !split.names_directory && !split.components.empty();
    const size_t directories = split.components.size() - (has_name ? 1 : 0);
    std::string directory(1, '/');
    // The current directory's own components are walked again as well, so a current directory that
    // has been removed gives path not found here.
    for (size_t i = 0; i < directories; ++i) {
        const std::optional<std::string> found =
            find_component(directory, split.components[i], true, aliases);
        if (!found) {
            parts.error = dos_path_not_found;
            return parts;
        }
        directory = join_path(directory, *found);
    }
    if (has_name) {
        const Component& last = split.components.back();
        parts.written = last.name;
        // The last component is translated but not looked for on the disk, so a missing file is no
        // error at this point; each caller decides what that means.
        const std::optional<std::string> aliased = aliases != nullptr && !last.host
                                                       ? aliases->host_name(directory, last.name)
                                                       : std::nullopt;
        parts.name = aliased ? *aliased : last.host ? last.name : host_form(last.name);
    }
    parts.directory = std::move(directory);
    return parts;
}

HostPath resolve_existing(std::string_view dos_name, std::string_view current_directory,
                          const NameAliases* aliases) {
    const PathParts parts = resolve_directory_part(dos_name, current_directory, aliases);
    if (!parts.ok()) {
        return HostPath{parts.error, {}};
    }
    // The name meant a directory, which the walk has already resolved.
    if (parts.name.empty()) {
        return HostPath{0, parts.directory};
    }
    // Passing false accepts a directory as well as a file.
    const std::optional<std::string> found = find_entry(parts.directory, parts.name, false);
    if (!found) {
        return HostPath{dos_file_not_found, {}};
    }
    return HostPath{0, join_path(parts.directory, *found)};
}

HostPath resolve_for_create(std::string_view dos_name, std::string_view current_directory,
                            const NameAliases* aliases) {
    const PathParts parts = resolve_directory_part(dos_name, current_directory, aliases);
    if (!parts.ok()) {
        return HostPath{parts.error, {}};
    }
    if (parts.name.empty()) {
        return HostPath{dos_access_denied, {}}; // a directory cannot be made a file
    }
    const std::optional<std::string> found = find_entry(parts.directory, parts.name, false);
    // An existing entry lends its own spelling, so creating README.TXT beside readme.txt gives the
    // path of readme.txt and not a second file. The view points into found or parts, which both
    // outlive its use.
    const std::string_view name = found ? std::string_view(*found) : without_final_dots(parts.name);
    // Reached when the name was only dots and no entry matched.
    if (name.empty()) {
        return HostPath{dos_path_not_found, {}};
    }
    return HostPath{0, join_path(parts.directory, name)};
}

std::string written_host_path(std::string_view dos_name, std::string_view current_directory) {
    const SplitName split = split_name(dos_name, current_directory);
    std::string path(1, '/');
    for (size_t i = 0; i < split.components.size(); ++i) {
        const Component& component = split.components[i];
        const std::string name = component.host ? component.name : host_form(component.name);
        const bool last = i + 1 == split.components.size();
        // Only the last component loses its final dots; the others stay as written. From /home/u,
        // "sub\FILE." gives /home/u/sub/FILE.
        path = join_path(path, last ? std::string(without_final_dots(name)) : name);
    }
    return path;
}

std::string dos_directory_form(std::string_view host_directory, NameAliases* aliases) {
    std::vector<Component> components;
    append_components(host_directory, true, components);
    std::string form;
    // Follows along in host names, since an alias belongs to a name within its host directory;
    // form collects the DOS names. The root has no components and gives an empty string.
    std::string directory(1, '/');
    for (const Component& component : components) {
        if (!form.empty()) {
            form += '\\';
        }
        form += aliases != nullptr ? aliases->dos_name(directory, component.name)
                                   : marked_dos_form(component.name);
        directory = join_path(directory, component.name);
    }
    return form;
}

} // namespace pc
