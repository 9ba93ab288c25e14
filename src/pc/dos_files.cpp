#include "pc/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "pc/dos_path.h"
#include "pc/pc.h"

namespace pc {

namespace {

// The error information byte of a disk error: bit 7 clear (a disk), bits 1 and 2 the data area,
// bit 0 set for a write.
constexpr uint8_t disk_error_info_read = 0x06;
constexpr uint8_t disk_error_info_write = 0x07;
constexpr uint16_t block_device_attributes = 0x0000;

constexpr size_t largest_transfer_bytes = 0xFFFF;
constexpr uint64_t sector_bytes = 512;
constexpr uint64_t most_clusters = 0xFFFF;

std::string host_working_directory() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) {
        return "/";
    }
    return buffer;
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// Whether the host would refuse to write the file: it has no write permission at all (the DOS
// read-only attribute, which binds every user) or none for this user.
bool read_only(const std::string& path, const struct stat& info) {
    return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

uint32_t clamp32(off_t position) {
    return static_cast<uint32_t>(std::min<uintmax_t>(static_cast<uintmax_t>(position), UINT32_MAX));
}

std::string_view directory_of(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == 0 ? std::string_view("/") : path.substr(0, slash);
}

struct Transfer {
    size_t done_bytes = 0;
    int error = 0; // the host error that stopped it, or 0
};

// Repeats a host read or write until count bytes have moved, it failed, or a call moved nothing
// (the end of the file for a read, a full disk for a write: moved_none_error).
template <class Call> Transfer transfer(size_t count, int moved_none_error, Call call) {
    Transfer transfer;
    while (transfer.done_bytes < count) {
        const ssize_t moved = call(transfer.done_bytes, count - transfer.done_bytes);
        if (moved > 0) {
            transfer.done_bytes += static_cast<size_t>(moved);
        } else if (moved == 0) {
            transfer.error = moved_none_error;
            break;
        } else if (errno != EINTR) {
            transfer.error = errno;
            break;
        }
    }
    return transfer;
}

// Makes a directory's new entries last (best effort: not every file system can).
void flush_directory(std::string_view directory) {
    const int fd = ::open(std::string(directory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        static_cast<void>(::fsync(fd));
        ::close(fd);
    }
}

} // namespace

DosFiles::DosFiles(Pc& pc)
    : m_pc(pc),
      m_current_directory(host_working_directory()),
      m_new_file_mode(new_file_mode()),
      m_files(handle_limit) {}

DosFiles::~DosFiles() {
    drop_open_files();
}

void DosFiles::drop_open_files() {
    for (OpenFile& file : m_files) {
        if (!file.in_use()) {
            continue;
        }
        ::close(file.fd);
        if (file.beside()) {
            ::unlink(file.created_path.c_str());
        }
        file = OpenFile{};
    }
}

DosFiles::OpenFile* DosFiles::find(uint16_t handle) {
    if (handle < first_handle || handle >= handle_limit || !m_files[handle].in_use()) {
        return nullptr;
    }
    return &m_files[handle];
}

DosResult<uint16_t> DosFiles::store(OpenFile file) {
    for (uint16_t handle = first_handle; handle < handle_limit; ++handle) {
        if (!m_files[handle].in_use()) {
            m_files[handle] = std::move(file);
            return {0, handle};
        }
    }
    ::close(file.fd);
    if (file.beside()) {
        ::unlink(file.created_path.c_str());
    }
    return {dos_too_many_open_files};
}

int DosFiles::open_count() const {
    return static_cast<int>(std::count_if(m_files.begin(), m_files.end(),
                                          [](const OpenFile& f) { return f.in_use(); }));
}

int DosFiles::planned_fault(FileOperation operation, FileFault* fault) {
    const FileFault planned = m_pc.host.file_fault(operation);
    if (fault != nullptr) {
        *fault = planned;
    }
    return planned == FileFault::DeviceError ? EIO : 0;
}

DosFiles::Decision DosFiles::device_error(bool writing) {
    if (m_pc.critical_error_handler == nullptr) {
        return Decision::Fail;
    }
    const uint8_t info = writing ? disk_error_info_write : disk_error_info_read;
    switch (m_pc.critical_error(info, block_device_attributes)) {
    case CriticalAnswer::Retry:
        return Decision::Retry;
    case CriticalAnswer::Ignore:
        return Decision::Ignore;
    case CriticalAnswer::End:
        break; // the program has ended
    }
    return Decision::Fail;
}

DosFiles::Decision DosFiles::planned_device_error(FileOperation operation) {
    while (planned_fault(operation) != 0) {
        const Decision decision = device_error(false);
        if (decision != Decision::Retry) {
            return decision;
        }
    }
    return Decision::Retry;
}

DosResult<uint16_t> DosFiles::open(std::string_view name, uint8_t access_mode) {
    const uint8_t access = access_mode & 0x07;
    if (access > 2) {
        return {dos_invalid_access};
    }
    for (;;) {
        int error = planned_fault(FileOperation::Open);
        if (error == 0) {
            const HostPath path = host_path(name);
            if (!path.ok()) {
                return {path.error};
            }
            const int flags = access == 0 ? O_RDONLY : access == 1 ? O_WRONLY : O_RDWR;
            // Not blocking, so that a pipe without a writer cannot hang the open; it is refused
            // below like every file that is not a regular file.
            const int fd = ::open(path.path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            if (fd >= 0) {
                struct stat info {};
                uint16_t refused = 0;
                if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
                    refused = dos_access_denied;
                } else if (access != 0 && (info.st_mode & 0222) == 0) {
                    refused = dos_access_denied;
                }
                if (refused != 0) {
                    ::close(fd);
                    return {refused};
                }
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                OpenFile file;
                file.fd = fd;
                file.readable = access != 1;
                file.writable = access != 0;
                return store(std::move(file));
            }
            error = errno;
        }
        if (!is_device_error(error)) {
            return {dos_error_for(error)};
        }
        if (device_error(false) != Decision::Retry) {
            return {dos_general_failure};
        }
    }
}

DosResult<uint16_t> DosFiles::create(std::string_view name, uint8_t attribute) {
    const HostPath path = resolve_for_create(name, m_current_directory, &m_aliases);
    if (!path.ok()) {
        return {path.error};
    }
    return create_host_file(path.path, attribute, false, false);
}

DosResult<DosFiles::SaveCopy> DosFiles::create_save_copy(std::string_view name) {
    const HostPath path = resolve_for_create(name, m_current_directory, &m_aliases);
    if (!path.ok()) {
        return {path.error};
    }
    for (unsigned n = 0; n < save_copy_names; ++n) {
        const std::string copy = save_copy_name(path.path, n);
        const DosResult<uint16_t> created = create_host_file(copy, 0, true, true);
        if (created.error == dos_file_exists) {
            continue;
        }
        if (!created.ok()) {
            return {created.error};
        }
        return {0, SaveCopy{created.value, copy}};
    }
    return {dos_file_exists};
}

DosResult<uint16_t> DosFiles::create_host_file(const std::string& path, uint8_t attribute,
                                               bool new_only, bool owner_only) {
    if (open_count() >= handle_limit - first_handle) {
        return {dos_too_many_open_files};
    }
    for (;;) {
        int error = planned_fault(FileOperation::Create);
        if (error == 0) {
            const DosResult<uint16_t> created =
                create_beside(path, attribute, error, new_only, owner_only);
            if (error == 0) {
                return created;
            }
        }
        if (!is_device_error(error)) {
            return {dos_error_for(error)};
        }
        if (device_error(true) != Decision::Retry) {
            return {dos_general_failure};
        }
    }
}

DosResult<uint16_t> DosFiles::create_beside(const std::string& target, uint8_t attribute,
                                            int& host_error, bool new_only, bool owner_only) {
    host_error = 0;
    std::string target_path = target;
    struct stat info {};
    if (new_only && ::lstat(target.c_str(), &info) == 0) {
        return {dos_file_exists};
    }
    if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // A link keeps naming the file it names: that file is the one replaced.
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            target_path = real;
            std::free(real);
        }
    }
    mode_t mode = m_new_file_mode;
    bool existed = false;
    if (::stat(target_path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || read_only(target_path, info)) {
            return {dos_access_denied};
        }
        mode = info.st_mode & 07777;
        existed = true;
    } else if (errno != ENOENT) {
        host_error = errno;
        return {dos_error_for(errno)};
    } else if ((attribute & attribute_read_only) != 0) {
        mode &= static_cast<mode_t>(~0222);
    }
    if (owner_only) {
        mode = 0600;
    }
    const std::string_view directory = directory_of(target_path);
    const std::string_view base = std::string_view(target_path).substr(target_path.rfind('/') + 1);
    std::string pattern = join_path(directory, ".");
    pattern += base.substr(0, 200);
    pattern += ".tarn-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        host_error = errno;
        if (existed && (errno == EACCES || errno == EPERM)) {
            // Nothing can be made in the directory, but the file itself may be written.
            return open_in_place(target_path, host_error);
        }
        return {dos_error_for(errno)};
    }
    // A new file that cannot be given the old one's owner and group (another user's file that
    // this one may write) would change them by a rename, which a sticky directory such as /tmp
    // refuses anyway: its bytes go over the old file's own once they are complete.
    const bool owner_kept = !existed || ::fchown(fd, info.st_uid, info.st_gid) == 0;
    static_cast<void>(::fchmod(fd, mode));
    if (existed) {
        copy_extended_attributes(target_path, fd);
    }
    OpenFile file;
    file.fd = fd;
    file.readable = true;
    file.writable = true;
    file.placement = new_only                                        ? Placement::Link
                     : existed && (info.st_nlink > 1 || !owner_kept) ? Placement::CopyOver
                                                                     : Placement::Rename;
    file.target_path = std::move(target_path);
    file.created_path = std::move(pattern);
    return store(std::move(file));
}

DosResult<uint16_t> DosFiles::open_in_place(const std::string& target, int& host_error) {
    host_error = 0;
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        host_error = errno;
        return {dos_error_for(errno)};
    }
    OpenFile file;
    file.fd = fd;
    file.readable = true;
    file.writable = true;
    file.placement = Placement::Direct;
    file.target_path = target;
    return store(std::move(file));
}

DosResult<uint16_t> DosFiles::read(uint16_t handle, std::span<uint8_t> buffer) {
    OpenFile* file = find(handle);
    if (file == nullptr) {
        return {dos_invalid_handle};
    }
    if (!file->readable) {
        return {dos_access_denied};
    }
    const size_t wanted = std::min(buffer.size(), largest_transfer_bytes);
    const off_t start = ::lseek(file->fd, 0, SEEK_CUR);
    for (;;) {
        FileFault fault = FileFault::None;
        int error = planned_fault(FileOperation::Read, &fault);
        size_t done = 0;
        if (error == 0) {
            const size_t asked = fault == FileFault::ShortTransfer ? wanted / 2 : wanted;
            const Transfer got = transfer(asked, 0, [&](size_t at, size_t count) {
                return ::read(file->fd, buffer.data() + at, count);
            });
            done = got.done_bytes;
            error = got.error;
        }
        if (error == 0) {
            return {0, static_cast<uint16_t>(done)};
        }
        if (!is_device_error(error)) {
            return {dos_error_for(error)};
        }
        switch (device_error(false)) {
        case Decision::Retry:
            ::lseek(file->fd, start, SEEK_SET);
            continue;
        case Decision::Ignore:
            return {0, static_cast<uint16_t>(wanted)};
        case Decision::Fail:
            return {dos_general_failure};
        }
    }
}

DosResult<uint16_t> DosFiles::write(uint16_t handle, std::span<const uint8_t> bytes) {
    OpenFile* file = find(handle);
    if (file == nullptr) {
        return {dos_invalid_handle};
    }
    if (!file->writable) {
        return {dos_access_denied};
    }
    auto abandon = [file](uint16_t failure) {
        file->abandoned = true;
        if (file->failure == 0) {
            file->failure = failure;
        }
    };
    const size_t wanted = std::min(bytes.size(), largest_transfer_bytes);
    const off_t start = ::lseek(file->fd, 0, SEEK_CUR);
    if (wanted == 0) {
        if (file->placement == Placement::Direct) {
            file->end_bytes = start; // the old bytes behind it go when the file is closed
            return {0, 0};
        }
        if (::ftruncate(file->fd, start) != 0) {
            const uint16_t code = dos_error_for(errno);
            abandon(code);
            return {code};
        }
        return {0, 0};
    }
    for (;;) {
        FileFault fault = FileFault::None;
        int error = planned_fault(FileOperation::Write, &fault);
        size_t done = 0;
        if (error == 0) {
            const size_t asked = fault == FileFault::ShortTransfer ? wanted / 2 : wanted;
            const Transfer put = transfer(asked, ENOSPC, [&](size_t at, size_t count) {
                return ::write(file->fd, bytes.data() + at, count);
            });
            done = put.done_bytes;
            error = put.error;
            if (error == 0 && done < wanted) {
                error = ENOSPC; // the planned short write
            }
        }
        if (error == 0) {
            file->end_bytes = std::max<off_t>(file->end_bytes, start + static_cast<off_t>(done));
            return {0, static_cast<uint16_t>(done)};
        }
        if (error == ENOSPC || error == EDQUOT || error == EFBIG) {
            abandon(dos_write_fault);
            return {0, static_cast<uint16_t>(done)};
        }
        if (!is_device_error(error)) {
            const uint16_t code = dos_error_for(error);
            abandon(code);
            return {code};
        }
        switch (device_error(true)) {
        case Decision::Retry:
            ::lseek(file->fd, start, SEEK_SET);
            continue;
        case Decision::Ignore:
            abandon(0); // the handler has told the user; close reports nothing more
            return {0, static_cast<uint16_t>(wanted)};
        case Decision::Fail:
            abandon(dos_general_failure);
            return {dos_general_failure};
        }
    }
}

DosResult<uint32_t> DosFiles::seek(uint16_t handle, int32_t offset, SeekOrigin origin) {
    OpenFile* file = find(handle);
    if (file == nullptr) {
        return {dos_invalid_handle};
    }
    int whence = SEEK_SET;
    switch (origin) {
    case SeekOrigin::Start:
        whence = SEEK_SET;
        break;
    case SeekOrigin::Current:
        whence = SEEK_CUR;
        break;
    case SeekOrigin::End:
        whence = SEEK_END;
        break;
    default:
        return {dos_invalid_function};
    }
    for (;;) {
        int error = planned_fault(FileOperation::Seek);
        if (error == 0) {
            const off_t position = ::lseek(file->fd, offset, whence);
            if (position >= 0) {
                return {0, clamp32(position)};
            }
            error = errno;
        }
        if (!is_device_error(error)) {
            return {dos_error_for(error)};
        }
        switch (device_error(false)) {
        case Decision::Retry:
            continue;
        case Decision::Ignore:
            return {0, clamp32(std::max<off_t>(::lseek(file->fd, 0, SEEK_CUR), 0))};
        case Decision::Fail:
            return {dos_general_failure};
        }
    }
}

uint16_t DosFiles::close(uint16_t handle) {
    OpenFile* file = find(handle);
    if (file == nullptr) {
        return dos_invalid_handle;
    }
    uint16_t result = 0;
    if (file->replaces()) {
        result = put_in_place(*file);
    } else {
        static_cast<void>(planned_device_error(FileOperation::Close));
        ::close(file->fd);
    }
    *file = OpenFile{};
    return result;
}

uint16_t DosFiles::put_in_place(OpenFile& file) {
    if (file.placement == Placement::Direct && !file.abandoned &&
        ::ftruncate(file.fd, file.end_bytes) != 0) {
        file.abandoned = true;
        file.failure = dos_error_for(errno);
    }
    while (!file.abandoned) {
        int error = planned_fault(FileOperation::Close);
        if (error == 0 && ::fsync(file.fd) != 0) {
            error = errno;
        }
        if (error == 0) {
            break;
        }
        if (!is_device_error(error)) {
            file.abandoned = true;
            file.failure = dos_error_for(error);
            break;
        }
        const Decision decision = device_error(true);
        if (decision != Decision::Retry) {
            file.abandoned = true;
            file.failure = decision == Decision::Ignore ? 0 : dos_general_failure;
        }
    }
    if (file.placement == Placement::CopyOver && !file.abandoned) {
        return copy_over_target(file);
    }
    if (::close(file.fd) != 0 && !file.abandoned) {
        file.abandoned = true;
        file.failure = is_device_error(errno) ? dos_general_failure : dos_error_for(errno);
    }
    if (file.placement == Placement::Direct) {
        return file.abandoned ? file.failure : 0;
    }
    if (file.placement == Placement::Link && !file.abandoned) {
        // The new file takes the name only where no file has it: nothing is ever replaced.
        const bool linked = ::link(file.created_path.c_str(), file.target_path.c_str()) == 0;
        const int link_error = errno;
        ::unlink(file.created_path.c_str());
        if (linked) {
            flush_directory(directory_of(file.target_path));
            return 0;
        }
        return link_error == EEXIST ? dos_file_exists : dos_error_for(link_error);
    }
    if (!file.abandoned) {
        if (::rename(file.created_path.c_str(), file.target_path.c_str()) == 0) {
            flush_directory(directory_of(file.target_path));
            return 0;
        }
        file.abandoned = true;
        file.failure = dos_error_for(errno);
    }
    ::unlink(file.created_path.c_str());
    return file.failure;
}

uint16_t DosFiles::copy_over_target(OpenFile& file) {
    FileFault fault = FileFault::None;
    int error = planned_fault(FileOperation::Write, &fault);
    if (fault == FileFault::ShortTransfer) {
        error = ENOSPC;
    }
    if (error == 0) {
        error = copy_over(file.fd, file.target_path);
    }
    ::close(file.fd);
    if (error != 0) {
        // The target may hold part of the new bytes: the whole of them stay beside it.
        static_cast<void>(keep_as_save_copy(file.created_path, file.target_path));
        return dos_write_fault;
    }
    ::unlink(file.created_path.c_str());
    return 0;
}

DosResult<uint8_t> DosFiles::attributes(std::string_view name) const {
    const HostPath path = host_path(name);
    if (!path.ok()) {
        return {path.error};
    }
    struct stat info {};
    if (::stat(path.path.c_str(), &info) != 0) {
        return {dos_file_not_found};
    }
    if (S_ISDIR(info.st_mode)) {
        return {0, attribute_directory};
    }
    if (!S_ISREG(info.st_mode)) {
        return {dos_file_not_found};
    }
    return {0, ::access(path.path.c_str(), W_OK) == 0 ? uint8_t{0} : attribute_read_only};
}

DosResult<FileIdentity> DosFiles::identity(std::string_view name) const {
    const HostPath path = host_path(name);
    if (!path.ok()) {
        return {path.error};
    }
    const std::optional<FileIdentity> identity = file_identity(path.path);
    if (!identity) {
        return {dos_file_not_found};
    }
    return {0, *identity};
}

uint16_t DosFiles::find_first(std::string_view pattern, uint8_t search_attributes,
                              std::span<uint8_t, search_record_bytes> record) {
    m_found.clear();
    m_next_found = 0;
    ++m_search_id;
    switch (planned_device_error(FileOperation::Search)) {
    case Decision::Retry:
        break;
    case Decision::Ignore:
        return dos_no_more_files;
    case Decision::Fail:
        return dos_general_failure;
    }
    const PathParts parts = resolve_directory_part(pattern, m_current_directory, &m_aliases);
    if (!parts.ok()) {
        return parts.error;
    }
    if (!parts.written.empty()) {
        m_found = list_directory(parts.directory, parts.written, search_attributes, m_aliases);
    }
    return find_next(record);
}

uint16_t DosFiles::find_next(std::span<uint8_t, search_record_bytes> record) {
    if (m_next_found >= m_found.size() ||
        (m_next_found > 0 && search_id_of(record) != m_search_id)) {
        return dos_no_more_files;
    }
    fill_search_record(record, m_found[m_next_found], m_search_id,
                       static_cast<uint32_t>(m_next_found));
    ++m_next_found;
    return 0;
}

DosResult<std::string> DosFiles::current_directory(uint8_t drive) const {
    if (drive != 0 && drive != drive_c + 1) {
        return {dos_invalid_drive};
    }
    return {0, dos_directory_form(m_current_directory, &m_aliases)};
}

HostPath DosFiles::host_path(std::string_view name) const {
    return resolve_existing(name, m_current_directory, &m_aliases);
}

std::string DosFiles::new_file_path(std::string_view name) const {
    const HostPath path = resolve_for_create(name, m_current_directory, &m_aliases);
    return path.ok() ? path.path : written_host_path(name, m_current_directory);
}

std::string DosFiles::found_name(std::span<const uint8_t, search_record_bytes> record) const {
    const uint32_t index = entry_index_of(record);
    if (search_id_of(record) != m_search_id || index >= m_found.size()) {
        return {};
    }
    return m_found[index].name;
}

DosResult<std::string> DosFiles::true_name(std::string_view name) const {
    const HostPath path = host_path(name);
    if (!path.ok()) {
        return {path.error};
    }
    return {0, "C:\\" + dos_directory_form(path.path, &m_aliases)};
}

std::string DosFiles::dos_name_of(std::string_view host_path) const {
    std::string name;
    std::string directory = host_path.starts_with('/') ? "/" : m_current_directory;
    size_t start = 0;
    while (start <= host_path.size()) {
        const size_t slash = std::min(host_path.find('/', start), host_path.size());
        const std::string component(host_path.substr(start, slash - start));
        if (component == "..") {
            directory.erase(std::max<size_t>(directory.rfind('/'), 1));
            name += component;
        } else if (component == ".") {
            name += component;
        } else if (!component.empty()) {
            name += m_aliases.dos_name(directory, component);
            directory = join_path(directory, component);
        }
        if (slash < host_path.size()) {
            name += '/';
        }
        start = slash + 1;
    }
    return name;
}

uint16_t DosFiles::set_current_directory(std::string_view name) {
    const HostPath path = host_path(name);
    if (!path.ok()) {
        return path.error == dos_file_not_found ? dos_path_not_found : path.error;
    }
    struct stat info {};
    if (::stat(path.path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return dos_path_not_found;
    }
    m_current_directory = path.path;
    return 0;
}

DosResult<DiskSpace> DosFiles::disk_space(uint8_t drive) {
    if (drive != 0 && drive != drive_c + 1) {
        return {dos_invalid_drive};
    }
    switch (planned_device_error(FileOperation::DiskSpace)) {
    case Decision::Retry:
        break;
    case Decision::Ignore:
        return {0, DiskSpace{}};
    case Decision::Fail:
        return {dos_general_failure};
    }
    struct statvfs system {};
    if (::statvfs(m_current_directory.c_str(), &system) != 0) {
        return {dos_error_for(errno)};
    }
    const uint64_t block_bytes = system.f_frsize != 0 ? system.f_frsize : system.f_bsize;
    const uint64_t total_bytes = static_cast<uint64_t>(system.f_blocks) * block_bytes;
    const uint64_t free_bytes = static_cast<uint64_t>(system.f_bavail) * block_bytes;
    // Clusters large enough that the whole disk counts in 16 bits.
    const uint64_t per_cluster = std::clamp<uint64_t>(
        (total_bytes + sector_bytes * most_clusters - 1) / (sector_bytes * most_clusters), 1,
        0xFFFF);
    const uint64_t cluster_bytes = per_cluster * sector_bytes;
    DiskSpace space;
    space.sectors_per_cluster = static_cast<uint16_t>(per_cluster);
    space.bytes_per_sector = static_cast<uint16_t>(sector_bytes);
    space.total_clusters =
        static_cast<uint16_t>(std::min(total_bytes / cluster_bytes, most_clusters));
    space.free_clusters =
        static_cast<uint16_t>(std::min(free_bytes / cluster_bytes, most_clusters));
    return {0, space};
}

} // namespace pc
