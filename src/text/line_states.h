// The lexer's state at the start of each line of a window's text, kept from the top of the text
// down as far as it has been lexed, so that drawing a row costs the lexing of that row alone. A
// change of the text at a line drops the states of the lines below it: theirs follow from it.
// The only way the text's store reaches it is the place of each line (its index in the text),
// which the lexing down the text records and a change is located by.
#pragma once

#include <cstdint>
#include <vector>

#include "text/code_lexer.h"

namespace tarn {

struct LineStart {
    uint64_t place = 0; // the line's place in the text: its index
    LexState state;     // the lexer's state there
};

class LineStates {
  public:
    // Lines 0 to known() - 1 (counted from 0) have their states; line 0 always has.
    size_t known() const { return m_starts.size(); }
    const LineStart& line(size_t index) const { return m_starts[index]; }
    // The state of line known(), found by lexing the line above it.
    void add(LineStart start) { m_starts.push_back(start); }
    // The text changed in line `index` or below it: the states of lines 0 to index stay.
    void text_changed_from(size_t index);
    // The text changed at the place: the states of the lines that start before it stay.
    void text_changed_at(uint64_t place);
    // The whole text changed.
    void clear();

  private:
    std::vector<LineStart> m_starts{LineStart{}};
};

} // namespace tarn
