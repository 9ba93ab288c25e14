// The forms in which programs name a place of a file in their messages: compilers, interpreters
// and build tools, as data. A line of a program's output is matched against each form in turn;
// the first that matches gives the file, the line and perhaps the column. A second small table
// gives the lines by which make tells of the directory it works in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tarn {

// Where the message's own text stands.
enum class MessageText : uint8_t {
    Line,       // the line that names the place
    LineBefore, // the line before it (the place stands on a line of its own)
};

// A form: after any leading blanks, `lead`, the file name up to `file_end`, `before_line`, the
// line number, then `before_column` and the column when the form has one, and `after`. With
// `whole_line` nothing but blanks may follow; otherwise anything may. The programs of a form with
// `caret` may draw a copy of the source line under the message with a caret under the place.
struct MessageForm {
    std::string_view name; // the form as the programs write it
    std::string_view lead;
    char file_end = ':';
    bool blanks_in_file = false; // the name may hold blanks (it stands between quotes)
    std::string_view before_line;
    std::string_view before_column; // empty: the form has no column
    std::string_view after;
    bool whole_line = false;
    MessageText text = MessageText::Line;
    bool caret = false;
};

inline constexpr size_t message_form_count = 6;
extern const std::span<const MessageForm, message_form_count> message_forms;

// The place a line names, as the line writes it.
struct MessagePlace {
    std::string_view file;
    uint32_t line = 0;   // as written; 0 may stand for the file as a whole
    uint32_t column = 0; // from 1; 0: the message names no column
    MessageText text = MessageText::Line;
    bool caret = false; // a caret line may follow
};

// The place that the first matching form finds in the line, or nothing.
std::optional<MessagePlace> read_message_place(std::string_view line);

// make's "Entering directory 'DIR'" and "Leaving directory 'DIR'".
enum class DirectoryChange : uint8_t { Enter, Leave };
struct DirectoryForm {
    std::string_view words; // after "make: " or "make[N]: ", before the quoted directory
    DirectoryChange change;
};
inline constexpr size_t directory_form_count = 2;
extern const std::span<const DirectoryForm, directory_form_count> directory_forms;

struct DirectoryLine {
    DirectoryChange change = DirectoryChange::Enter;
    std::string_view directory;
};
std::optional<DirectoryLine> read_directory_line(std::string_view line);

} // namespace tarn
