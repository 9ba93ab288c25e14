// The DOS file services on the host's file system: open, create, read, write, seek and close
// through handles, find first and find next, the current drive and directory, and the free disk
// space, each giving the DOS error codes of dos_errors.h. Names are DOS names as dos_path.h
// resolves them, against a DOS current directory kept here (it starts as the host's).
//
// A device error goes to the critical-error handler that the program installed (device_retry.h):
// Retry repeats the host call from where the failed try began, Ignore makes the service return
// as if it had succeeded (a read or write reports the count asked for and moves the file pointer
// past it, find first finds nothing, disk space reports none; open and create, which would have
// no handle to give, fail with general failure), and End ends the program. Without a handler the
// service fails with general failure.
//
// Creating a file never touches the file of that name until the new one is complete: close puts
// it in place (file_replacement.h) only when every write succeeded. A write that failed, fell
// short or met an ignored device error leaves the old file, or no file, as it was.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/device_retry.h"
#include "pc/dos_errors.h"
#include "pc/dos_path.h"
#include "pc/dos_search.h"
#include "pc/file_identity.h"
#include "pc/file_replacement.h"
#include "pc/host.h"
#include "pc/name_aliases.h"

namespace pc {

struct Pc;

// A service's value, or the DOS error code that it failed with.
template <class Value> struct [[nodiscard]] DosResult {
    uint16_t error = 0;
    Value value{};
    bool ok() const { return error == 0; }
};

// INT 21h function 42h: where a move of the file pointer counts from.
enum class SeekOrigin : uint8_t { Start = 0, Current = 1, End = 2 };

// Function 36h.
struct DiskSpace {
    uint16_t sectors_per_cluster = 0;
    uint16_t free_clusters = 0;
    uint16_t bytes_per_sector = 0;
    uint16_t total_clusters = 0;
};

// Drive numbers: function 19h counts A: as 0, functions 36h and 47h count the current drive as
// 0 and A: as 1.
inline constexpr uint8_t drive_c = 2;

class DosFiles {
  public:
    // The DOS handles a program may have open at once: 5 to 19, as with FILES=20.
    static constexpr uint16_t first_handle = 5;
    static constexpr uint16_t handle_limit = 20;

    explicit DosFiles(Pc& pc);
    ~DosFiles();
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

    // Function 3Dh: opens an existing file; access mode 0 read, 1 write, 2 both (the sharing
    // bits above are accepted and not used).
    DosResult<uint16_t> open(std::string_view name, uint8_t access_mode);
    // Function 3Ch: a new, empty file for reading and writing that replaces any file of that name
    // when it is closed. Attribute bit 0 makes a new file read-only.
    DosResult<uint16_t> create(std::string_view name, uint8_t attribute = 0);
    // Function 3Fh: reads up to buffer.size() bytes (at most 65,535); fewer at the end of the file.
    DosResult<uint16_t> read(uint16_t handle, std::span<uint8_t> buffer);
    // Function 40h: writes the bytes (at most 65,535); a count below the size means the disk is
    // full. Writing no bytes cuts the file at the file pointer.
    DosResult<uint16_t> write(uint16_t handle, std::span<const uint8_t> bytes);
    // Function 42h: moves the file pointer and gives its new place.
    DosResult<uint32_t> seek(uint16_t handle, int32_t offset, SeekOrigin origin);
    // Function 3Eh: 0 or a DOS code. A created file is put in place here.
    [[nodiscard]] uint16_t close(uint16_t handle);

    // Functions 4Eh and 4Fh, with the record as the disk transfer area (function 1Ah). find_first
    // gives path not found for a missing directory and no more files when nothing matches.
    [[nodiscard]] uint16_t find_first(std::string_view pattern, uint8_t search_attributes,
                                      std::span<uint8_t, search_record_bytes> record);
    [[nodiscard]] uint16_t find_next(std::span<uint8_t, search_record_bytes> record);
    // The whole name of the entry that a record of the last search holds, as the long-name find
    // services give it (empty for a record of another search).
    std::string found_name(std::span<const uint8_t, search_record_bytes> record) const;

    // Function 60h: the full name of an existing file or directory, C:\ and its directories and
    // name in the host's case (each by its DOS name).
    DosResult<std::string> true_name(std::string_view name) const;
    // The DOS name by which the program reaches a host path (absolute, or relative to the DOS
    // current directory), as DOS hands a command line to a program: each component by its DOS
    // name, "/" kept between them.
    std::string dos_name_of(std::string_view host_path) const;

    // Function 19h: always C:.
    uint8_t current_drive() const { return drive_c; }
    // Function 47h for the current drive (0) or C: (3): the directory in DOS form, in the host's
    // case; invalid drive for any other drive.
    DosResult<std::string> current_directory(uint8_t drive = 0) const;
    // Function 3Bh: changes the DOS current directory (the host process's stays where it is).
    [[nodiscard]] uint16_t set_current_directory(std::string_view name);
    // The DOS current directory as a host path.
    const std::string& host_current_directory() const { return m_current_directory; }
    // The host path of an existing file or directory, resolved as open() resolves it.
    HostPath host_path(std::string_view name) const;
    // The host path a new file of that name gets, as create() resolves it; where its directory
    // cannot be found, the name as written (see written_host_path).
    std::string new_file_path(std::string_view name) const;

    // Function 36h for the current drive (0) or C: (3): the space of the file system that holds
    // the current directory, in 512-byte sectors and clusters few enough to count in 16 bits.
    DosResult<DiskSpace> disk_space(uint8_t drive = 0);

    // Function 43h, get: the attributes of an existing file or directory (attribute_directory, or
    // attribute_read_only for a file the program cannot write); file not found for a name that
    // is neither.
    DosResult<uint8_t> attributes(std::string_view name) const;

    // The identity of an existing file (file_identity.h), by which the editor tells whether another
    // program has changed it; file not found when there is none.
    DosResult<FileIdentity> identity(std::string_view name) const;

    // How many handles are open.
    int open_count() const;
    // Closes every handle and drops every created file not yet closed, whose old file stays: the
    // program is ending without closing them.
    void drop_open_files();

  private:
    struct OpenFile {
        int fd = -1;
        bool readable = false;
        bool writable = false;
        Replacement replacement; // a created file: how close puts it in place
        bool in_use() const { return fd >= 0; }
    };

    OpenFile* find(uint16_t handle);
    DosResult<uint16_t> store(OpenFile file);
    // A created file at a host path, with the device errors asked about.
    DosResult<uint16_t> create_host_file(const std::string& path, const NewFileRules& rules);

    DeviceRetry m_retry;
    std::string m_current_directory;     // host path
    mutable NameAliases m_aliases;       // given out as names are listed or looked at
    mode_t m_new_file_mode = 0644;       // 0666 less the process's umask
    std::vector<OpenFile> m_files;       // by handle
    std::vector<DirectoryEntry> m_found; // the entries of the last find first
    size_t m_next_found = 0;
    uint32_t m_search_id = 0;
};

} // namespace pc
