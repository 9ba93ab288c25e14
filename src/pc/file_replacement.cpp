/*
 * Reads a file's identity, carries extended attributes across, copies bytes over an existing file
 * and gives a file a spare name by hard link. The functions share no state and can be called
 * independently; what links them is the host's files. Failures come back as an empty optional or
 * an errno value, except that the attribute copy reports nothing.
 */
#include "pc/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace pc {

namespace {

// Repeats a host call while a signal interrupts it.
template <class Call> auto again_on_interrupt(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

} // namespace

std::optional<FileIdentity> file_identity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    FileIdentity identity;
    identity.device = static_cast<uint64_t>(info.st_dev);
    identity.inode = static_cast<uint64_t>(info.st_ino);
    identity.size_bytes = static_cast<uint64_t>(info.st_size);
    identity.modified_ns =
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return identity;
}

void copy_extended_attributes(const std::string& source_path, int fd) {
    const ssize_t list_bytes = ::listxattr(source_path.c_str(), nullptr, 0);
    if (list_bytes <= 0) {
        return;
    }
    std::vector<char> names(static_cast<size_t>(list_bytes));
    // The list may have changed since its size was asked: one that grew makes this call fail and
    // no attribute is copied, and one that shrank is walked only up to the new count.
    const ssize_t listed = ::listxattr(source_path.c_str(), names.data(), names.size());
    if (listed <= 0) {
        return;
    }
    std::vector<char> value;
    for (size_t at = 0; at < static_cast<size_t>(listed);) {
        const char* name = names.data() + at;
        // Names lie one after another, each ended by a zero byte: for "user.a" and "user.b" the
        // offset goes 0, 7, 14.
        at += std::char_traits<char>::length(name) + 1;
        const ssize_t value_bytes = ::getxattr(source_path.c_str(), name, nullptr, 0);
        if (value_bytes < 0) {
            continue;
        }
        value.resize(static_cast<size_t>(value_bytes));
        const ssize_t got = ::getxattr(source_path.c_str(), name, value.data(), value.size());
        if (got < 0) {
            continue;
        }
        static_cast<void>(::fsetxattr(fd, name, value.data(), static_cast<size_t>(got), 0));
    }
}

int copy_over(int source_fd, const std::string& target_path) {
    // Opened without O_CREAT or O_TRUNC: the target must already exist, it keeps its inode, and
    // old bytes not yet overwritten stay until the cut at the end.
    const int target = ::open(target_path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (target < 0) {
        return errno;
    }
    int error = 0;
    std::vector<unsigned char> chunk(64 * 1024);
    off_t at = 0;
    for (;;) {
        // Reading at an explicit offset makes the copy start at byte 0 wherever the descriptor's
        // own position stands, and leaves that position alone.
        const ssize_t got =
            again_on_interrupt([&] { return ::pread(source_fd, chunk.data(), chunk.size(), at); });
        if (got < 0) {
            error = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        // A write may take fewer bytes than offered, so the rest of the chunk is offered again
        // from where it stopped.
        for (ssize_t put_bytes = 0; put_bytes < got;) {
            const ssize_t put = again_on_interrupt([&] {
                return ::pwrite(target, chunk.data() + put_bytes,
                                static_cast<size_t>(got - put_bytes), at + put_bytes);
            });
            if (put <= 0) {
                // A write of nothing sets no errno and would repeat forever, so it counts as a
                // full disk.
                error = put == 0 ? ENOSPC : errno;
                break;
            }
            put_bytes += put;
        }
        if (error != 0) {
            break;
        }
        at += got;
    }
    // Here the offset equals the bytes copied: 70000 bytes arrive as 65536 and 4464, and a target
    // of 90000 is cut to 70000. After an error the length is left alone.
    if (error == 0 && ::ftruncate(target, at) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(target) != 0) {
        error = errno;
    }
    // The target is closed on every path, but a close error counts only when no earlier one is
    // held.
    if (::close(target) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

std::string save_copy_name(const std::string& target_path, unsigned n) {
    std::string name = target_path + ".save";
    if (n > 0) {
        name += "." + std::to_string(n);
    }
    return name;
}

std::optional<std::string> keep_as_save_copy(const std::string& path,
                                             const std::string& target_path) {
    for (unsigned n = 0; n < save_copy_names; ++n) {
        const std::string name = save_copy_name(target_path, n);
        // A hard link is made only where no file has that name: nothing is ever replaced.
        if (::link(path.c_str(), name.c_str()) == 0) {
            ::unlink(path.c_str());
            return name;
        }
        // Only a taken name is worth another try; other errors end the search.
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace pc
