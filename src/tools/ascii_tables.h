// The two ASCII tables of the Help menu: the codes 1 to 126 and 126 to 254, each with its decimal
// and hexadecimal value and its glyph, shown one after the other in the help screen's popup.
#pragma once

#include "core/screen_writer.h"

namespace tarn {

struct ToolsEditor;

extern const Descriptor ascii_table_one; // codes 1 to 126, rows 0 to 20
extern const Descriptor ascii_table_two; // codes 126 to 254, rows 0 to 21, over all of table I

void show_ascii_tables(ToolsEditor& ed);

} // namespace tarn
