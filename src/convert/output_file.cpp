#include "convert/output_file.h"

#include "convert/console.h"
#include "convert/host_path.h"
#include "convert/messages.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace convert {

namespace {

bool write_all(int fd, std::span<const uint8_t> bytes) {
    size_t done_bytes = 0;
    while (done_bytes < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done_bytes, bytes.size() - done_bytes);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done_bytes += static_cast<size_t>(put);
    }
    return true;
}

bool write_in_place(const std::string& path, std::span<const uint8_t> bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = write_all(fd, bytes);
    return close(fd) == 0 && written;
}

// A regular file written over its own bytes, cut to their length and synced: every link to it
// sees the new bytes.
bool write_over(const std::string& path, std::span<const uint8_t> bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = write_all(fd, bytes) &&
                         ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
    return close(fd) == 0 && written;
}

// The old file's extended attributes (and so its ACLs) for the new one; any that cannot be
// copied are left out.
void copy_extended_attributes(const std::string& from, int fd) {
    const ssize_t list_bytes = listxattr(from.c_str(), nullptr, 0);
    if (list_bytes <= 0) {
        return;
    }
    std::vector<char> names(static_cast<size_t>(list_bytes));
    const ssize_t listed = listxattr(from.c_str(), names.data(), names.size());
    std::vector<char> value;
    for (ssize_t at = 0; at < listed;) {
        const std::string name(names.data() + at);
        at += static_cast<ssize_t>(name.size()) + 1;
        const ssize_t value_bytes = getxattr(from.c_str(), name.c_str(), nullptr, 0);
        if (value_bytes < 0) {
            continue;
        }
        value.resize(static_cast<size_t>(value_bytes));
        const ssize_t got = getxattr(from.c_str(), name.c_str(), value.data(), value.size());
        if (got >= 0) {
            static_cast<void>(
                fsetxattr(fd, name.c_str(), value.data(), static_cast<size_t>(got), 0));
        }
    }
}

// Gives the complete new file the first free name of NAME.save, NAME.save.1 ... (a hard link
// replaces nothing), when it could not be copied over its target.
void keep_as_save_copy(const std::string& temporary, const std::string& target) {
    for (int n = 0; n < 1000; ++n) {
        std::string name = target + ".save";
        if (n > 0) {
            // Piece by piece: g++ 12 takes "." + std::to_string(n) for an overlapping copy (a
            // false -Wrestrict in Release builds).
            name += '.';
            name += std::to_string(n);
        }
        if (link(temporary.c_str(), name.c_str()) == 0) {
            break;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    unlink(temporary.c_str());
}

// The permissions a newly created file gets.
mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool write_output(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty()) {
        return false;
    }
    // A file-size limit then fails the write, which is reported, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);

    std::string target = path;
    mode_t mode = new_file_mode();
    struct stat info {};
    const bool existed = stat(path.c_str(), &info) == 0;
    if (existed) {
        if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
            return write_in_place(path, bytes);
        }
        mode = info.st_mode & 07777;
        if (char* real = realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    const bool regular = existed && S_ISREG(info.st_mode);

    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        // Nothing can be made beside it: a file that may be written is written over its bytes.
        return regular && (errno == EACCES || errno == EPERM) && write_over(target, bytes);
    }
    // A new file that cannot be given the old one's owner and group (another user's file that
    // this one may write) would change them by a rename: its bytes go over the old file's own.
    const bool owner_kept = !regular || fchown(fd, info.st_uid, info.st_gid) == 0;
    bool done = fchmod(fd, mode) == 0;
    if (regular) {
        copy_extended_attributes(target, fd);
    }
    done = done && write_all(fd, bytes) && fsync(fd) == 0;
    done = close(fd) == 0 && done;
    if (done && regular && (info.st_nlink > 1 || !owner_kept)) {
        if (!write_over(target, bytes)) {
            keep_as_save_copy(temporary, target);
            return false;
        }
        unlink(temporary.c_str());
        return true;
    }
    done = done && rename(temporary.c_str(), target.c_str()) == 0;
    if (!done) {
        unlink(temporary.c_str());
    }
    return done;
}

bool write_named_output(std::string_view name, std::span<const uint8_t> bytes) {
    if (write_output(host_path(name), bytes)) {
        return true;
    }
    write_message(creation_error_text);
    return false;
}

} // namespace convert
