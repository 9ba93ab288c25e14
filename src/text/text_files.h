// Loading and saving the text files of the two windows: the whole file read into the window's
// text, tested to be plain text, its tabs expanded; written back whole. The caller has committed
// the line buffer.
#pragma once

#include <cstdint>
#include <span>

#include "text/window_state.h"

namespace tarn {

struct TextEditor;

// Whether a name without extension gets the default extension of the settings before the load: a
// name the user typed does, the name of a file that is known to exist does not.
enum class NameCompletion : uint8_t { DefaultExtension, AsGiven };

void load_main_file(TextEditor& ed);
void load_secondary_file(TextEditor& ed,
                         NameCompletion completion = NameCompletion::DefaultExtension);
void save_main_file(TextEditor& ed);
void save_secondary_file(TextEditor& ed);
class TextLoader;

// Everything a load does with the bytes of a file once they are read: the text and its form in
// the active window, the plain-text test and the tab expansion, whose messages go to the message
// row. 0, or the code to show (the window's text as it was): 255 "FILE TOO BIG" or 112 "NOT AN
// ASCII FILE".
uint16_t load_text(TextEditor& ed, TextLoader& loader, uint8_t message_row);
// The same for a file's bytes in memory.
uint16_t load_text(TextEditor& ed, std::span<const uint8_t> file, uint8_t message_row);
// The view of a freshly loaded or emptied window: line 1 on its top row with the cursor there,
// the line buffer empty, the status fields shown, no block marked.
void reset_window_view(TextEditor& ed);
// Completes a name without extension with the default extension of the settings.
void add_default_extension(TextEditor& ed, Window window);
// Notes the version of the window's file that its text now matches (or that there is no file of
// its name), which the next save under that name compares with.
void note_disk_version(TextEditor& ed, Window window);
// Notes the version of the window's file that its text now matches (or that there is no file of
// its name), which the next save under that name compares with.
void note_disk_version(TextEditor& ed, Window window);

} // namespace tarn
