// How the new version of a file takes the old one's place on the host. Usually the new bytes go
// to a file beside the old one, which is renamed over it; a file that other names link to, that
// belongs to another user, or that stands in a directory where no file can be made, is written
// over its own bytes instead, so that every name sees the new text and its owner stays. The helpers
// here do the host's side of that: the old file's extended attributes for the new one, the copy
// over the old file, the name under which a copy that could not be put in place is kept, and the
// identity by which a file that another program changed is recognised.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

// How a created file reaches its target when it is closed.
enum class Placement : uint8_t {
    None,     // an opened file: nothing to put in place
    Rename,   // the new file beside the target is renamed over it
    CopyOver, // the new file beside the target is copied over the target's own bytes
    Direct,   // the target itself is written from its start and cut to its new length
    Link,     // the new file beside the target takes its name only while no file has it
};

// What tells one version of a file from another: the file's device and inode, its size and its
// modification time to the nanosecond.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size_bytes = 0;
    int64_t modified_ns = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file a host path names (following links), or nothing when there is none.
std::optional<FileIdentity> file_identity(const std::string& path);

// Gives the file open as fd the extended attributes of the file at source_path (and so its ACLs).
// An attribute that cannot be read or set is left out; it never fails the save.
void copy_extended_attributes(const std::string& source_path, int fd);

// Writes the bytes of the file open as source_fd over the file at target_path, from its start,
// cuts it to their length and syncs it. 0, or the host error that stopped it (the target may then
// hold part of the new bytes).
int copy_over(int source_fd, const std::string& target_path);

// The first free name of NAME.save, NAME.save.1, NAME.save.2 ... beside target_path, taken by
// giving the file at path that name without ever replacing a file: the name it now has, or
// nothing when it could not be given one (the file is then left where it was).
std::optional<std::string> keep_as_save_copy(const std::string& path,
                                             const std::string& target_path);

// How many NAME.save names are tried before a copy is given up.
inline constexpr unsigned save_copy_names = 1000;

// The name NAME.save (n = 0) or NAME.save.n for a file path.
std::string save_copy_name(const std::string& target_path, unsigned n);

} // namespace pc
