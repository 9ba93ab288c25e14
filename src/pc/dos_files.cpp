/*
 * Carries out the DOS file services on host files, with handles that index the table m_files. A
 * service that may meet a device error makes its host calls in an attempt run by m_retry, leaves
 * the outcome in a captured variable, and mostly lets result_of turn both into a DOS result. A
 * created file carries a Replacement, which a failing write abandons with the code to report and
 * which close finishes. A search keeps its list in m_found from find_first on, and the caller's
 * record is tied to it by the search's number.
 */
#include "pc/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "pc/byte_transfer.h"
#include "pc/dos_path.h"
#include "pc/pc.h"

namespace pc {

namespace {

// Counts are returned in 16 bits, so read and write cut each request to this before they cast to
// uint16_t.
constexpr size_t largest_transfer_bytes = 0xFFFF;
constexpr uint64_t sector_bytes = 512;
constexpr uint64_t most_clusters = 0xFFFF;

std::string host_working_directory() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) {
        // The call fails when the directory has been removed or its path is too long; the root
        // keeps the starting directory an absolute path.
        return "/";
    }
    return buffer;
}

mode_t new_file_mode() {
    // The host tells its mask only when a new one is set, so it is set to 0 and put back at once.
    // A mask of 022 gives files the mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

uint32_t clamp32(off_t position) {
    // A position beyond 32 bits gives FFFFFFFFh. So does a negative one, which the cast makes
    // huge.
    return static_cast<uint32_t>(std::min<uintmax_t>(static_cast<uintmax_t>(position), UINT32_MAX));
}

// The result of a service whose host call was tried: `done` when a try ran to its end and
// succeeded, the DOS code of the error it met otherwise, `ignored` when the handler said to go on
// as if it had succeeded, and general failure when the handler gave up.
template <class Value>
DosResult<Value> result_of(const Retried& tried, DosResult<Value> done,
                           DosResult<Value> ignored = {dos_general_failure}) {
    switch (tried.end) {
    case RetryEnd::Done:
        // No host error does not yet mean success: an attempt that refuses the request puts the
        // DOS code into its result and returns 0, so that the handler is not asked, and the code
        // comes out here through done.
        return tried.error == 0 ? done : DosResult<Value>{dos_error_for(tried.error)};
    case RetryEnd::Ignored:
        return ignored;
    case RetryEnd::Failed:
        break;
    }
    return {dos_general_failure};
}

} // namespace

// The working directory and the file mode are taken once, here; a later change of the process's
// own directory or mask does not reach the services. The table has slots below first_handle too,
// never given out, so that a handle is its own index.
DosFiles::DosFiles(Pc& pc)
    : m_retry(pc),
      m_current_directory(host_working_directory()),
      m_new_file_mode(new_file_mode()),
      m_files(handle_limit) {}

DosFiles::~DosFiles() {
    drop_open_files();
}

// Lets go of the open files without completing them: a replacement goes to drop_replacement, not
// to finish_replacement as in close. Each slot is then reset, so that calling this before the
// destructor runs does no harm.
void DosFiles::drop_open_files() {
    for (OpenFile& file : m_files) {
        if (file.in_use()) {
            drop_replacement(file.fd, file.replacement);
            file = OpenFile{};
        }
    }
}

DosFiles::OpenFile* DosFiles::find(uint16_t handle) {
    // The range is checked before the table is indexed, since the handle comes from the program.
    if (handle < first_handle || handle >= handle_limit || !m_files[handle].in_use()) {
        return nullptr;
    }
    return &m_files[handle];
}

// Gives the file the lowest free handle, as DOS does. The file is taken over in either case: when
// no slot is free it is dropped here, so a caller has nothing to clean up.
DosResult<uint16_t> DosFiles::store(OpenFile file) {
    for (uint16_t handle = first_handle; handle < handle_limit; ++handle) {
        if (!m_files[handle].in_use()) {
            m_files[handle] = std::move(file);
            return {0, handle};
        }
    }
    drop_replacement(file.fd, file.replacement);
    return {dos_too_many_open_files};
}

int DosFiles::open_count() const {
    return static_cast<int>(std::count_if(m_files.begin(), m_files.end(),
                                          [](const OpenFile& f) { return f.in_use(); }));
}

DosResult<uint16_t> DosFiles::open(std::string_view name, uint8_t access_mode) {
    // The low three bits are the access (0 read, 1 write, 2 both) and the bits above them are
    // ignored, so 42h opens for reading and writing.
    const uint8_t access = access_mode & 0x07;
    if (access > 2) {
        return {dos_invalid_access};
    }
    DosResult<uint16_t> opened;
    const Retried tried = m_retry.run(FileOperation::Open, DiskAccess::Read, [&](FileFault) {
        // The name is resolved inside the attempt, so each retry looks it up afresh.
        const HostPath path = host_path(name);
        if (!path.ok()) {
            opened = {path.error};
            return 0;
        }
        const int flags = access == 0 ? O_RDONLY : access == 1 ? O_WRONLY : O_RDWR;
        // Not blocking, so that a pipe without a writer cannot hang the open; it is refused
        // below like every file that is not a regular file.
        const int fd = ::open(path.path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) {
            return errno;
        }
        struct stat info {};
        // A file without a single write bit is refused for writing even when the host has opened
        // it, as it does for the superuser.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
            (access != 0 && (info.st_mode & 0222) == 0)) {
            ::close(fd);
            opened = {dos_access_denied};
            return 0;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // Unlike in create_host_file, no replacement is begun: writes go straight into the opened
        // file.
        OpenFile file;
        file.fd = fd;
        file.readable = access != 1;
        file.writable = access != 0;
        opened = store(std::move(file));
        return 0;
    });
    return result_of(tried, opened);
}

DosResult<uint16_t> DosFiles::create(std::string_view name, uint8_t attribute) {
    const HostPath path = resolve_for_create(name, m_current_directory, &m_aliases);
    if (!path.ok()) {
        return {path.error};
    }
    NewFileRules rules;
    rules.mode = m_new_file_mode;
    // Of the attribute bits only read-only is passed on.
    rules.read_only = (attribute & attribute_read_only) != 0;
    return create_host_file(path.path, rules);
}

DosResult<uint16_t> DosFiles::create_host_file(const std::string& path, const NewFileRules& rules) {
    // Checked before the attempt, so that no new version is begun that no handle could take; store
    // would notice only afterwards.
    if (open_count() >= handle_limit - first_handle) {
        return {dos_too_many_open_files};
    }
    DosResult<uint16_t> created;
    const Retried tried = m_retry.run(FileOperation::Create, DiskAccess::Write, [&](FileFault) {
        NewVersion made = begin_replacement(path, rules);
        if (made.host_error != 0) {
            // A host error goes back to the retry loop, which may ask the handler. A refusal is
            // already a DOS code, so it is left in the result and ends the loop.
            return made.host_error;
        }
        if (made.refusal != 0) {
            created = {made.refusal};
            return 0;
        }
        OpenFile file;
        file.fd = made.fd;
        file.readable = true;
        file.writable = true;
        file.replacement = std::move(made.replacement);
        created = store(std::move(file));
        return 0;
    });
    return result_of(tried, created);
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
    // Remembered so that each retry reads from the same place into the start of the buffer again.
    const off_t start = ::lseek(file->fd, 0, SEEK_CUR);
    size_t done = 0;
    const Retried tried = m_retry.run(
        FileOperation::Read, DiskAccess::Read,
        [&](FileFault fault) {
            // The end of the file is no error for a read, hence the 0: with 100 bytes left and 512
            // wanted, one host call moves 100, the next moves none, and the result is a plain
            // count of 100.
            const Transfer got = planned_transfer(fault, wanted, 0, [&](size_t at, size_t count) {
                return ::read(file->fd, buffer.data() + at, count);
            });
            done = got.done_bytes;
            return got.error;
        },
        [&] { ::lseek(file->fd, start, SEEK_SET); });
    // The program is told that it got all it asked for, so the pointer must stand where a full
    // read leaves it: from 1000, with 512 wanted, at 1512. The buffer keeps whatever the last try
    // put there.
    if (tried.end == RetryEnd::Ignored) {
        ::lseek(file->fd, start + static_cast<off_t>(wanted), SEEK_SET);
    }
    return result_of(tried, DosResult<uint16_t>{0, static_cast<uint16_t>(done)},
                     {0, static_cast<uint16_t>(wanted)});
}

DosResult<uint16_t> DosFiles::write(uint16_t handle, std::span<const uint8_t> bytes) {
    OpenFile* file = find(handle);
    if (file == nullptr) {
        return {dos_invalid_handle};
    }
    if (!file->writable) {
        return {dos_access_denied};
    }
    Replacement& replacement = file->replacement;
    const size_t wanted = std::min(bytes.size(), largest_transfer_bytes);
    const off_t start = ::lseek(file->fd, 0, SEEK_CUR);
    // Writing no bytes sets the file's length to the pointer, as in DOS: at 100 in a file of 300
    // bytes it cuts off the last 200, and beyond the end it lengthens the file.
    if (wanted == 0) {
        if (::ftruncate(file->fd, start) != 0) {
            const uint16_t code = dos_error_for(errno);
            replacement.abandon(code);
            return {code};
        }
        return {0, 0};
    }
    size_t done = 0;
    const Retried tried = m_retry.run(
        FileOperation::Write, DiskAccess::Write,
        [&](FileFault fault) {
            // A host write that moves nothing is taken as a full disk, which leads to the short
            // count below.
            const Transfer put =
                planned_transfer(fault, wanted, ENOSPC, [&](size_t at, size_t count) {
                    return ::write(file->fd, bytes.data() + at, count);
                });
            done = put.done_bytes;
            return put.error;
        },
        [&] { ::lseek(file->fd, start, SEEK_SET); });
    // The end is sorted out here and not by result_of, because each failure must also abandon the
    // replacement, with the code that suits it.
    switch (tried.end) {
    case RetryEnd::Done:
        break;
    case RetryEnd::Ignored:
        replacement.abandon(0); // the handler has told the user; close reports nothing more
        ::lseek(file->fd, start + static_cast<off_t>(wanted), SEEK_SET);
        return {0, static_cast<uint16_t>(wanted)};
    case RetryEnd::Failed:
        replacement.abandon(dos_general_failure);
        return {dos_general_failure};
    }
    // DOS reports a full disk as success with a smaller count: 300 of 512 bytes written gives no
    // error and 300. The program has to compare the counts; the fault itself is kept with the
    // replacement.
    if (tried.error == ENOSPC || tried.error == EDQUOT || tried.error == EFBIG) {
        replacement.abandon(dos_write_fault);
        return {0, static_cast<uint16_t>(done)}; // a short count: the disk is full
    }
    if (tried.error != 0) {
        const uint16_t code = dos_error_for(tried.error);
        replacement.abandon(code);
        return {code};
    }
    return {0, static_cast<uint16_t>(done)};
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
        // An enum variable can hold a value that is none of the three, and that is refused before
        // the file is touched.
        return {dos_invalid_function};
    }
    off_t position = 0;
    const Retried tried = m_retry.run(FileOperation::Seek, DiskAccess::Read, [&](FileFault) {
        // A failed seek leaves -1 here, but result_of then returns the error and not the position.
        position = ::lseek(file->fd, offset, whence);
        return position >= 0 ? 0 : errno;
    });
    // Asked after the tries, this is where the pointer really stands, and so the answer when the
    // handler says to ignore the error. If even this fails, 0 is reported.
    const off_t unmoved = std::max<off_t>(::lseek(file->fd, 0, SEEK_CUR), 0);
    return result_of(tried, DosResult<uint32_t>{0, clamp32(position)}, {0, clamp32(unmoved)});
}

uint16_t DosFiles::close(uint16_t handle) {
    OpenFile* file = find(handle);
    if (file == nullptr) {
        return dos_invalid_handle;
    }
    uint16_t result = 0;
    if (file->replacement.replaces()) {
        // Finishing the new version can still fail, and its code becomes the result of the close.
        result = finish_replacement(file->fd, file->replacement, m_retry);
    } else {
        // The outcome is dropped: whatever the handler answers, the descriptor is closed and the
        // result is 0.
        static_cast<void>(m_retry.planned_only(FileOperation::Close, DiskAccess::Read));
        ::close(file->fd);
    }
    *file = OpenFile{};
    // The slot has been emptied even when the result is an error, so the handle is invalid from
    // now on and a failed close cannot be tried again.
    return result;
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
    // Pipes, devices and the like count as not there, just as open takes only regular files.
    if (!S_ISREG(info.st_mode)) {
        return {dos_file_not_found};
    }
    // Read-only here means that this user may not write the file, whatever the reason, not only
    // that its write bits are clear.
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
    // The old list goes and the number moves on before anything can fail, so that a record of an
    // earlier search matches nothing even if this one ends in an error.
    m_found.clear();
    m_next_found = 0;
    ++m_search_id;
    const Retried tried = m_retry.planned_only(FileOperation::Search, DiskAccess::Read);
    if (tried.end != RetryEnd::Done) {
        // An ignored device error makes an empty search, not a failed one.
        return tried.end == RetryEnd::Ignored ? dos_no_more_files : dos_general_failure;
    }
    const PathParts parts = resolve_directory_part(pattern, m_current_directory, &m_aliases);
    if (!parts.ok()) {
        return parts.error;
    }
    // With no last component to match, the list stays empty and find_next answers that there are
    // no more files.
    if (!parts.written.empty()) {
        m_found = list_directory(parts.directory, parts.written, search_attributes, m_aliases);
    }
    return find_next(record);
}

uint16_t DosFiles::find_next(std::span<uint8_t, search_record_bytes> record) {
    // For the first entry the record's number is not compared, because find_first passes a record
    // that has not been filled yet. After that only a record of the latest search is accepted.
    if (m_next_found >= m_found.size() ||
        (m_next_found > 0 && search_id_of(record) != m_search_id)) {
        return dos_no_more_files;
    }
    // The number and index stored here are what found_name uses to get back to the entry.
    fill_search_record(record, m_found[m_next_found], m_search_id,
                       static_cast<uint32_t>(m_next_found));
    ++m_next_found;
    return 0;
}

DosResult<std::string> DosFiles::current_directory(uint8_t drive) const {
    // Drives count from 1 here and 0 is the current one, so C: is drive_c + 1.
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
    // There is no error to return, so a name that does not resolve gives the path as it was
    // written.
    return path.ok() ? path.path : written_host_path(name, m_current_directory);
}

std::string DosFiles::found_name(std::span<const uint8_t, search_record_bytes> record) const {
    const uint32_t index = entry_index_of(record);
    // The program may have kept the record from an earlier search; its index would then point at
    // some other file, so the name is empty.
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

// Rewrites a host path component by component. Since aliases are looked up by directory,
// `directory` follows along as the host directory that holds the next component, while slashes and
// dots are copied as they stand. From /home/u, "docs/../x" looks up docs in /home/u, steps into it
// and back out, and looks up x in /home/u again.
std::string DosFiles::dos_name_of(std::string_view host_path) const {
    std::string name;
    std::string directory = host_path.starts_with('/') ? "/" : m_current_directory;
    size_t start = 0;
    while (start <= host_path.size()) {
        const size_t slash = std::min(host_path.find('/', start), host_path.size());
        const std::string component(host_path.substr(start, slash - start));
        if (component == "..") {
            // Cuts the last component but never the leading slash: /home/u becomes /home, /home
            // becomes /, and / stays.
            directory.erase(std::max<size_t>(directory.rfind('/'), 1));
            name += component;
        } else if (component == ".") {
            name += component;
        } else if (!component.empty()) {
            name += m_aliases.dos_name(directory, component);
            directory = join_path(directory, component);
        }
        // Without a further slash the component ended at the end of the path, and start then moves
        // past it and ends the loop.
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
        // A directory that is missing is a path not found in DOS, not a file not found.
        return path.error == dos_file_not_found ? dos_path_not_found : path.error;
    }
    struct stat info {};
    if (::stat(path.path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return dos_path_not_found;
    }
    // Set only after every check has passed, so a failed call leaves the old directory in force.
    // The host process's own working directory is not changed.
    m_current_directory = path.path;
    return 0;
}

DosResult<DiskSpace> DosFiles::disk_space(uint8_t drive) {
    if (drive != 0 && drive != drive_c + 1) {
        return {dos_invalid_drive};
    }
    struct statvfs system {};
    const Retried tried = m_retry.run(FileOperation::DiskSpace, DiskAccess::Read, [&](FileFault) {
        return ::statvfs(m_current_directory.c_str(), &system) == 0 ? 0 : errno;
    });
    if (!tried.succeeded()) {
        // An ignored error is reported as success with a DiskSpace as it is constructed.
        return result_of(tried, DosResult<DiskSpace>{}, {0, DiskSpace{}});
    }
    const uint64_t block_bytes = system.f_frsize != 0 ? system.f_frsize : system.f_bsize;
    const uint64_t total_bytes = static_cast<uint64_t>(system.f_blocks) * block_bytes;
    // f_bavail leaves out the blocks that the host reserves for the superuser, so this is what the
    // user can really fill.
    const uint64_t free_bytes = static_cast<uint64_t>(system.f_bavail) * block_bytes;
    // Clusters large enough that the whole disk counts in 16 bits.
    const uint64_t per_cluster = std::clamp<uint64_t>(
        (total_bytes + sector_bytes * most_clusters - 1) / (sector_bytes * most_clusters), 1,
        0xFFFF);
    // The division above rounds up: 1 GiB over 65535 sectors of 512 bytes is a little more than
    // 32, so a cluster has 33 sectors, or 16896 bytes, and the disk has 63550 clusters. The lower
    // bound of 1 keeps the divisions below from dividing by zero on an empty file system.
    const uint64_t cluster_bytes = per_cluster * sector_bytes;
    DiskSpace space;
    space.sectors_per_cluster = static_cast<uint16_t>(per_cluster);
    space.bytes_per_sector = static_cast<uint16_t>(sector_bytes);
    // Beyond about 2 TB even the largest cluster is too small, and the counts stop at 65535.
    space.total_clusters =
        static_cast<uint16_t>(std::min(total_bytes / cluster_bytes, most_clusters));
    space.free_clusters =
        static_cast<uint16_t>(std::min(free_bytes / cluster_bytes, most_clusters));
    return {0, space};
}

} // namespace pc
