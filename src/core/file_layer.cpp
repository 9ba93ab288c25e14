#include "core/file_layer.h"

#include <algorithm>
#include <utility>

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

// A sink that reads the file into one buffer, given by buffer_for for a file of a size within the
// limit.
template <class BufferFor> class WholeBuffer final : public ReadSink {
  public:
    explicit WholeBuffer(BufferFor buffer_for) : m_buffer_for(buffer_for) {}
    bool start(uint32_t size) override {
        m_buffer = m_buffer_for(size);
        return true;
    }
    std::span<uint8_t> room(uint32_t wanted) override { return m_buffer.subspan(m_done, wanted); }
    bool received(uint32_t n) override {
        m_done += n;
        return true;
    }

  private:
    BufferFor m_buffer_for;
    std::span<uint8_t> m_buffer;
    uint32_t m_done = 0;
};

// Every path closes the file: a handle left open after a given-up device error would stay taken
// for the rest of the run.
FileResult read_file(pc::DosFiles& files, const CriticalErrorState& critical, std::string_view name,
                     uint32_t limit, ReadSink& sink) {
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
    // The DOS call's 32 bits give a file of 4 GB or more as its largest number: such a file is
    // refused whole rather than read up to there.
    if (end.value > limit || end.value == UINT32_MAX) {
        return close_and_fail(file_too_big);
    }
    const uint32_t size = end.value;
    if (!sink.start(size)) {
        return close_and_fail(file_too_big);
    }
    for (uint32_t done = 0; done < size;) {
        const std::span<uint8_t> room = sink.room(std::min(size - done, largest_transfer));
        if (room.empty()) {
            return close_and_fail(file_too_big);
        }
        const auto piece = static_cast<uint32_t>(room.size());
        const pc::DosResult<uint16_t> got = files.read(handle, room);
        if (!got.ok()) {
            return close_and_fail(got.error);
        }
        if (critical.flag) {
            return close_and_fail(0);
        }
        if (got.value < piece) {
            return close_and_fail(pc::dos_read_fault);
        }
        if (!sink.received(piece)) {
            return close_and_fail(file_too_big);
        }
        done += piece;
    }
    const uint16_t closed = files.close(handle);
    if (closed != 0 || critical.flag) {
        return failed(critical, closed);
    }
    return FileResult{true, 0, size};
}

// The bytes of one buffer, as one piece.
class WholeRecord final : public WriteSource {
  public:
    explicit WholeRecord(const FileRecord& record)
        : m_bytes(record.buffer.first(usable_length(record))) {}
    std::span<const uint8_t> next_piece() override { return std::exchange(m_bytes, {}); }

  private:
    std::span<const uint8_t> m_bytes;
};

FileResult write_file(pc::DosFiles& files, const CriticalErrorState& critical,
                      std::string_view name, WriteSource& source) {
    if (names_no_file(name)) {
        return failed(critical, pc::dos_path_not_found);
    }
    const pc::DosResult<uint16_t> created = files.create(name);
    if (!created.ok()) {
        return failed(critical, created.error);
    }
    const uint16_t handle = created.value;
    uint64_t done = 0;
    bool short_write = false;
    std::span<const uint8_t> piece = source.next_piece();
    // A file of no bytes is one write of none.
    pc::DosResult<uint16_t> written =
        piece.empty() ? files.write(handle, {}) : pc::DosResult<uint16_t>{};
    for (; written.ok() && !critical.flag && !short_write && !piece.empty();
         piece = source.next_piece()) {
        while (!piece.empty()) {
            const size_t part = std::min<size_t>(piece.size(), largest_transfer);
            written = files.write(handle, piece.first(part));
            if (!written.ok() || critical.flag || written.value < part) {
                short_write = written.ok() && !critical.flag;
                break;
            }
            done += part;
            piece = piece.subspan(part);
        }
    }
    // Closing a file whose write failed drops the new bytes and keeps the old file.
    const uint16_t closed = files.close(handle);
    if (!written.ok()) {
        return failed(critical, written.error);
    }
    if (critical.flag) {
        return failed(critical, 0);
    }
    if (short_write) {
        return failed(critical, pc::dos_write_fault);
    }
    if (closed != 0 || critical.flag) {
        return failed(critical, closed);
    }
    return FileResult{true, 0, static_cast<uint32_t>(std::min<uint64_t>(done, UINT32_MAX))};
}

} // namespace

FileResult read_whole_file(pc::Pc& pc, CriticalErrorState& critical, const FileRecord& record) {
    auto buffer_for = [&](uint32_t) { return record.buffer; };
    WholeBuffer<decltype(buffer_for)> sink(buffer_for);
    const FileResult result =
        read_file(pc.files, critical, record.name, usable_length(record), sink);
    critical.flag = false;
    return result;
}

FileResult read_file_in_pieces(pc::Pc& pc, CriticalErrorState& critical, std::string_view name,
                               uint32_t limit, ReadSink& sink) {
    const FileResult result = read_file(pc.files, critical, name, limit, sink);
    critical.flag = false;
    return result;
}

FileResult write_file_in_pieces(pc::Pc& pc, CriticalErrorState& critical, std::string_view name,
                                WriteSource& source) {
    const FileResult result = write_file(pc.files, critical, name, source);
    critical.flag = false;
    return result;
}

FileResult read_whole_file(pc::Pc& pc, CriticalErrorState& critical, std::string_view name,
                           uint32_t limit, std::vector<uint8_t>& bytes) {
    bytes.clear();
    auto buffer_for = [&](uint32_t size) {
        bytes.resize(size);
        return std::span<uint8_t>(bytes);
    };
    WholeBuffer<decltype(buffer_for)> sink(buffer_for);
    const FileResult result = read_file(pc.files, critical, name, limit, sink);
    if (!result.ok) {
        bytes.clear();
    }
    critical.flag = false;
    return result;
}

FileResult write_whole_file(pc::Pc& pc, CriticalErrorState& critical, const FileRecord& record) {
    WholeRecord source(record);
    const FileResult result = write_file(pc.files, critical, record.name, source);
    critical.flag = false;
    return result;
}

} // namespace tarn
