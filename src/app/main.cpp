// TARN on the terminal: the PC stands on the terminal host, and the editor runs on the PC.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/startup.h"
#include "pc/pc.h"
#include "terminal/terminal_host.h"

namespace {

constexpr uint32_t largest_memory_kb = 1024;

// A number of kilobytes from an environment variable: the fallback when it is not set, nothing
// when it is no number up to the largest.
template <class Number>
std::optional<Number> kilobytes_setting(const char* name, Number fallback, Number largest) {
    const char* setting = std::getenv(name);
    if (setting == nullptr || *setting == 0) {
        return fallback;
    }
    const std::string_view text(setting);
    Number kb = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), kb);
    if (error != std::errc() || end != text.data() + text.size() || kb > largest) {
        return std::nullopt;
    }
    return kb;
}

bool path_exists(std::string_view path) {
    // With an error code the call does not throw; a path that cannot be examined counts as not
    // existing.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path), error);
}

bool is_directory(std::string_view path) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(path), error);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    for (const std::string_view argument : arguments) {
        if (argument == tarn::end_of_switches) {
            break; // what follows are names
        }
        if (argument == "--help") {
            std::fwrite(tarn::usage_text.data(), 1, tarn::usage_text.size(), stdout);
            return 0;
        }
        if (argument == "--version") {
            std::fwrite(tarn::version_text.data(), 1, tarn::version_text.size(), stdout);
            return 0;
        }
    }
    // TARN reads keys from a terminal and draws on one: without either, keys would edit a text
    // that no one sees.
    if (isatty(STDIN_FILENO) == 0) {
        std::fputs("tarn: standard input is not a terminal\n", stderr);
        return 1;
    }
    if (isatty(STDOUT_FILENO) == 0) {
        std::fputs("tarn: standard output is not a terminal\n", stderr);
        return 1;
    }
    // The DOS memory: TARN_MEMORY kilobytes, else a PC's.
    const std::optional<uint32_t> kb =
        kilobytes_setting<uint32_t>("TARN_MEMORY", pc::default_memory_kb, largest_memory_kb);
    if (!kb) {
        std::fprintf(stderr, "tarn: TARN_MEMORY must be a number of kilobytes from 0 to %u\n",
                     static_cast<unsigned>(largest_memory_kb));
        return 1;
    }
    // The extended memory the texts live in: TARN_XMS kilobytes, else all the host has.
    const std::optional<uint64_t> xms_kb =
        kilobytes_setting<uint64_t>("TARN_XMS", pc::host_memory_bytes() / 1024, UINT64_MAX / 1024);
    if (!xms_kb) {
        std::fputs("tarn: TARN_XMS must be a number of kilobytes\n", stderr);
        return 1;
    }
    const char* screen_setting = std::getenv("TARN_SCREEN");
    std::optional<pc::ScreenSize> largest_screen = pc::largest_screen;
    if (screen_setting != nullptr && *screen_setting != 0) {
        largest_screen = tarn::parse_screen_size(screen_setting);
    }
    if (!largest_screen) {
        std::fputs("tarn: TARN_SCREEN must be COLUMNSxROWS, at least 80x25\n", stderr);
        return 1;
    }
    pc::TerminalHost host(STDIN_FILENO, STDOUT_FILENO);
    host.limit_screen_size(*largest_screen);
    pc::Pc pc(host, *kb, *xms_kb);
    return tarn::run_editor(pc, arguments, tarn::PathProbe{path_exists, is_directory, {}});
}
