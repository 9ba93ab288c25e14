#include "pc/emergency_copy_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "pc/dos_path.h"
#include "pc/file_replacement.h"
#include "pc/pc.h"

namespace pc {

namespace {

constexpr mode_t copy_mode = 0600;
constexpr mode_t made_directory_mode = 0700;
// The bytes of a fallback name before its ".save": with the counter, and the dot and the ending
// of the hidden name it is first written under, it stays within a directory entry's 255.
constexpr size_t longest_fallback_base = 200;
// The bytes of a name that the hidden name keeps.
constexpr size_t longest_hidden_base = 200;
constexpr unsigned hidden_name_tries = 100;
constexpr std::string_view cut_mark = "...";
constexpr std::string_view encoded_slash = "%2F";
constexpr std::string_view encoded_percent = "%25";

class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }
    // Closes it, telling whether the close succeeded (a delayed write error shows here).
    int close_checked() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int m_fd;
};

bool absolute(std::string_view path) {
    return path.starts_with('/');
}

std::string without_final_slashes(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) {
        path.remove_suffix(1);
    }
    return std::string(path);
}

std::string_view directory_part(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    return slash == 0 ? std::string_view("/") : path.substr(0, slash);
}

std::string_view last_part(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

// Makes the directories of path that are missing below its existing part, one by one.
void make_missing_directories(const FallbackDirectory& directory) {
    const std::string& path = directory.path;
    size_t at = directory.existing_part.size();
    while (at < path.size()) {
        const size_t next = std::min(path.find('/', at + 1), path.size());
        const std::string part = path.substr(0, next);
        if (::mkdir(part.c_str(), made_directory_mode) != 0 && errno != EEXIST) {
            return; // the open that follows tells why
        }
        at = next;
    }
}

// Whether a directory may take copies: it is the user's own or root's, and no one else can
// remove or replace the files in it.
bool safe_directory(const struct stat& info) {
    if (!S_ISDIR(info.st_mode) || (info.st_uid != ::geteuid() && info.st_uid != 0)) {
        return false;
    }
    return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (info.st_mode & S_ISVTX) != 0;
}

// The host error the host's planned fault stands for, 0 for none.
int planned_error(Host& host, FileOperation operation, bool* short_transfer = nullptr) {
    const FileFault fault = host.file_fault(operation);
    if (short_transfer != nullptr) {
        *short_transfer = fault == FileFault::ShortTransfer;
    }
    return fault == FileFault::DeviceError ? EIO : 0;
}

int write_all(Host& host, int fd, Pieces pieces) {
    bool short_transfer = false;
    if (const int error = planned_error(host, FileOperation::Write, &short_transfer)) {
        return error;
    }
    for (const std::span<const uint8_t> piece : pieces) {
        std::span<const uint8_t> rest = short_transfer ? piece.first(piece.size() / 2) : piece;
        while (!rest.empty()) {
            const ssize_t written = ::write(fd, rest.data(), rest.size());
            if (written > 0) {
                rest = rest.subspan(static_cast<size_t>(written));
            } else if (written == 0) {
                return ENOSPC;
            } else if (errno != EINTR) {
                return errno;
            }
        }
    }
    return short_transfer ? ENOSPC : 0;
}

// Gives the hidden file its name: the first of name_for(0), name_for(1) ... that no file has.
template <class NameFor>
std::optional<std::string> give_name(int directory_fd, const std::string& hidden, NameFor name_for,
                                     int& error) {
    for (unsigned n = 0; n < save_copy_names; ++n) {
        const std::string name = name_for(n);
        if (::linkat(directory_fd, hidden.c_str(), directory_fd, name.c_str(), 0) == 0) {
            return name;
        }
        error = errno;
#ifdef RENAME_NOREPLACE
        // A file system without hard links may still rename without replacing.
        if (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP) {
            if (::renameat2(directory_fd, hidden.c_str(), directory_fd, name.c_str(),
                            RENAME_NOREPLACE) == 0) {
                return name;
            }
            error = errno;
        }
#endif
        if (error != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Writes the copy in the directory open as directory_fd, under the first free name that
// name_for(n) gives: that name, or the host error that stopped it.
template <class NameFor>
std::optional<std::string> write_copy_in(Host& host, int directory_fd, Pieces bytes,
                                         NameFor name_for, int& error) {
    error = planned_error(host, FileOperation::Create);
    if (error != 0) {
        return std::nullopt;
    }
    const std::string first = name_for(0);
    // Written piece by piece: g++ 12 takes "." + a string for an overlapping copy (a false
    // -Wrestrict in Release builds).
    std::string hidden_base = ".";
    hidden_base.append(first, 0, longest_hidden_base);
    hidden_base += ".tarn-";
    hidden_base += std::to_string(::getpid());
    hidden_base += '-';
    std::string hidden;
    Descriptor file;
    for (unsigned k = 0; k < hidden_name_tries && !file.valid(); ++k) {
        hidden = hidden_base + std::to_string(k);
        file.reset(::openat(directory_fd, hidden.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                            copy_mode));
        if (!file.valid() && errno != EEXIST) {
            error = errno;
            return std::nullopt;
        }
    }
    if (!file.valid()) {
        error = EEXIST;
        return std::nullopt;
    }
    static_cast<void>(::fchmod(file.get(), copy_mode)); // whatever the umask left of it
    error = write_all(host, file.get(), bytes);
    if (error == 0 && ::fsync(file.get()) != 0) {
        error = errno;
    }
    if (const int close_error = file.close_checked(); error == 0) {
        error = close_error;
    }
    std::optional<std::string> name;
    if (error == 0) {
        name = give_name(directory_fd, hidden, name_for, error);
    }
    ::unlinkat(directory_fd, hidden.c_str(), 0); // the name stays with the link, if one was made
    if (name) {
        static_cast<void>(::fsync(directory_fd));
    }
    return name;
}

// Writes the copy in the directory at path, which must be safe for copies when others may use it
// (shared): the copy's host path, or nothing, with the error.
template <class NameFor>
std::optional<std::string> write_copy_at(Host& host, const std::string& path, bool shared,
                                         Pieces bytes, NameFor name_for, int& error) {
    const Descriptor directory(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY));
    if (!directory.valid()) {
        error = errno;
        return std::nullopt;
    }
    struct stat info {};
    if (shared && (::fstat(directory.get(), &info) != 0 || !safe_directory(info))) {
        error = EACCES;
        return std::nullopt;
    }
    if (const std::optional<std::string> written =
            write_copy_in(host, directory.get(), bytes, name_for, error)) {
        return join_path(path, *written);
    }
    return std::nullopt;
}

void write_copy(Pc& pc, std::string_view name, Pieces bytes, EmergencyCopy& copy) {
    copy.text_path = pc.files.new_file_path(name);
    Host& host = pc.host;
    // The first failure of a place that is there tells most: a directory that is missing only
    // says so when no other place was there either.
    int error = 0;
    auto note_failure = [&copy, &error] {
        if (copy.error == 0 || copy.error == ENOENT || copy.error == ENOTDIR) {
            copy.error = error;
        }
    };
    const std::string base(last_part(copy.text_path));
    if (std::optional<std::string> written = write_copy_at(
            host, std::string(directory_part(copy.text_path)), false, bytes,
            [&](unsigned n) { return save_copy_name(base, n); }, error)) {
        copy.copy_path = std::move(*written);
        return;
    }
    note_failure();
    for (const FallbackDirectory& fallback : fallback_directories(host)) {
        make_missing_directories(fallback);
        if (std::optional<std::string> written = write_copy_at(
                host, fallback.path, true, bytes,
                [&](unsigned n) { return fallback_copy_name(copy.text_path, n); }, error)) {
            copy.copy_path = std::move(*written);
            copy.error = 0;
            return;
        }
        note_failure();
    }
}

} // namespace

std::vector<FallbackDirectory> fallback_directories(const Host& host) {
    std::vector<FallbackDirectory> directories;
    const std::string state = host.environment_value("XDG_STATE_HOME").value_or("");
    const std::string home = host.environment_value("HOME").value_or("");
    const std::string home_path = absolute(home) ? without_final_slashes(home) : std::string();
    if (absolute(state)) {
        const std::string state_path = without_final_slashes(state);
        directories.push_back(
            {join_path(state_path, "tarn"), std::string(directory_part(state_path))});
    } else if (!home_path.empty()) {
        directories.push_back({join_path(home_path, ".local/state/tarn"), home_path});
    }
    if (!home_path.empty()) {
        directories.push_back({home_path, home_path});
    }
    const std::string temporary = host.environment_value("TMPDIR").value_or("");
    const std::string temporary_path =
        absolute(temporary) ? without_final_slashes(temporary) : std::string("/tmp");
    directories.push_back({temporary_path, temporary_path});
    return directories;
}

std::string fallback_copy_name(std::string_view text_path, unsigned n) {
    std::string encoded;
    for (const char c : text_path) {
        if (c == '/') {
            encoded += encoded_slash;
        } else if (c == '%') {
            encoded += encoded_percent;
        } else {
            encoded += c;
        }
    }
    if (encoded.size() > longest_fallback_base) {
        size_t start = encoded.size() - (longest_fallback_base - cut_mark.size());
        // From the start of a directory's name where one starts in what is kept, else from a
        // whole character.
        if (const size_t slash = encoded.find(encoded_slash, start); slash != std::string::npos) {
            start = slash;
        } else {
            while (start < encoded.size() &&
                   ((static_cast<uint8_t>(encoded[start]) & 0xC0) == 0x80 ||
                    encoded.compare(start - 1, 1, "%") == 0 ||
                    encoded.compare(start - 2, 1, "%") == 0)) {
                ++start;
            }
        }
        encoded = std::string(cut_mark) + encoded.substr(start);
    }
    return save_copy_name(encoded, n);
}

EmergencyCopy write_emergency_copy(Pc& pc, std::string_view name,
                                   std::span<const uint8_t> bytes) noexcept {
    const std::span<const uint8_t> pieces[] = {bytes};
    return write_emergency_copy(pc, name, pieces);
}

EmergencyCopy write_emergency_copy(Pc& pc, std::string_view name, Pieces pieces) noexcept {
    EmergencyCopy copy;
    try {
        write_copy(pc, name, pieces, copy);
    } catch (...) { // memory ran out: no copy, and no exception where the program ends
        copy.copy_path.clear();
        copy.error = ENOMEM;
    }
    return copy;
}

} // namespace pc
