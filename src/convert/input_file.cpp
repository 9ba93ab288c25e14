#include "convert/input_file.h"

#include "convert/console.h"
#include "convert/host_path.h"
#include "convert/messages.h"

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

std::optional<std::vector<uint8_t>> read_named_input(std::string_view name, size_t most_bytes) {
    InputFile input = read_input(host_path(name), most_bytes);
    switch (input.status) {
    case InputStatus::Read:
        return std::move(input.bytes);
    case InputStatus::NotFound:
        write_message(input_not_found_text);
        break;
    case InputStatus::ReadError:
        write_message(input_read_error_text);
        break;
    }
    return std::nullopt;
}

} // namespace convert
