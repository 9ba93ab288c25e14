/*
 * Takes a file's identity from one stat call and folds each of its times into a single count of
 * nanoseconds.
 */
#include "pc/file_identity.h"

#include <sys/stat.h>

namespace pc {

namespace {

int64_t nanoseconds(const struct timespec& time) {
    // Widened before multiplying, so a 32-bit time_t cannot overflow: 2 s and 5 ns give
    // 2'000'000'005.
    return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

std::optional<FileIdentity> file_identity(const std::string& path) {
    struct stat info {};
    // Any stat failure gives nothing, not only a missing file.
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    FileIdentity identity;
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.inode = static_cast<uint64_t>(info.st_ino);
    identity.size_bytes = static_cast<uint64_t>(info.st_size);
    identity.modified_ns = nanoseconds(info.st_mtim);
    identity.changed_ns = nanoseconds(info.st_ctim);
    return identity;
}

} // namespace pc
