#include "pc/file_replacement.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "pc/byte_transfer.h"
#include "pc/dos_errors.h"
#include "pc/dos_path.h"

namespace pc {

namespace {

constexpr size_t copy_chunk_bytes = 64 * 1024;

std::string_view directory_of(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == 0 ? std::string_view("/") : path.substr(0, slash);
}

// Whether the host would refuse to write the file: it has no write permission at all (the DOS
// read-only attribute, which binds every user) or none for this user.
bool read_only(const std::string& path, const struct stat& info) {
    return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// Makes a directory's new entries last (best effort: not every file system can).
void flush_directory(std::string_view directory) {
    const int fd = ::open(std::string(directory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        static_cast<void>(::fsync(fd));
        ::close(fd);
    }
}

// Gives the file open as fd the extended attributes of the file at source_path (and so its ACLs).
// An attribute that cannot be read or set is left out; it never fails the save.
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

// The new version of a file in a directory where nothing can be made: its bytes are gathered in
// memory, and the target is opened now, so that a file that cannot be written is refused at once.
NewVersion in_memory(const std::string& target) {
    NewVersion made;
    made.replacement.target_fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (made.replacement.target_fd < 0) {
        made.host_error = errno;
        return made;
    }
    made.fd = ::memfd_create("tarn-new-version", MFD_CLOEXEC);
    if (made.fd < 0) {
        made.host_error = errno;
        ::close(made.replacement.target_fd);
        return made;
    }
    made.replacement.placement = Placement::InPlace;
    made.replacement.target_path = target;
    return made;
}

// Copies the bytes of the file open as source_fd, from `from` up to `to`, to the same places in
// the file open as target_fd: 0 or the host error that stopped it. A device error planned
// part-way stops it half-way.
int copy_bytes(int source_fd, int target_fd, off_t from, off_t to, FileFault fault) {
    if (fault == FileFault::DeviceErrorPartWay) {
        const int error =
            copy_bytes(source_fd, target_fd, from, from + (to - from) / 2, FileFault::None);
        return error != 0 ? error : EIO;
    }
    std::vector<unsigned char> chunk(copy_chunk_bytes);
    for (off_t at = from; at < to;) {
        const size_t count = static_cast<size_t>(std::min<off_t>(to - at, copy_chunk_bytes));
        const Transfer got = transfer(count, EIO, [&](size_t done, size_t left) {
            return ::pread(source_fd, chunk.data() + done, left, at + static_cast<off_t>(done));
        });
        if (got.error != 0) {
            return got.error;
        }
        const Transfer put = transfer(count, ENOSPC, [&](size_t done, size_t left) {
            return ::pwrite(target_fd, chunk.data() + done, left, at + static_cast<off_t>(done));
        });
        if (put.error != 0) {
            return put.error;
        }
        at += static_cast<off_t>(count);
    }
    return 0;
}

// Whether the file system has no way to reserve room for a file.
bool cannot_reserve(int error) {
    return error == EOPNOTSUPP || error == ENOSYS;
}

// Makes sure the new bytes fit before any old byte is written over: the file system reserves the
// room they need (the size stays), or, where it cannot, the new bytes beyond the old end are
// written first. 0 or the host error; `tail_written` says that the new bytes from old_size on
// are in place.
int make_room(int source_fd, int target_fd, off_t old_size, off_t new_size, RoomMaking room,
              bool& tail_written) {
    tail_written = false;
    if (new_size == 0) {
        return 0;
    }
    if (room == RoomMaking::Reserve) {
        if (::fallocate(target_fd, FALLOC_FL_KEEP_SIZE, 0, new_size) == 0) {
            return 0;
        }
        if (!cannot_reserve(errno)) {
            return errno;
        }
    }
    if (new_size <= old_size) {
        return 0;
    }
    tail_written = true;
    return copy_bytes(source_fd, target_fd, old_size, new_size, FileFault::None);
}

// After a CopyOver file is complete beside the target, or an InPlace one in memory: its bytes
// over the target's. Where that fails, a file beside the target is kept as NAME.save.
uint16_t write_over_target(int fd, const Replacement& replacement, DeviceRetry& retry) {
    int target = replacement.target_fd;
    int error = 0;
    if (target < 0) {
        target = ::open(replacement.target_path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        error = target < 0 ? errno : 0;
    }
    Retried written{RetryEnd::Done, error};
    if (target >= 0) {
        written = retry.run(FileOperation::Write, DiskAccess::Write,
                            [&](FileFault fault) { return write_over(fd, target, fault); });
        if (::close(target) != 0 && written.succeeded()) {
            written.error = errno;
        }
    }
    ::close(fd);
    const bool beside = replacement.placement == Placement::CopyOver;
    if (!written.succeeded()) {
        if (beside) {
            // The target may hold part of the new bytes: the whole of them stay beside it.
            static_cast<void>(keep_as_save_copy(replacement.created_path, replacement.target_path));
        }
        return written.end == RetryEnd::Failed ? dos_general_failure : dos_write_fault;
    }
    if (beside) {
        ::unlink(replacement.created_path.c_str());
    }
    return 0;
}

} // namespace

NewVersion begin_replacement(const std::string& target, const NewFileRules& rules) {
    NewVersion made;
    std::string target_path = target;
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // A link keeps naming the file it names: that file is the one replaced.
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            target_path = real;
            std::free(real);
        }
    }
    mode_t mode = rules.mode;
    bool existed = false;
    if (::stat(target_path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || read_only(target_path, info)) {
            made.refusal = dos_access_denied;
            return made;
        }
        mode = info.st_mode & 07777;
        existed = true;
    } else if (errno != ENOENT) {
        made.host_error = errno;
        return made;
    } else if (rules.read_only) {
        mode &= static_cast<mode_t>(~0222);
    }
    const std::string_view directory = directory_of(target_path);
    const std::string_view base = std::string_view(target_path).substr(target_path.rfind('/') + 1);
    std::string pattern = join_path(directory, ".");
    pattern += base.substr(0, 200);
    pattern += ".tarn-XXXXXX";
    made.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (made.fd < 0) {
        if (existed && (errno == EACCES || errno == EPERM)) {
            // Nothing can be made in the directory, but the file itself may be written.
            return in_memory(target_path);
        }
        made.host_error = errno;
        return made;
    }
    // A new file that cannot be given the old one's owner and group (another user's file that
    // this one may write) would change them by a rename, which a sticky directory such as /tmp
    // refuses anyway: its bytes go over the old file's own once they are complete.
    const bool owner_kept = !existed || ::fchown(made.fd, info.st_uid, info.st_gid) == 0;
    static_cast<void>(::fchmod(made.fd, mode));
    if (existed) {
        copy_extended_attributes(target_path, made.fd);
    }
    made.replacement.placement =
        existed && (info.st_nlink > 1 || !owner_kept) ? Placement::CopyOver : Placement::Rename;
    made.replacement.target_path = std::move(target_path);
    made.replacement.created_path = std::move(pattern);
    return made;
}

uint16_t finish_replacement(int fd, Replacement& replacement, DeviceRetry& retry) {
    if (!replacement.abandoned && replacement.placement != Placement::InPlace) {
        const Retried flushed = retry.run(FileOperation::Close, DiskAccess::Write,
                                          [&](FileFault) { return ::fsync(fd) == 0 ? 0 : errno; });
        switch (flushed.end) {
        case RetryEnd::Done:
            if (flushed.error != 0) {
                replacement.abandon(dos_error_for(flushed.error));
            }
            break;
        case RetryEnd::Ignored:
            replacement.abandon(0);
            break;
        case RetryEnd::Failed:
            replacement.abandon(dos_general_failure);
            break;
        }
    }
    const bool over_target =
        replacement.placement == Placement::CopyOver || replacement.placement == Placement::InPlace;
    if (over_target && !replacement.abandoned) {
        return write_over_target(fd, replacement, retry);
    }
    if (::close(fd) != 0 && !replacement.abandoned) {
        replacement.abandon(is_device_error(errno) ? dos_general_failure : dos_error_for(errno));
    }
    if (replacement.target_fd >= 0) {
        ::close(replacement.target_fd); // an abandoned InPlace version: the target is untouched
    }
    if (replacement.placement == Placement::InPlace) {
        return replacement.failure;
    }
    if (!replacement.abandoned) {
        if (::rename(replacement.created_path.c_str(), replacement.target_path.c_str()) == 0) {
            flush_directory(directory_of(replacement.target_path));
            return 0;
        }
        replacement.abandon(dos_error_for(errno));
    }
    ::unlink(replacement.created_path.c_str());
    return replacement.failure;
}

int write_over(int source_fd, int target_fd, FileFault fault, RoomMaking room) {
    struct stat source {};
    struct stat target {};
    if (::fstat(source_fd, &source) != 0 || ::fstat(target_fd, &target) != 0) {
        return errno;
    }
    bool tail_written = false;
    // A planned short transfer is a disk without room for the new bytes.
    int error = fault == FileFault::ShortTransfer ? ENOSPC
                                                  : make_room(source_fd, target_fd, target.st_size,
                                                              source.st_size, room, tail_written);
    if (error != 0) {
        // Give back what was taken, and the modification time that the attempt moved on: the
        // old file is as it was (where the cut fails too, nothing more can be given back).
        [[maybe_unused]] const int cut = ::ftruncate(target_fd, target.st_size);
        const struct timespec times[2] = {{0, UTIME_OMIT}, target.st_mtim};
        static_cast<void>(::futimens(target_fd, times));
        return error;
    }
    error =
        copy_bytes(source_fd, target_fd, 0, tail_written ? target.st_size : source.st_size, fault);
    if (error == 0 && ::ftruncate(target_fd, source.st_size) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(target_fd) != 0) {
        error = errno;
    }
    return error;
}

void drop_replacement(int fd, const Replacement& replacement) {
    ::close(fd);
    if (replacement.target_fd >= 0) {
        ::close(replacement.target_fd);
    }
    if (!replacement.created_path.empty()) {
        ::unlink(replacement.created_path.c_str());
    }
}

std::string save_copy_name(const std::string& target_path, unsigned n) {
    std::string name = target_path + ".save";
    if (n > 0) {
        // Appended piece by piece: g++ 12 takes "." + std::to_string(n) for an overlapping copy
        // (a false -Wrestrict in Release builds).
        name += '.';
        name += std::to_string(n);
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
