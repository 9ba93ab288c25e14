#include "text/text_files.h"

#include "core/editor.h"

namespace tarn {

// Loading and saving come with the file services; until then these do nothing.
void load_main_file(Editor&) {}
void load_secondary_file(Editor&) {}
void save_main_file(Editor&) {}
void save_secondary_file(Editor&) {}
void add_default_extension(Editor&, uint8_t) {}

} // namespace tarn
