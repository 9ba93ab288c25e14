// Whole-file access: every file the editor keeps (a window's text, the config image, the macro
// table, the Graf canvas) moves between the disk and one buffer in one read or one write (in
// pieces of 65,535 bytes, the most one DOS call moves, for a text file of UTF-8 that is larger).
// A failure gives a code for the caller to show in the error box: a DOS error code, 29 or 30 for
// a short write or read, 255 for a file too big for its buffer, or 0 when the critical-error line
// has already spoken to the user. Both operations clear the critical-error flag before they
// return, whatever the outcome.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/critical_error_state.h"
#include "core/message_table.h"
#include "pc/pc.h"

namespace tarn {

// What to move: the file's name (drive and path allowed; without them it is in the DOS current
// directory), the buffer, and a length: for a read the most bytes the buffer takes, for a write
// the number of bytes to write. The length never reaches beyond the buffer. A name of blanks (a
// window without a file name) names no file: a read fails with 2 and a write with 3.
struct FileRecord {
    std::string_view name;
    std::span<uint8_t> buffer;
    uint32_t length = 0;
};

struct [[nodiscard]] FileResult {
    bool ok = false;         // the whole file was moved
    uint16_t code = 0;       // on failure: the code to show, 0 when nothing more is to be shown
    uint32_t size_bytes = 0; // after a read: the file's size (the bytes read)
};

// Where a read in pieces puts the file: start(size) tells the file's size first; room(wanted)
// gives the place for the next piece (at most wanted bytes, which is at most 65,535 and never
// more than the bytes left), or nothing when there is no memory for it, which ends the read with
// 255 "FILE TOO BIG"; received(n) says that the first n bytes of that place hold the file's next
// bytes. start and received return false when there is no memory, with the same end.
class ReadSink {
  public:
    virtual bool start(uint32_t size) = 0;
    virtual std::span<uint8_t> room(uint32_t wanted) = 0;
    virtual bool received(uint32_t n) = 0;

  protected:
    ~ReadSink() = default;
};

// What a write in pieces writes: the next piece of the file, empty once it is all written.
class WriteSource {
  public:
    virtual std::span<const uint8_t> next_piece() = 0;

  protected:
    ~WriteSource() = default;
};

// Reads the whole file, of at most limit bytes, into the places the sink gives.
FileResult read_file_in_pieces(pc::Pc& pc, CriticalErrorState& critical, std::string_view name,
                               uint32_t limit, ReadSink& sink);
// Writes the pieces as the whole file, as write_whole_file does (size_bytes: the bytes written).
FileResult write_file_in_pieces(pc::Pc& pc, CriticalErrorState& critical, std::string_view name,
                                WriteSource& source);

// Reads the whole file into the start of the buffer; the bytes behind it are not touched.
FileResult read_whole_file(pc::Pc& pc, CriticalErrorState& critical, const FileRecord& record);
// Reads the whole file, of at most limit bytes, into host memory of its size (nothing after a
// failure).
FileResult read_whole_file(pc::Pc& pc, CriticalErrorState& critical, std::string_view name,
                           uint32_t limit, std::vector<uint8_t>& bytes);

// Writes length bytes of the buffer as the whole file, replacing a file of that name. The old
// file stays as it was until the new one is complete on the disk.
FileResult write_whole_file(pc::Pc& pc, CriticalErrorState& critical, const FileRecord& record);

} // namespace tarn
