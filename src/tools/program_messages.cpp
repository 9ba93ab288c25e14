#include "tools/program_messages.h"

#include <array>

#include "pc/cp437.h"
#include "pc/utf8.h"
#include "tools/message_forms.h"

namespace tarn {

namespace {

// How deep the directories make entered are kept: a deeper one (no build goes so deep) counts
// only, so that a flood of them takes no more memory.
constexpr size_t max_directory_depth = 64;

// A compiler draws its caret within a few lines of its message: gcc and clang on the second line
// after it, rustc on the third.
constexpr int caret_search_lines = 3;

// The look-alike characters that code page 437 lacks and compilers write: their plain forms.
struct Fold {
    char32_t code_point;
    char plain;
};
// clang-format off
constexpr std::array<Fold, 6> folds = {{
    {U'\u2018', '\''}, {U'\u2019', '\''}, {U'\u201A', '\''},  // ‘ ’ ‚
    {U'\u201C', '"'},  {U'\u201D', '"'},  {U'\u201E', '"'},   // “ ” „
}};
// clang-format on

bool absolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

std::string joined(std::string_view directory, std::string_view name) {
    if (absolute(name) || directory.empty()) {
        return std::string(name);
    }
    std::string path(directory);
    if (path.back() != '/') {
        path += '/';
    }
    while (name.substr(0, 2) == "./") {
        name.remove_prefix(2);
    }
    return path + std::string(name);
}

} // namespace

std::string message_text(std::string_view line) {
    std::string text;
    while (!line.empty()) {
        const pc::Utf8Character character = pc::decode_utf8(line);
        if (character.status != pc::Utf8Character::Status::Complete) {
            text += '?';
            line.remove_prefix(character.status == pc::Utf8Character::Status::Invalid
                                   ? character.length
                                   : line.size());
            continue;
        }
        line.remove_prefix(character.length);
        if (character.code_point == '\t') {
            text += ' ';
        } else if (const std::optional<uint8_t> byte =
                       pc::cp437_from_unicode(character.code_point)) {
            text += static_cast<char>(*byte);
        } else {
            char plain = '?';
            for (const Fold& fold : folds) {
                if (fold.code_point == character.code_point) {
                    plain = fold.plain;
                }
            }
            text += plain;
        }
    }
    return text;
}

MessageReader::MessageReader(std::string directory) : m_directories{std::move(directory)} {}

void MessageReader::take_line(std::string_view line) {
    if (m_messages.size() >= ProgramMessages::max_messages) {
        return; // no further message is kept, nor anything that would only serve one
    }
    if (const std::optional<DirectoryLine> change = read_directory_line(line)) {
        if (change->change == DirectoryChange::Leave) {
            if (m_directories_beyond > 0) {
                --m_directories_beyond;
            } else if (m_directories.size() > 1) {
                m_directories.pop_back();
            }
        } else if (m_directories.size() < max_directory_depth) {
            m_directories.push_back(joined(m_directories.back(), change->directory));
        } else {
            ++m_directories_beyond;
        }
    } else if (const std::optional<MessagePlace> place = read_message_place(line)) {
        ProgramMessage message;
        message.path = joined(m_directories.back(), place->file);
        message.line = std::max<uint32_t>(place->line, 1);
        message.column = std::max<uint32_t>(place->column, 1);
        const bool before = place->text == MessageText::LineBefore && !line_before().empty();
        message.text = message_text(before ? line_before() : line);
        m_caret_lines_left = place->caret ? caret_search_lines : 0;
        m_messages.push_back(std::move(message));
    } else if (m_caret_lines_left > 0) {
        --m_caret_lines_left;
        take_caret(line);
    }
}

void MessageReader::take_caret(std::string_view line) {
    const size_t caret = line.find('^');
    if (caret == std::string_view::npos ||
        line.substr(0, caret).find_first_not_of(" |~") != std::string_view::npos) {
        return;
    }
    // A caret under a line number's margin ("   4 | ") counts from the margin's end.
    const size_t bar = line.substr(0, caret).find('|');
    const size_t margin = bar == std::string_view::npos ? 0 : bar + 2;
    if (margin > caret) {
        return;
    }
    ProgramMessage& message = m_messages.back();
    message.column = static_cast<uint32_t>(caret - margin + 1);
    message.count = ColumnCount::Screen;
    m_caret_lines_left = 0;
}

} // namespace tarn
