#include "convert/output_file.h"

#include "convert/console.h"
#include "convert/host_path.h"
#include "convert/messages.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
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
    if (stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
            return write_in_place(path, bytes);
        }
        mode = info.st_mode & 07777;
        if (char* real = realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }

    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    bool done = fchmod(fd, mode) == 0 && write_all(fd, bytes) && fsync(fd) == 0;
    done = close(fd) == 0 && done;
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
