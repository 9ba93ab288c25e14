// DOS names on the host's file system. Drive C: is the host's root "/", "\" and "/" both separate
// directories, and a name that does not exist as written is looked up component by component
// without regard to case (FOO.TXT opens foo.txt). As in DOS, a final "." only says that the name
// has no extension: MAKEFILE. is the file Makefile. A host name that has no DOS name of its own is
// reached through the alias that NameAliases gave it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

class NameAliases;

// The mark that stands for a part of a name that cannot be shown: a character code page 437 has
// no glyph for, or the end of a name cut to fit its cells (»).
inline constexpr char unshown_mark = '\xAF';

// A name in the cells that a field gives it: a name too long for them is cut, with the mark in the
// last cell, so that the field never shows a name that is not the file's.
std::string cut_name(std::string_view name, size_t cells);

// Names on the two sides: the editor's are code page 437 bytes, the host's are UTF-8. A DOS name's
// bytes from 80h up become the UTF-8 of their glyphs; a host name has a DOS form only when each
// of its characters is the glyph of one code page 437 byte (and turns back into the same name).
std::string host_form(std::string_view dos_name);
std::optional<std::string> dos_form(std::string_view host_name);
// The DOS form with the mark in place of each character that has no byte (and of each byte that
// is no UTF-8).
std::string marked_dos_form(std::string_view host_name);

// A host path, or the DOS error code that kept the name from being resolved.
struct HostPath {
    uint16_t error = 0;
    std::string path;
    bool ok() const { return error == 0; }
};

// The resolved directory that holds a name's last component, and that component: as the host
// names it (the host name of an alias, else the name as written) and as written (empty when the
// name ends in a separator or names a drive or directory only).
struct PathParts {
    uint16_t error = 0;
    std::string directory;
    std::string name;
    std::string written;
    bool ok() const { return error == 0; }
};

// Resolves everything but the last component. A drive other than C: gives invalid drive, a
// directory that cannot be found gives path not found. current_directory is a host path; the
// aliases (none: nullptr) are looked at before the host's names.
PathParts resolve_directory_part(std::string_view dos_name, std::string_view current_directory,
                                 const NameAliases* aliases);

// The host path of an existing file or directory; file not found when the last component is
// missing.
HostPath resolve_existing(std::string_view dos_name, std::string_view current_directory,
                          const NameAliases* aliases);

// The host path under which a file of that name is made: the existing entry when there is one,
// otherwise the name as written (without a final "."), in its resolved directory.
HostPath resolve_for_create(std::string_view dos_name, std::string_view current_directory,
                            const NameAliases* aliases);

// The name of the entry of a host directory that equals name without regard to case (ASCII
// letters), trying the name as written first; the first in byte order when several match.
// want_directory accepts only directories.
std::optional<std::string> find_entry(const std::string& directory, std::string_view name,
                                      bool want_directory);

// directory + "/" + name, without doubling the root's "/".
std::string join_path(std::string_view directory, std::string_view name);

// The current directory as DOS function 47h gives it: no drive, no leading "\", "\" between the
// components, in the host's case; each component by its DOS name (its alias, when aliases are
// given; else its marked DOS form).
std::string dos_directory_form(std::string_view host_directory, NameAliases* aliases = nullptr);

// The host path a name stands for as written, found on no disk: its components in their host form
// from the root or the current directory (a host path), "." and ".." worked out, without a final
// "." that only says "no extension". What a name means where its directory is gone.
std::string written_host_path(std::string_view dos_name, std::string_view current_directory);

// A name without the final dots that only say "no extension" ("." and ".." stay).
std::string_view without_final_dots(std::string_view name);

// ASCII letters folded to upper case, as DOS compares names.
constexpr char fold_case(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool equal_ignoring_case(std::string_view a, std::string_view b);

} // namespace pc
