/*
 * Lists a host directory as DOS sees it and packs single entries into search records.
 * list_directory reads the host names, gives each its DOS name, filters by pattern and attributes,
 * and sorts what is left. fill_search_record then writes one entry together with a search number
 * and an index, which search_id_of and entry_index_of read back from the same places, so the
 * writing and reading byte order must agree.
 */
#include "pc/dos_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <optional>

#include "pc/dos_path.h"
#include "pc/dos_wildcards.h"
#include "pc/name_aliases.h"

namespace pc {

namespace {

// One byte stays free for the zero that ends the name.
constexpr size_t longest_record_name = search_record::name_bytes - 1;

// Hour, minute and two-second units from the high bits down: 13:45:30 is 13 << 11 | 45 << 5 | 15 =
// 6DAFh. An odd second is rounded down.
uint16_t dos_time(const std::tm& local) {
    return static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
}

uint16_t dos_date(const std::tm& local) {
    if (local.tm_year + 1900 < 1980) {
        return 1 << 5 | 1; // the first day DOS can tell
    }
    // The year has seven bits, so 1980 + 127 = 2107 is the last one; later years are shown as 2107
    // with their own month and day.
    const int year = std::min(local.tm_year + 1900, 2107);
    return static_cast<uint16_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
}

// Low byte first, whatever the host's byte order; put32 builds on this and get32 reads it back.
void put16(std::span<uint8_t> bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void put32(std::span<uint8_t> bytes, size_t offset, uint32_t value) {
    put16(bytes, offset, static_cast<uint16_t>(value));
    put16(bytes, offset + 2, static_cast<uint16_t>(value >> 16));
}

uint32_t get32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

bool dots_entry(std::string_view name) {
    return name == "." || name == "..";
}

} // namespace

std::vector<DirectoryEntry> list_directory(const std::string& directory, std::string_view pattern,
                                           uint8_t search_attributes, NameAliases& aliases) {
    std::vector<DirectoryEntry> entries;
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) {
        return entries;
    }
    const bool root = directory == "/";
    std::vector<std::string> host_names;
    while (const dirent* found = ::readdir(listing)) {
        host_names.emplace_back(found->d_name);
    }
    ::closedir(listing);
    // In byte order, so that names which read alike get their aliases in the same order on
    // every host.
    std::sort(host_names.begin(), host_names.end());
    for (const std::string& host_name : host_names) {
        // The root has no "." and ".." entries in DOS, while the host lists them there too.
        if ((root && dots_entry(host_name)) || host_name.empty()) {
            continue;
        }
        // The DOS name is asked for before the pattern is tested, so the order in which aliases
        // are given out does not depend on what is searched for.
        const std::string dos_name = aliases.dos_name(directory, host_name);
        if (!matches_pattern(pattern, dos_name)) {
            continue;
        }
        const std::string_view name = dos_name;
        const std::string path = join_path(directory, host_name);
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            continue; // a dangling link names nothing
        }
        DirectoryEntry entry;
        entry.name = std::string(name);
        if (S_ISDIR(info.st_mode)) {
            entry.attribute = attribute_directory;
        } else if (S_ISREG(info.st_mode)) {
            // Both tests are needed: access succeeds for the superuser whatever the mode bits say,
            // and the mode bits alone ignore whose file it is and a file system mounted read-only.
            const bool writable = (info.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
            entry.attribute = writable ? 0 : attribute_read_only;
            // The record has 32 bits for the size, so a file of 4 GiB or more shows 4,294,967,295
            // instead of wrapping round to a small number.
            entry.size_bytes = static_cast<uint32_t>(
                std::min<uintmax_t>(static_cast<uintmax_t>(info.st_size), UINT32_MAX));
        } else {
            // Devices, pipes and sockets are left out.
            continue;
        }
        if (name.front() == '.' && !dots_entry(name)) {
            entry.attribute |= attribute_hidden;
        }
        // Every bit in needs must be asked for: a directory named .x takes both hidden and
        // directory, while a read-only file is listed even for attributes 0.
        const uint8_t needs = entry.attribute & (attribute_hidden | attribute_directory);
        if ((needs & search_attributes) != needs) {
            continue;
        }
        std::tm local{};
        const std::time_t modified = info.st_mtime;
        if (::localtime_r(&modified, &local) != nullptr) {
            entry.time = dos_time(local);
            entry.date = dos_date(local);
        }
        entries.push_back(std::move(entry));
    }
    // Sorted again, since an alias may order differently from its host name. "." and ".." are put
    // first explicitly because characters such as "!" and "#" come before the dot.
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        const bool a_dots = dots_entry(a.name);
        const bool b_dots = dots_entry(b.name);
        if (a_dots != b_dots) {
            return a_dots;
        }
        return a.name < b.name;
    });
    return entries;
}

void fill_search_record(std::span<uint8_t, search_record_bytes> record, const DirectoryEntry& entry,
                        uint32_t search_id, uint32_t index) {
    // Clearing the whole record also supplies the zero after the name and leaves nothing of an
    // earlier search behind a shorter one.
    std::fill(record.begin(), record.end(), uint8_t{0});
    record[0] = 3; // drive C:, counted from 1
    put32(record, search_record::search_id, search_id);
    put32(record, search_record::entry_index, index);
    record[search_record::attribute] = entry.attribute;
    put16(record, search_record::time, entry.time);
    put16(record, search_record::date, entry.date);
    put32(record, search_record::size, entry.size_bytes);
    const std::string name = cut_name(entry.name, longest_record_name);
    std::copy(name.begin(), name.end(), record.begin() + search_record::name);
}

uint32_t search_id_of(std::span<const uint8_t, search_record_bytes> record) {
    return get32(record, search_record::search_id);
}

uint32_t entry_index_of(std::span<const uint8_t, search_record_bytes> record) {
    return get32(record, search_record::entry_index);
}

} // namespace pc
