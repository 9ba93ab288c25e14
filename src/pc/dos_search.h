// The directory search of DOS (find first and find next): the entries of a host directory that
// match a wildcard pattern and the search attributes, and the 43-byte search record that each
// found entry is written into.
//
// Entries are listed by their DOS names (code page 437): the DOS form of the host name, or the
// alias that NameAliases gives a name without one. Every name is listed, however long: the
// record's 13-byte name field holds a name of up to 12 bytes, and a longer one cut to 11 and the
// mark, while the whole name is had as the long-name services of DOS give it (DosFiles::
// found_name). Names that begin with "." are hidden files, listed only when the search asks for
// hidden entries; only regular files and directories are listed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

class NameAliases;

// The search record (the disk transfer area of find first / find next). Bytes 0 to 20 belong to
// the search itself; the rest describes the entry found.
inline constexpr size_t search_record_bytes = 43;
namespace search_record {
inline constexpr size_t search_id = 13;   // 32 bits: which search the record continues
inline constexpr size_t entry_index = 17; // 32 bits: the entry of that search the record holds
inline constexpr size_t attribute = 21;   // 8 bits
inline constexpr size_t time = 22;        // 16 bits: hours << 11 | minutes << 5 | seconds / 2
inline constexpr size_t date = 24;        // 16 bits: (year - 1980) << 9 | month << 5 | day
inline constexpr size_t size = 26;        // 32 bits: the size in bytes
inline constexpr size_t name = 30;        // 13 bytes: the name, zero-terminated
inline constexpr size_t name_bytes = 13;
} // namespace search_record

// Attribute bits of a directory entry; also the search attributes of find first, where normal
// files are always found and hidden files and directories only when their bit is given.
inline constexpr uint8_t attribute_read_only = 0x01;
inline constexpr uint8_t attribute_hidden = 0x02;
inline constexpr uint8_t attribute_system = 0x04;
inline constexpr uint8_t attribute_volume = 0x08;
inline constexpr uint8_t attribute_directory = 0x10;
inline constexpr uint8_t attribute_archive = 0x20;

struct DirectoryEntry {
    std::string name;
    uint8_t attribute = 0; // read-only for a file without write permission, directory, hidden
    uint16_t time = 0;     // DOS form of the modification time
    uint16_t date = 0;     // DOS form of the modification date (1980-01-01 for older files)
    uint32_t size_bytes = 0;
};

// The entries of a host directory that the pattern and the search attributes select: "." and
// ".." first (not in the root, as in DOS), then the others in byte order of their DOS names.
std::vector<DirectoryEntry> list_directory(const std::string& directory, std::string_view pattern,
                                           uint8_t search_attributes, NameAliases& aliases);

// The record of the index-th entry of a search.
void fill_search_record(std::span<uint8_t, search_record_bytes> record, const DirectoryEntry& entry,
                        uint32_t search_id, uint32_t index);
uint32_t search_id_of(std::span<const uint8_t, search_record_bytes> record);
uint32_t entry_index_of(std::span<const uint8_t, search_record_bytes> record);

} // namespace pc
