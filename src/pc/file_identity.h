// What tells one version of a file from another, so that the editor sees that another program has
// changed the file it loaded or saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

// The file's device and inode, its size, and its modification time and the inode's change time to
// the nanosecond. A program may put the modification time back (touch -d) after a change of the
// same size; the change time it cannot set, so that every change is seen. Two identities are the
// same version only where every field is the same.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size_bytes = 0;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file a host path names (following links), or nothing when there is none.
std::optional<FileIdentity> file_identity(const std::string& path);

} // namespace pc
