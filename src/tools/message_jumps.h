// From a program's message to its line: after Compile, Debug or Run the cursor goes to the first
// message that names an existing file, and Ctrl+F8 and Ctrl+F7 go to the next and the previous
// one. A message goes to the window that holds its file; a file that neither holds is loaded into
// the secondary window first, after the question about the secondary file's unsaved changes. The
// cursor goes onto the message's line and column, and the top row shows the message's text until
// the next key.
#pragma once

#include <vector>

#include "tools/program_messages.h"

namespace tarn {

struct ToolsEditor;

// Keeps the messages of a run that name an existing file (replacing those of the run before) and
// goes to the first; false when none is left.
bool go_to_first_message(ToolsEditor& ed, std::vector<ProgramMessage> messages);
void next_message(ToolsEditor& ed);     // Ctrl+F8
void previous_message(ToolsEditor& ed); // Ctrl+F7

} // namespace tarn
