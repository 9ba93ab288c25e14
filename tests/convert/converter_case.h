// One run of a converter as a row of a table: the command line and the files before, against the
// messages, the exit code and every file afterwards.
#pragma once

#include "scratch_directory.h"

#include <span>
#include <string>
#include <sys/resource.h>
#include <vector>

struct ConverterCase {
    const char* what;
    std::vector<std::string> args;     // "{dir}" stands for the run's directory, "{paintout}" and
                                       // "{paintin}" for the programs' own binaries
    DirectoryContents before;          // the files the run starts with
    std::vector<std::string> messages; // the texts written after the banner
    int exit_code = 0;
    DirectoryContents made; // the files the run leaves besides, or in place of, those it began with
    rlim_t file_size_limit_bytes = 0; // non-zero: no file may grow beyond this
    bool read_only_inputs = false;    // the files of `before` have no write permission
};

// What a program writes for `texts`: each one as CR LF, the text, CR LF.
std::string console_text(const std::vector<std::string>& texts);

// Runs `binary` for `row` in a fresh directory and checks everything the row expects. `banner` is
// the text that every run writes first.
void check_case(const std::string& binary, const std::string& banner, const ConverterCase& row);

// check_case for every row of a table.
void check_cases(const std::string& binary, const std::string& banner,
                 std::span<const ConverterCase> rows);

// A 4000-byte Graf file in which every byte value occurs, the image marker FDh and 1Ah included.
std::string graf_picture();

// The paths of the two programs.
extern const std::string paintout_binary;
extern const std::string paintin_binary;
