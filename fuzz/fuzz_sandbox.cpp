/*
 * Every helper reaches the directory through one function-local static path, so whichever is
 * called first creates it. A target empties it before writing its input, or an output left by the
 * previous input could pass for a new one. Failed creation aborts through check; errors from
 * removal are dropped.
 */
#include "fuzz_sandbox.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "fuzz_check.h"

namespace fuzzing {

namespace {

std::filesystem::path base_directory() {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    // With the error_code overload a host without this directory gives false instead of an
    // exception.
    if (std::filesystem::is_directory(memory, error)) {
        return memory;
    }
    return std::filesystem::temp_directory_path();
}

std::string make_sandbox() {
    std::string pattern = (base_directory() / "tarn-fuzz-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern then holds the real path.
    check(mkdtemp(pattern.data()) != nullptr, "the sandbox directory can be made");
    // The converters' command tail separates names by blanks, so a blank here would cut a path in
    // two.
    check(pattern.find(' ') == std::string::npos, "the sandbox path holds no blank");
    return pattern;
}

void remove_sandbox() {
    std::error_code ignored;
    std::filesystem::remove_all(sandbox(), ignored);
}

} // namespace

const std::string& sandbox() {
    static const std::string path = make_sandbox();
    // Registered once the path stands, so that it runs before the path is destroyed.
    static const bool removed_at_exit = std::atexit(remove_sandbox) == 0;
    static_cast<void>(removed_at_exit);
    return path;
}

void empty_sandbox() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

std::string sandbox_path(std::string_view name) {
    return sandbox() + "/" + std::string(name);
}

void write_sandbox_file(std::string_view name, std::span<const uint8_t> bytes) {
    std::ofstream out(sandbox_path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    check(out.good(), "a file can be written into the sandbox");
}

std::optional<std::string> read_sandbox_file(std::string_view name) {
    std::ifstream in(sandbox_path(name), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // An empty file gives an empty string, distinct from nullopt for one that cannot be opened.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace fuzzing
