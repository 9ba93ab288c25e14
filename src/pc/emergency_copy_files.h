// Where an emergency copy goes and how it is written there. A copy goes beside its file as
// NAME.save (NAME.save.1, NAME.save.2 ... when that name is taken). Where it cannot be written
// there (a read-only or full disk, a directory that is gone), it goes to the first of the fallback
// directories that takes it: $XDG_STATE_HOME/tarn (~/.local/state/tarn when XDG_STATE_HOME is not
// set; the directories missing below the home directory are made, with mode 0700), then $HOME,
// then $TMPDIR or /tmp. There its name is the whole path of its file, each "%" written as %25 and
// each "/" as %2F, with ".save" after it, so that the name says which file the copy holds.
//
// A copy has mode 0600. It is written under a hidden name and takes its own only once every byte
// is on the disk, by a hard link, which never replaces a file and never follows a symbolic link.
// A fallback directory is used only when it belongs to the user or to root and no one else can
// remove or replace the files in it (it is not writable by others, or it is sticky, as /tmp is).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/emergency_copy_writer.h"

namespace pc {

class Host;
struct Pc;

// A fallback directory, and the part of it that must exist already: the directories below that
// part are made when they are missing.
struct FallbackDirectory {
    std::string path;
    std::string existing_part;
};

// The fallback directories in the order they are tried, as the host's environment gives them.
// Only absolute paths count: a relative XDG_STATE_HOME, HOME or TMPDIR is passed over.
std::vector<FallbackDirectory> fallback_directories(const Host& host);

// The name of the copy of the file at text_path in a fallback directory: the n-th free one. A
// path whose name would be too long for a directory entry keeps its end (its last directories and
// its file's name), after "...".
std::string fallback_copy_name(std::string_view text_path, unsigned n);

// Writes the bytes as the emergency copy of the text of that DOS name (resolved as a new file of
// that name is, against the DOS current directory; a name whose directory is gone counts from it
// as written): beside its file, else in the fallback directories of the host's environment. The
// host's planned faults apply to each attempt (Create, then Write). Never throws.
EmergencyCopy write_emergency_copy(Pc& pc, std::string_view name,
                                   std::span<const uint8_t> bytes) noexcept;
// The same for bytes that come in pieces, written one after the other.
using Pieces = std::span<const std::span<const uint8_t>>;
EmergencyCopy write_emergency_copy(Pc& pc, std::string_view name, Pieces pieces) noexcept;

} // namespace pc
