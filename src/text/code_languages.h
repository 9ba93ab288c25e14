// The languages of code the text window knows, as records of data in one table, and how a text
// is told to be one of them: by its file's name or extension, or by the program that the #! of
// its first line names. Adding a language is adding its record to the table.
#pragma once

#include <span>
#include <string_view>

#include "text/code_language.h"

namespace tarn {

inline constexpr size_t code_language_count = 12;

// Every language, in the order the file names are tried.
std::span<const Language> code_languages();

// The language of a file of this name (a path or a DOS name; the last part counts, its
// extension in either case) whose text starts with this line; nothing for a text of none.
const Language* language_for_file(std::string_view file_name, std::string_view first_line);

} // namespace tarn
