#include "tools/macro_table.h"

#include "core/file_layer.h"
#include "core/message_table.h"

namespace tarn {

namespace {
constexpr uint16_t dos_file_not_found = 2;
}

uint16_t read_macros(pc::Pc& pc, CriticalErrorState& critical, MacroTable& table) {
    // Read into a copy, so that a failed read leaves the table whole.
    std::array<uint8_t, macro_table_bytes> read = table.bytes;
    const FileResult result = read_whole_file(
        pc, critical, FileRecord{macro_file_name, read, static_cast<uint16_t>(read.size())});
    if (result.ok) {
        table.bytes = read;
        return 0;
    }
    return result.code == 0 || result.code == dos_file_not_found ? 0 : bad_macro_file;
}

} // namespace tarn
