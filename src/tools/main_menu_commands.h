// The Main menu's file commands: the file directory, loading and saving the main file, opening
// and closing the secondary file, a new text, and the end of the program. Each asks about unsaved
// changes first where it would lose them.
#pragma once

namespace tarn {

struct ToolsEditor;

void file_directory(ToolsEditor& ed);
void load_file(ToolsEditor& ed);
void save_file(ToolsEditor& ed);
void open_secondary_file(ToolsEditor& ed);
void close_secondary_file(ToolsEditor& ed);
void new_file(ToolsEditor& ed);
void quit(ToolsEditor& ed);

// While the main file has unsaved changes, asks whether to save it, and saves it on yes; the
// main window is active afterwards.
void save_main_when_modified(ToolsEditor& ed);

} // namespace tarn
