// The editor as the menus and tools see it: everything below them (the text engine and Graf) and
// the records of the tools: the menus' selections, the keyboard macros, the calculator, the print
// job, the file chooser's memory and the messages of the last program run.
#pragma once

#include <cstdint>

#include "calc/calculator_state.h"
#include "graf/graf_editor.h"
#include "tools/file_chooser.h"
#include "tools/keyboard_macros.h"
#include "tools/macro_table.h"
#include "tools/menu_selections.h"
#include "tools/print_job.h"
#include "tools/program_messages.h"

namespace tarn {

struct ToolsEditor : GrafEditor {
    using GrafEditor::GrafEditor;

    MenuSelections menu_selections;
    uint8_t tab_digit = '4'; // the tab size as the Options dialog edits it
    MacroTable macros;
    KeyboardMacros keyboard_macros{macros}; // the keyboard hook, once installed
    CalculatorState calculator;
    PrintJob print_job;
    FileChooserMemory file_chooser;
    ProgramMessages program_messages; // of the last Compile, Debug or Run
};

} // namespace tarn
