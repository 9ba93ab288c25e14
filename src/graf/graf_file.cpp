#include "graf/graf_file.h"

#include <algorithm>

#include "core/error_box.h"
#include "core/file_layer.h"
#include "core/file_name_prompt.h"
#include "graf/graf_editor.h"
#include "graf/graf_symbol_box.h"

namespace tarn {

namespace {

void show_failure(GrafEditor& ed, const FileResult& result) {
    if (!result.ok && result.code != 0) {
        show_message(ed, static_cast<uint8_t>(result.code));
    }
}

} // namespace

void load_graf_file(GrafEditor& ed) {
    hide_symbol_box_for_command(ed);
    if (prompt_for_file_name(ed, ed.graf.file_name, load_graf_title) == WidgetResult::Accepted) {
        // The file is read beside the canvas, so that a read that fails half-way leaves the
        // picture as it was; a shorter file replaces only the cells it holds.
        Canvas read = ed.graf.canvas;
        const FileResult result =
            read_whole_file(ed.pc, ed.critical_error,
                            FileRecord{file_name_text(ed.graf.file_name), read, canvas_bytes});
        if (result.ok) {
            ed.graf.canvas = read;
        }
        show_failure(ed, result);
    }
    ed.graf.cursor_row = 0;
    ed.graf.cursor_column = 0;
    end_graf_command(ed);
}

void save_graf_file(GrafEditor& ed) {
    if (prompt_for_file_name(ed, ed.graf.file_name, save_graf_title) != WidgetResult::Accepted) {
        return;
    }
    show_failure(ed, write_whole_file(ed.pc, ed.critical_error,
                                      FileRecord{file_name_text(ed.graf.file_name), ed.graf.canvas,
                                                 canvas_bytes}));
}

} // namespace tarn
