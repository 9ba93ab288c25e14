// Running a converter as a user would: the real binary in a directory of its own, with what it
// writes to standard output and its exit code kept for the test.
#pragma once

#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

struct ProgramRun {
    std::string stdout_bytes;
    int exit_code = -1; // 128 + the signal's number when a signal ended the program
};

// Runs `binary` with `args` in `directory`. A non-zero `file_size_limit_bytes` limits the size of
// every file the program writes, so that its writes fail part-way.
ProgramRun run_program(const std::string& binary, const std::vector<std::string>& args,
                       const std::filesystem::path& directory, rlim_t file_size_limit_bytes = 0);
