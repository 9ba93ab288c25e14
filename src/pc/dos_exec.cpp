#include "pc/dos_exec.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/dos_path.h"
#include "pc/pc.h"

namespace pc {

std::vector<std::string> dos_environment(const Host& host) {
    std::vector<std::string> block = host.environment();
    if (!environment_value(block, "COMSPEC")) {
        std::optional<std::string> shell = environment_value(block, "SHELL");
        block.push_back("COMSPEC=" + (shell && !shell->empty() ? *shell : "/bin/sh"));
    }
    return block;
}

std::optional<std::string> environment_value(const std::vector<std::string>& block,
                                             std::string_view name) {
    for (const std::string& entry : block) {
        if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
            entry[name.size()] == '=') {
            return entry.substr(name.size() + 1);
        }
    }
    return std::nullopt;
}

bool load_and_execute(Pc& pc, std::string_view program, std::string_view command_tail,
                      std::string_view closing_message, ProgramOutput* output) {
    if (program.empty()) {
        return false;
    }
    // DOS loads only a file that is a program: on the host, a regular file that may be run.
    const HostPath path = pc.files.host_path(program);
    struct stat info {};
    if (!path.ok() || stat(path.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        access(path.path.c_str(), X_OK) != 0) {
        return false;
    }
    // A carriage return, which ends a DOS command tail, is left in the settings by an earlier
    // run; when more was typed behind it, it separates arguments like a blank.
    ProgramStart start{path.path, {}, pc.files.host_current_directory(), closing_message, output};
    size_t from = 0;
    while (from < command_tail.size()) {
        const size_t blank = command_tail.find_first_of(" \r", from);
        const size_t end = blank == std::string_view::npos ? command_tail.size() : blank;
        if (end > from) {
            start.arguments.emplace_back(command_tail.substr(from, end - from));
        }
        from = end + 1;
    }
    // What the screen shows now is what the user sees until the program writes.
    pc.video.present();
    return pc.host.run_program(start, pc.keyboard_buffer);
}

} // namespace pc
