// The Main menu's file commands: the file directory, loading and saving the main file, opening
// and closing the secondary file, a new text, and the end of the program. Each asks about unsaved
// changes first where it would lose them.
#pragma once

namespace tarn {

struct Editor;

void file_directory(Editor& ed);
void load_file(Editor& ed);
void save_file(Editor& ed);
void open_secondary_file(Editor& ed);
void close_secondary_file(Editor& ed);
void new_file(Editor& ed);
void quit(Editor& ed);

// While the main file has unsaved changes, asks whether to save it, and saves it on yes; the
// main window is active afterwards.
void save_main_when_modified(Editor& ed);

} // namespace tarn
