#include "pc/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "pc/cp437.h"
#include "pc/dos_errors.h"

namespace pc {

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// The components of a host path or a DOS path (after its drive), empty ones dropped.
void append_components(std::string_view path, std::vector<std::string>& components) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !is_separator(path[end])) {
            ++end;
        }
        const std::string_view component = path.substr(start, end - start);
        if (component == "..") {
            if (!components.empty()) {
                components.pop_back();
            }
        } else if (!component.empty() && component != ".") {
            components.emplace_back(component);
        }
        start = end + 1;
    }
}

struct SplitName {
    uint16_t error = 0;
    std::vector<std::string> components; // from the root, "." and ".." worked out
    bool names_directory = false;        // the name ended in a separator, ".", ".." or a drive
};

// The length of the UTF-8 sequence that starts with the byte, 0 for a byte that starts none.
size_t utf8_length(uint8_t lead) {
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

SplitName split_name(std::string_view dos_name, std::string_view current_directory) {
    SplitName split;
    if (dos_name.size() >= 2 && dos_name[1] == ':') {
        if (fold_case(dos_name[0]) != 'C') {
            split.error = dos_invalid_drive;
            return split;
        }
        dos_name.remove_prefix(2);
    }
    if (dos_name.empty() || !is_separator(dos_name[0])) {
        append_components(current_directory, split.components);
    }
    append_components(host_form(dos_name), split.components);
    size_t last_start = dos_name.size();
    while (last_start > 0 && !is_separator(dos_name[last_start - 1])) {
        --last_start;
    }
    const std::string_view last = dos_name.substr(last_start);
    split.names_directory = last.empty() || last == "." || last == "..";
    return split;
}

bool is_directory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// A name without the final dots that only say "no extension" ("." and ".." stay).
std::string_view without_final_dots(std::string_view name) {
    if (name == "." || name == "..") {
        return name;
    }
    while (!name.empty() && name.back() == '.') {
        name.remove_suffix(1);
    }
    return name;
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
    std::string name;
    size_t at = 0;
    while (at < host_name.size()) {
        const uint8_t lead = static_cast<uint8_t>(host_name[at]);
        const size_t length = utf8_length(lead);
        if (length == 0 || at + length > host_name.size()) {
            return std::nullopt;
        }
        if (length == 1) {
            name += host_name[at++];
            continue;
        }
        char32_t code_point = lead & (0x7F >> length);
        for (size_t i = 1; i < length; ++i) {
            const uint8_t next = static_cast<uint8_t>(host_name[at + i]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            code_point = code_point << 6 | (next & 0x3F);
        }
        const std::optional<uint8_t> byte = cp437_from_unicode(code_point);
        if (!byte || *byte < 0x80 || cp437_utf8(*byte) != host_name.substr(at, length)) {
            return std::nullopt;
        }
        name += static_cast<char>(*byte);
        at += length;
    }
    return name;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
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
    for (const std::string_view candidate : {name, plain}) {
        if (candidate.empty()) {
            continue;
        }
        const std::string exact = join_path(directory, candidate);
        if (want_directory ? is_directory(exact) : exists(exact)) {
            return std::string(candidate);
        }
    }
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view entry_name = entry->d_name;
        if (!equal_ignoring_case(entry_name, name) && !equal_ignoring_case(entry_name, plain)) {
            continue;
        }
        if (found && *found <= entry_name) {
            continue;
        }
        if (want_directory && !is_directory(join_path(directory, entry_name))) {
            continue;
        }
        found = std::string(entry_name);
    }
    ::closedir(listing);
    return found;
}

PathParts resolve_directory_part(std::string_view dos_name, std::string_view current_directory) {
    const SplitName split = split_name(dos_name, current_directory);
    PathParts parts;
    if (split.error != 0) {
        parts.error = split.error;
        return parts;
    }
    size_t directories = split.components.size();
    if (!split.names_directory && directories > 0) {
        --directories;
        parts.name = split.components.back();
    }
    std::string directory(1, '/');
    for (size_t i = 0; i < directories; ++i) {
        const std::optional<std::string> found = find_entry(directory, split.components[i], true);
        if (!found) {
            parts.error = dos_path_not_found;
            return parts;
        }
        directory = join_path(directory, *found);
    }
    parts.directory = std::move(directory);
    return parts;
}

HostPath resolve_existing(std::string_view dos_name, std::string_view current_directory) {
    const PathParts parts = resolve_directory_part(dos_name, current_directory);
    if (!parts.ok()) {
        return HostPath{parts.error, {}};
    }
    if (parts.name.empty()) {
        return HostPath{0, parts.directory};
    }
    const std::optional<std::string> found = find_entry(parts.directory, parts.name, false);
    if (!found) {
        return HostPath{dos_file_not_found, {}};
    }
    return HostPath{0, join_path(parts.directory, *found)};
}

HostPath resolve_for_create(std::string_view dos_name, std::string_view current_directory) {
    const PathParts parts = resolve_directory_part(dos_name, current_directory);
    if (!parts.ok()) {
        return HostPath{parts.error, {}};
    }
    if (parts.name.empty()) {
        return HostPath{dos_access_denied, {}}; // a directory cannot be made a file
    }
    const std::optional<std::string> found = find_entry(parts.directory, parts.name, false);
    const std::string_view name = found ? std::string_view(*found) : without_final_dots(parts.name);
    if (name.empty()) {
        return HostPath{dos_path_not_found, {}};
    }
    return HostPath{0, join_path(parts.directory, name)};
}

std::string dos_directory_form(std::string_view host_directory) {
    std::vector<std::string> components;
    append_components(host_directory, components);
    std::string form;
    for (const std::string& component : components) {
        if (!form.empty()) {
            form += '\\';
        }
        form += component;
    }
    return form;
}

} // namespace pc
