// The key-code viewer of the Help menu: the standard dialog window asks for a key and shows its
// scan code and its ASCII code in hexadecimal; one key is examined each time it opens.
#pragma once

#include "core/screen_writer.h"

namespace tarn {

struct ToolsEditor;

extern const Descriptor key_codes_title;
extern const Descriptor key_codes_request;
extern const Descriptor key_codes_exit_note;

void show_key_codes(ToolsEditor& ed);

} // namespace tarn
