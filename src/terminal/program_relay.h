// The relay between the real terminal and a program that runs on a pseudo-terminal of TARN's, for
// as long as the program runs. What the program writes goes to the terminal unchanged and at once.
// What the terminal sends goes through the key decoder to the BIOS keyboard's hook: a key that the
// hook leaves as it is reaches the program as the very bytes the terminal sent, a key it replaces
// (a macro's Shift+Fn) as the bytes an xterm sends for each key put in its place, and one it takes
// away (the Esc that ends a recording) not at all. Without a hook the bytes alone are passed. A
// reader of the program's output, when there is one, is given what the program writes as it is
// passed on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "pc/child_keyboard.h"
#include "pc/program_output.h"
#include "terminal/key_decoder.h"
#include "terminal/pseudo_terminal.h"
#include "terminal/terminal_mode.h"

namespace pc {

// The real terminal's side of the relay.
struct RelayTerminal {
    int input_fd = -1;
    int size_fd = -1;                            // where the terminal's size is asked for
    std::function<void(std::string_view)> write; // writes to the terminal, every byte
    TerminalMode& mode;                          // its wakes tell of a resize
    uint8_t erase_byte = 0x7F;                   // what Backspace sends
    bool utf8 = true;                            // the terminal takes UTF-8
};

class ProgramRelay {
  public:
    ProgramRelay(RelayTerminal terminal, KeyDecoder& decoder, ChildKeyboard& keyboard,
                 ProgramOutput* output = nullptr);

    struct Ending {
        int status = 0;             // as waitpid() reports it
        bool terminal_gone = false; // the terminal's input ended: the program was ended with it
    };
    // Relays until the program `pid` has ended; child_end_fd is readable when a child ended. The
    // reader of the output is told of the end once the last output is passed on.
    Ending run(PseudoTerminal& program_terminal, pid_t pid, int child_end_fd);

    // After run(): the bytes typed for the program that it never read, and the end of a key not
    // yet complete, in the order typed; they are TARN's again.
    std::string take_left_over() { return std::move(m_left_over); }

  private:
    void type_key(uint16_t word, std::string_view typed);
    void take_passages();
    void write_to_program(int master);
    bool pass_output(int master); // whether there was any
    void forward_size(PseudoTerminal& program_terminal);

    RelayTerminal m_terminal;
    KeyDecoder& m_decoder;
    ChildKeyboard& m_keyboard;
    ProgramOutput* m_output_reader;
    std::string m_to_program; // bytes for the program not yet written
    std::string m_sent;       // the last bytes written to the program
    std::string m_left_over;
    std::string m_output; // room for what the program wrote
};

// The program's unread input as TARN wrote it: `unread` is what waited on the program's terminal,
// where line editing may have turned a carriage return into a line feed; when it is the end of
// `sent` in that way, the bytes sent are given, otherwise `unread` as it stands.
std::string recovered_input(std::string_view unread, std::string_view sent);

} // namespace pc
