// DOS names on the host's file system. Drive C: is the host's root "/", "\" and "/" both separate
// directories, and a name that does not exist as written is looked up component by component
// without regard to case (FOO.TXT opens foo.txt). As in DOS, a final "." only says that the name
// has no extension: MAKEFILE. is the file Makefile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// Names on the two sides: the editor's are code page 437 bytes, the host's are UTF-8. A DOS name's
// bytes from 80h up become the UTF-8 of their glyphs; a host name has a DOS form only when each
// of its characters is the glyph of one code page 437 byte (and turns back into the same name).
std::string host_form(std::string_view dos_name);
std::optional<std::string> dos_form(std::string_view host_name);

// A host path, or the DOS error code that kept the name from being resolved.
struct HostPath {
    uint16_t error = 0;
    std::string path;
    bool ok() const { return error == 0; }
};

// The resolved directory that holds a name's last component, and that component as written
// (empty when the name ends in a separator or names a drive or directory only).
struct PathParts {
    uint16_t error = 0;
    std::string directory;
    std::string name;
    bool ok() const { return error == 0; }
};

// Resolves everything but the last component. A drive other than C: gives invalid drive, a
// directory that cannot be found gives path not found. current_directory is a host path.
PathParts resolve_directory_part(std::string_view dos_name, std::string_view current_directory);

// The host path of an existing file or directory; file not found when the last component is
// missing.
HostPath resolve_existing(std::string_view dos_name, std::string_view current_directory);

// The host path under which a file of that name is made: the existing entry when there is one,
// otherwise the name as written (without a final "."), in its resolved directory.
HostPath resolve_for_create(std::string_view dos_name, std::string_view current_directory);

// The name of the entry of a host directory that equals name without regard to case (ASCII
// letters), trying the name as written first; the first in byte order when several match.
// want_directory accepts only directories.
std::optional<std::string> find_entry(const std::string& directory, std::string_view name,
                                      bool want_directory);

// directory + "/" + name, without doubling the root's "/".
std::string join_path(std::string_view directory, std::string_view name);

// The current directory as DOS function 47h gives it: no drive, no leading "\", "\" between the
// components, in the host's case.
std::string dos_directory_form(std::string_view host_directory);

// ASCII letters folded to upper case, as DOS compares names.
constexpr char fold_case(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool equal_ignoring_case(std::string_view a, std::string_view b);

} // namespace pc
