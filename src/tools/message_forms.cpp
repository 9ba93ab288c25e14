#include "tools/message_forms.h"

#include <algorithm>
#include <array>

namespace tarn {

namespace {

// clang-format off
constexpr std::array<MessageForm, message_form_count> form_table = {{
    //  name                     lead      file_end blanks before_line  before_column after whole  text                     caret
    // gcc, clang, go, and the programs that write as they do
    {"FILE:LINE:COL:",           "",       ':',     false, ":",         ":",          ":",  false, MessageText::Line,       true},
    // make's own, javac's "FILE:LINE: error", Python's warnings, and those without a column
    {"FILE:LINE:",               "",       ':',     false, ":",         "",           ":",  false, MessageText::Line,       true},
    // Pascal and the MSVC style
    {"FILE(LINE,COL)",           "",       '(',     false, "(",         ",",          ")",  false, MessageText::Line,       false},
    {"FILE(LINE)",               "",       '(',     false, "(",         "",           ")",  false, MessageText::Line,       false},
    // a frame of a Python traceback (its caret stands under the line as the traceback indents it)
    {"File \"FILE\", line LINE", "File \"", '"',    true,  "\", line ", "",           "",   false, MessageText::Line,       false},
    // rustc, under the line that tells what is wrong
    {"--> FILE:LINE:COL",        "--> ",   ':',     false, ":",         ":",          "",   true,  MessageText::LineBefore, true},
}};

constexpr std::array<DirectoryForm, directory_form_count> directory_table = {{
    {"Entering directory ", DirectoryChange::Enter},
    {"Leaving directory ",  DirectoryChange::Leave},
}};
// clang-format on

constexpr size_t most_digits = 9; // a number of more is no line number

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Reads a literal text at pos; false when the line does not hold it there.
bool take(std::string_view line, size_t& pos, std::string_view literal) {
    if (line.substr(pos, literal.size()) != literal) {
        return false;
    }
    pos += literal.size();
    return true;
}

std::optional<uint32_t> take_number(std::string_view line, size_t& pos) {
    uint32_t value = 0;
    size_t digits = 0;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9' && digits < most_digits) {
        value = value * 10 + static_cast<uint32_t>(line[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0 || (pos < line.size() && line[pos] >= '0' && line[pos] <= '9')) {
        return std::nullopt;
    }
    return value;
}

std::optional<MessagePlace> match(const MessageForm& form, std::string_view line) {
    size_t pos = 0;
    while (pos < line.size() && is_blank(line[pos])) {
        ++pos;
    }
    if (!take(line, pos, form.lead)) {
        return std::nullopt;
    }
    const size_t file_start = pos;
    while (pos < line.size() && line[pos] != form.file_end) {
        if (!form.blanks_in_file && is_blank(line[pos])) {
            return std::nullopt;
        }
        ++pos;
    }
    if (pos == file_start || pos == line.size()) {
        return std::nullopt;
    }
    MessagePlace place;
    place.file = line.substr(file_start, pos - file_start);
    place.text = form.text;
    place.caret = form.caret;
    // The file's end is the first character of what follows it.
    const std::optional<uint32_t> line_number =
        take(line, pos, form.before_line) ? take_number(line, pos) : std::nullopt;
    if (!line_number) {
        return std::nullopt;
    }
    place.line = *line_number;
    if (!form.before_column.empty()) {
        const std::optional<uint32_t> column =
            take(line, pos, form.before_column) ? take_number(line, pos) : std::nullopt;
        if (!column) {
            return std::nullopt;
        }
        place.column = *column;
    }
    if (!take(line, pos, form.after)) {
        return std::nullopt;
    }
    if (form.whole_line && line.find_first_not_of(" \t", pos) != std::string_view::npos) {
        return std::nullopt;
    }
    return place;
}

} // namespace

const std::span<const MessageForm, message_form_count> message_forms = form_table;
const std::span<const DirectoryForm, directory_form_count> directory_forms = directory_table;

std::optional<MessagePlace> read_message_place(std::string_view line) {
    // Every form names a line by its digits: a line without one names no place.
    if (std::ranges::none_of(line, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    for (const MessageForm& form : message_forms) {
        if (std::optional<MessagePlace> place = match(form, line)) {
            return place;
        }
    }
    return std::nullopt;
}

std::optional<DirectoryLine> read_directory_line(std::string_view line) {
    // "make: " or "make[2]: " first.
    if (!line.starts_with("make")) {
        return std::nullopt;
    }
    size_t pos = line.find(": ");
    if (pos == std::string_view::npos) {
        return std::nullopt;
    }
    pos += 2;
    for (const DirectoryForm& form : directory_forms) {
        if (line.substr(pos, form.words.size()) != form.words) {
            continue;
        }
        // The directory between quotes: '...', `...' or "...".
        const size_t open = pos + form.words.size();
        if (open + 2 > line.size()) {
            return std::nullopt;
        }
        const char quote = line[open];
        const char last = line.back();
        if ((quote != '\'' && quote != '`' && quote != '"') || (last != '\'' && last != '"')) {
            return std::nullopt;
        }
        return DirectoryLine{form.change, line.substr(open + 1, line.size() - open - 2)};
    }
    return std::nullopt;
}

} // namespace tarn
