// The output of a program the editor started, read as it is relayed to the terminal: the host
// hands over every byte the program writes, and a reader above the PC takes it line by line. The
// terminal's controls (colours, cursor movements, titles, links) are left out, a line that a
// carriage return starts again (a progress count) is taken from its last start, and no line is
// longer than max_line_bytes: the rest of a longer one is dropped, so that the memory this takes
// stays the same whatever the program writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

class ProgramOutput {
  public:
    static constexpr size_t max_line_bytes = 1024;

    virtual ~ProgramOutput() = default;

    // The bytes in the order the program wrote them; a line or a control may run on from one
    // call to the next.
    void write(std::string_view bytes);
    // The program has ended: a last line without a line end is taken too.
    void end();

  protected:
    // One line, without its line end; its bytes as the program wrote them (UTF-8, as a rule).
    virtual void take_line(std::string_view line) = 0;
    // While a line is taken: the line before it (empty before the first).
    std::string_view line_before() const { return m_line_before; }

  private:
    enum class State : uint8_t {
        Text,
        Escape,       // after ESC
        Sequence,     // a control sequence (ESC [), up to its final byte
        String,       // a control string (ESC ] and the like), up to BEL or ESC backslash
        StringEscape, // an ESC inside a control string
        Intermediate, // ESC and intermediate bytes, up to their final byte
    };
    void text_byte(uint8_t byte);
    void end_line();

    State m_state = State::Text;
    bool m_carriage_return = false; // a CR came, and no line feed after it yet
    std::string m_line;
    std::string m_line_before;
};

} // namespace pc
