// Starting programs from the editor: the compiler, the debugger and the program being made (the
// Run menu, named in the settings) and the command interpreter (the Main menu's Dos Shell). The
// Run menu's programs run with the editor's text memory given back and the files reloaded from
// disk afterwards; the shell keeps the texts in memory.
#pragma once

#include <cstdint>
#include <string>

namespace tarn {

struct Editor;
struct ProgramEntry;

void compile_program(Editor& ed);
void debug_program(Editor& ed);
void run_program(Editor& ed);
void dos_shell(Editor& ed);

// The editor's screen drawn anew over whatever a tool or program left, the texts as they were:
// the title screen and the menu bar, both windows, the cursor on the main window's top line.
void restore_editor_screen(Editor& ed);

// The program's name and its command tail made in the entry itself, as a run leaves them there:
// a zero after the name, the tail length, and a carriage return after the command line.
struct ProgramCall {
    std::string name;
    std::string tail; // the command line as typed, without its leading blank
};
ProgramCall prepare_program_call(ProgramEntry& entry);

} // namespace tarn
