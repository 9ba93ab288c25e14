// A window's file name. Its record holds 78 characters, as many as a typed name has at most; a
// name the file chooser found can be as long as the host's paths. Such a name goes into the record
// as its path from the DOS current directory when that fits; otherwise it is kept whole beside the
// record, which shows its end after the mark. It stays the window's name for as long as the
// record shows it so: a name typed into the record (Load or Save with another name) replaces it.
#pragma once

#include <string>
#include <string_view>

#include "text/window_state.h"

namespace tarn {

struct TextEditor;

// The name the DOS services load and save the window's file by.
std::string_view window_file_name(const WindowState& state);

// Gives the window the name, of any length.
void set_window_file_name(TextEditor& ed, Window window, std::string_view name);

// What the record shows of a name too long for it: the mark, then the name's end.
std::string record_form(std::string_view long_name);

} // namespace tarn
