/*
 * Moves the macro table between memory and its file as one image of all 320 bytes; the place that
 * reading sets in the table is where writing later puts the file.
 */
#include "tools/macro_table.h"

#include "core/file_layer.h"
#include "core/message_table.h"
#include "core/user_files.h"
#include "pc/dos_errors.h"

namespace tarn {

uint16_t read_macros(pc::Pc& pc, CriticalErrorState& critical, MacroTable& table) {
    // Read into a copy, so that a failed read leaves the table whole.
    std::array<uint8_t, macro_table_bytes> read = table.bytes;
    const FileResult result = read_user_file(
        pc, critical, FileRecord{macro_file_name, read, static_cast<uint16_t>(read.size())},
        table.place);
    if (result.ok) {
        table.bytes = read;
        return 0;
    }
    // A failed read with code 0 counts like a missing file; other codes all become bad_macro_file,
    // so the file layer's own code is lost here.
    return result.code == 0 || result.code == pc::dos_file_not_found ? 0 : bad_macro_file;
}

uint16_t write_macros(pc::Pc& pc, CriticalErrorState& critical, const MacroTable& table) {
    std::array<uint8_t, macro_table_bytes> written = table.bytes;
    const FileResult result = write_whole_file(
        pc, critical, FileRecord{table.place, written, static_cast<uint16_t>(written.size())});
    return result.ok ? 0 : result.code;
}

} // namespace tarn
