// Printing in the background: Print All and Print Block copy the active window's text or its
// marked block into a print buffer of their own and return at once; the main loop then sends one
// byte on each idle pass while the printer is ready. The line buffer is not committed first, so
// changes still in it are not printed.
#pragma once

namespace tarn {

struct ToolsEditor;

void print_all(ToolsEditor& ed);    // the Print menu's Print All
void print_block(ToolsEditor& ed);  // the Print menu's Print Block
void cancel_print(ToolsEditor& ed); // the Print menu's Cancel; nothing without a job

// One step of the job: at most one byte, and only while the printer is not busy; after the last
// byte, a look whether the printer has printed the job, which ends it. A device error given up
// at the critical-error line ends the job; a job the printer could not print is sent again from
// its first byte when the user wants it. True when the job went on (a byte went to the printer).
bool print_step(ToolsEditor& ed);

bool is_printing(const ToolsEditor& ed);

} // namespace tarn
