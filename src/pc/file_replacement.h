// How the new version of a file takes the old one's place on the host, so that a save never
// leaves a half-written file. Usually the new bytes go to a file beside the old one, which is
// renamed over it once it is complete and on the disk, with the old file's permissions, owner
// and extended attributes. A file that other names link to, or that belongs to another user (the
// new file cannot be given its owner and group), is written over its own bytes instead, once the
// new file beside it is complete, so that every name sees the new text and its owner stays; a
// file in a directory where no file can be made is written over its own bytes from a copy in
// memory. Either way the room the new bytes need is made before the first old byte is written
// over, so that a full disk leaves the old file as it was; a copy over that fails keeps the new
// file beside the old one as NAME.save.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include "pc/device_retry.h"

namespace pc {

// How a created file reaches its target when it is closed.
enum class Placement : uint8_t {
    None,     // an opened file: nothing to put in place
    Rename,   // the new file beside the target is renamed over it
    CopyOver, // the new file beside the target is copied over the target's own bytes
    InPlace,  // the new bytes, gathered in memory, are copied over the target's own bytes
};

// What a new file is made with.
struct NewFileRules {
    mode_t mode = 0644;     // of a file that did not exist: 0666 less the umask
    bool read_only = false; // a file that did not exist gets no write permission
};

// A created file on its way to its target.
struct Replacement {
    Placement placement = Placement::None;
    std::string target_path;  // where close puts it
    std::string created_path; // the new file beside the target (Rename and CopyOver)
    int target_fd = -1;       // InPlace: the target, open to be written over
    bool abandoned = false;   // a write failed: close drops the new version
    uint16_t failure = 0;     // what close reports for an abandoned version

    bool replaces() const { return placement != Placement::None; }
    // A write failed: the version is dropped when it is closed, and close reports the first
    // failure (0: the user has been told already).
    void abandon(uint16_t code) {
        abandoned = true;
        if (failure == 0) {
            failure = code;
        }
    }
};

// What begin_replacement made: the file to write the new bytes to and how it is put in place,
// or why there is none.
struct NewVersion {
    int fd = -1;
    Replacement replacement;
    uint16_t refusal = 0; // a DOS code for what is refused before any host call fails
    int host_error = 0;   // the host error of the call that failed
};

// Begins the new version of the file at a host path (a symbolic link there keeps naming the file
// it names: that file is the one replaced).
NewVersion begin_replacement(const std::string& target, const NewFileRules& rules);

// Puts the new version, written to fd, in place (or drops it when it was abandoned) and closes
// fd: 0 or a DOS code. The flush to the disk and the copy over the target meet device errors
// through `retry`.
uint16_t finish_replacement(int fd, Replacement& replacement, DeviceRetry& retry);

// Closes fd and removes the new version: the old file stays as it was.
void drop_replacement(int fd, const Replacement& replacement);

// How the room for the new bytes is made before the old ones are written over.
enum class RoomMaking : uint8_t {
    Reserve,   // the file system reserves it; where it cannot, as TailFirst
    TailFirst, // the bytes beyond the old end are written first
};

// Writes the bytes of the file open as source_fd over those of the file open as target_fd, from
// its start, cuts it to their length and syncs it: 0, or the host error that stopped it. When
// the room the new bytes need cannot be made, the target is left as it was; a failure after that
// may leave part of the new bytes in it. `fault` is the host's planned fault for the copy: a
// short transfer is a disk without that room, a device error part-way stops it half-way.
int write_over(int source_fd, int target_fd, FileFault fault = FileFault::None,
               RoomMaking room = RoomMaking::Reserve);

// The first free name of NAME.save, NAME.save.1, NAME.save.2 ... beside target_path, taken by
// giving the file at path that name without ever replacing a file: the name it now has, or
// nothing when it could not be given one (the file is then left where it was).
std::optional<std::string> keep_as_save_copy(const std::string& path,
                                             const std::string& target_path);

// How many NAME.save names are tried before a copy is given up.
inline constexpr unsigned save_copy_names = 1000;

// The name NAME.save (n = 0) or NAME.save.n for a file path.
std::string save_copy_name(const std::string& target_path, unsigned n);

} // namespace pc
