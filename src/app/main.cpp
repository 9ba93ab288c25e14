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

// The DOS memory the arena gets: TARN_MEMORY kilobytes when it is set, else a PC's.
std::optional<uint32_t> memory_kb() {
    const char* setting = std::getenv("TARN_MEMORY");
    if (setting == nullptr || *setting == 0) {
        return pc::default_memory_kb;
    }
    const std::string_view text(setting);
    uint32_t kb = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), kb);
    if (error != std::errc() || end != text.data() + text.size() || kb > largest_memory_kb) {
        return std::nullopt;
    }
    return kb;
}

bool path_exists(std::string_view path) {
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
    const std::optional<uint32_t> kb = memory_kb();
    if (!kb) {
        std::fprintf(stderr, "tarn: TARN_MEMORY must be a number of kilobytes from 0 to %u\n",
                     static_cast<unsigned>(largest_memory_kb));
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
    pc::Pc pc(host, *kb);
    return tarn::run_editor(pc, arguments, tarn::PathProbe{path_exists, is_directory, {}});
}
