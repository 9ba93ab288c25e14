// The messages of the last program that the Run menu started: what it wrote is read as it is
// relayed, and every line that names a place of a file (message_forms.h) becomes a message with
// the file's host path, its line and column, and its text for the top row. Relative names are
// taken from the directory the program ran in, or the one that make says it entered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/program_output.h"
#include "text/file_columns.h"

namespace tarn {

struct ProgramMessage {
    std::string path;    // the file's host path, absolute
    uint32_t line = 1;   // from 1
    uint32_t column = 1; // from 1 (1 also when the message names none)
    ColumnCount count = ColumnCount::Bytes;
    std::string text; // code page 437, as the top row shows it
};

// The messages kept of one run: the first of them, up to max_messages, so that a long build
// takes no more memory than that.
struct ProgramMessages {
    static constexpr size_t max_messages = 1000;
    std::vector<ProgramMessage> list;
    size_t current = 0; // the message gone to last
};

// Reads a program's output into messages.
class MessageReader final : public pc::ProgramOutput {
  public:
    // directory: the host directory the program runs in.
    explicit MessageReader(std::string directory);

    // The messages read, once the program has ended.
    std::vector<ProgramMessage> take_messages() { return std::move(m_messages); }

  protected:
    void take_line(std::string_view line) override;

  private:
    // A caret line under a copy of the message's source line ("    ^", "  |     ~~^~~") gives the
    // column as the line stands on the screen: the compilers that draw one count it so.
    void take_caret(std::string_view line);

    std::vector<std::string> m_directories; // the run's, then those make entered
    size_t m_directories_beyond = 0;        // entered deeper than the list keeps
    std::vector<ProgramMessage> m_messages;
    int m_caret_lines_left = 0; // lines after a message in which its caret may be
};

// The text of an output line as the top row shows it: UTF-8 as code page 437 (quotation marks
// that it lacks as the plain ones, any other character it lacks as "?"), a tab as a blank.
std::string message_text(std::string_view line);

} // namespace tarn
