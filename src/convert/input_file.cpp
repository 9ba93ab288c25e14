#include "convert/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace convert {

InputFile read_input(const std::string& path, size_t most_bytes) {
    InputFile input;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return input;
    }
    // A directory opens on the host but is no file to convert.
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return input;
    }
    input.status = InputStatus::Read;
    input.bytes.resize(most_bytes);
    size_t count_bytes = 0;
    // A pipe or a terminal may hand the bytes over in pieces; only the end of the file stops.
    while (count_bytes < most_bytes) {
        const ssize_t got = read(fd, input.bytes.data() + count_bytes, most_bytes - count_bytes);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            input.status = InputStatus::ReadError;
            break;
        }
        if (got == 0) {
            break;
        }
        count_bytes += static_cast<size_t>(got);
    }
    close(fd);
    input.bytes.resize(count_bytes);
    return input;
}

} // namespace convert
