#include "core/file_layer.h"

#include <algorithm>

#include "pc/dos_errors.h"

namespace tarn {

namespace {

constexpr uint32_t largest_transfer = 0xFFFF; // the most bytes one DOS read or write moves

// The code for a failure: none to show when the user gave the operation up at the critical-error
// line.
FileResult failed(const CriticalErrorState& critical, uint16_t code) {
    return FileResult{false, critical.flag ? uint16_t{0} : code, 0};
}

// A name of blanks, or no name at all, is what a window without a file name holds: it names no
// file, so nothing is opened and nothing is created under it.
bool names_no_file(std::string_view name) {
    return name.find_first_not_of(' ') == std::string_view::npos;
}

uint32_t usable_length(const FileRecord& record) {
    return static_cast<uint32_t>(std::min<size_t>(record.length, record.buffer.size()));
}

// Every path closes the file: a handle left open after a given-up device error would stay taken
// for the rest of the run. The buffer for a file of a size within the limit is given by
// buffer_for.
template <class BufferFor>
FileResult read_file(pc::DosFiles& files, const CriticalErrorState& critical, std::string_view name,
                     uint32_t limit, BufferFor buffer_for) {
    if (names_no_file(name)) {
        return failed(critical, pc::dos_file_not_found);
    }
    const pc::DosResult<uint16_t> opened = files.open(name, 0);
    if (!opened.ok()) {
        return failed(critical, opened.error);
    }
    const uint16_t handle = opened.value;
    auto close_and_fail = [&](uint16_t code) {
        static_cast<void>(files.close(handle));
        return failed(critical, code);
    };
    const pc::DosResult<uint32_t> end = files.seek(handle, 0, pc::SeekOrigin::End);
    if (!end.ok()) {
        return close_and_fail(end.error);
    }
    const pc::DosResult<uint32_t> start = files.seek(handle, 0, pc::SeekOrigin::Start);
    if (!start.ok()) {
        return close_and_fail(start.error);
    }
    if (critical.flag) {
        return close_and_fail(0);
    }
    if (end.value > limit) {
        return close_and_fail(file_too_big);
    }
    const uint32_t size = end.value;
    const std::span<uint8_t> buffer = buffer_for(size);
    for (uint32_t done = 0; done < size;) {
        const uint32_t piece = std::min(size - done, largest_transfer);
        const pc::DosResult<uint16_t> got = files.read(handle, buffer.subspan(done, piece));
        if (!got.ok()) {
            return close_and_fail(got.error);
        }
        if (critical.flag) {
            return close_and_fail(0);
        }
        if (got.value < piece) {
            return close_and_fail(pc::dos_read_fault);
        }
        done += piece;
    }
    const uint16_t closed = files.close(handle);
    if (closed != 0 || critical.flag) {
        return failed(critical, closed);
    }
    return FileResult{true, 0, size};
}

FileResult write_file(pc::DosFiles& files, const CriticalErrorState& critical,
                      const FileRecord& record) {
    if (names_no_file(record.name)) {
        return failed(critical, pc::dos_path_not_found);
    }
    const pc::DosResult<uint16_t> created = files.create(record.name);
    if (!created.ok()) {
        return failed(critical, created.error);
    }
    const uint16_t handle = created.value;
    const uint32_t length = usable_length(record);
    uint32_t done = 0;
    pc::DosResult<uint16_t> written;
    do { // once at least: writing no bytes leaves an empty file
        const uint32_t piece = std::min(length - done, largest_transfer);
        written = files.write(handle, record.buffer.subspan(done, piece));
        if (!written.ok() || critical.flag || written.value < piece) {
            break;
        }
        done += piece;
    } while (done < length);
    // Closing a file whose write failed drops the new bytes and keeps the old file.
    const uint16_t closed = files.close(handle);
    if (!written.ok()) {
        return failed(critical, written.error);
    }
    if (critical.flag) {
        return failed(critical, 0);
    }
    if (done < length) {
        return failed(critical, pc::dos_write_fault);
    }
    if (closed != 0 || critical.flag) {
        return failed(critical, closed);
    }
    return FileResult{true, 0, length};
}

} // namespace

FileResult read_whole_file(pc::Pc& pc, CriticalErrorState& critical, const FileRecord& record) {
    const FileResult result = read_file(pc.files, critical, record.name, usable_length(record),
                                        [&](uint32_t) { return record.buffer; });
    critical.flag = false;
    return result;
}

FileResult read_whole_file(pc::Pc& pc, CriticalErrorState& critical, std::string_view name,
                           uint32_t limit, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const FileResult result = read_file(pc.files, critical, name, limit, [&](uint32_t size) {
        bytes.resize(size);
        return std::span<uint8_t>(bytes);
    });
    if (!result.ok) {
        bytes.clear();
    }
    critical.flag = false;
    return result;
}

FileResult write_whole_file(pc::Pc& pc, CriticalErrorState& critical, const FileRecord& record) {
    const FileResult result = write_file(pc.files, critical, record);
    critical.flag = false;
    return result;
}

} // namespace tarn
