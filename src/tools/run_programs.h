// Starting programs from the editor: the compiler, the debugger and the program being made (the
// Run menu, named in the settings) and the command interpreter (the Main menu's Dos Shell). The
// Run menu's programs run with the editor's text memory given back and the files reloaded from
// disk afterwards; the shell keeps the texts in memory.
#pragma once

#include <cstdint>
#include <string>

namespace tarn {

struct ToolsEditor;
struct ProgramEntry;

void compile_program(ToolsEditor& ed);
void debug_program(ToolsEditor& ed);
void run_program(ToolsEditor& ed);
void dos_shell(ToolsEditor& ed);

// The program's name and its command tail made in the entry itself, as a run leaves them there:
// a zero after the name, the tail length, and a carriage return after the command line.
struct ProgramCall {
    std::string name;
    std::string tail; // the command line as typed, without its leading blank
};
ProgramCall prepare_program_call(ProgramEntry& entry);

} // namespace tarn
