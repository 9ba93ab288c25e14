#include "terminal/size_request.h"

#include <algorithm>
#include <vector>

namespace pc {

namespace {

using Words = std::vector<std::string>;

// The words in lines of at most `columns` characters, or nothing when a word is wider than that
// or the lines are more than `rows`.
std::vector<std::string> wrapped(const Words& words, int columns, int rows) {
    std::vector<std::string> lines;
    for (const std::string& word : words) {
        if (static_cast<int>(word.size()) > columns) {
            return {};
        }
        if (!lines.empty() && static_cast<int>(lines.back().size() + 1 + word.size()) <= columns) {
            lines.back() += ' ' + word;
        } else {
            lines.push_back(word);
        }
    }
    if (static_cast<int>(lines.size()) > rows) {
        return {};
    }
    return lines;
}

} // namespace

std::string render_too_small(const TerminalCapabilities& capabilities, TerminalState& state) {
    // A size stays one word, so that it is never split across lines.
    // Written piece by piece: g++ 12 takes "(" + std::to_string(...) for an overlapping copy (a
    // false -Wrestrict in Release builds).
    std::string size = "(";
    size += std::to_string(capabilities.columns);
    size += " x ";
    size += std::to_string(capabilities.rows);
    size += ").";
    const Words whole = {"TARN",   "needs",   "a",    "terminal", "of", "80 x 25;",
                         "please", "enlarge", "this", "one",      size};
    const Words short_form = {"TARN", "needs", "80 x 25"};
    const int columns = std::max(capabilities.columns, 1);
    const int rows = std::max(capabilities.rows, 1);
    std::vector<std::string> lines = wrapped(whole, columns, rows);
    if (lines.empty()) {
        lines = wrapped(short_form, columns, rows);
    }
    if (lines.empty()) {
        lines = {std::string("TARN needs 80 x 25").substr(0, static_cast<size_t>(columns))};
    }
    std::string out = "\x1B[0m\x1B[2J";
    for (size_t i = 0; i < lines.size(); ++i) {
        out += "\x1B[" + std::to_string(i + 1) + "H" + lines[i];
    }
    out += "\x1B[?25l";
    state = TerminalState{std::nullopt, -1, -1, CursorLook::Hidden, state.saved, std::nullopt};
    return out;
}

} // namespace pc
