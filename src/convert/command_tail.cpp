#include "convert/command_tail.h"

#include "convert/host_path.h"

#include <cassert>

namespace convert {

namespace {

// The tail's own count leaves out the CR; fewer than this many characters cannot hold two names.
constexpr size_t shortest_tail_chars = 4;

} // namespace

std::string command_tail(int argc, const char* const* argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        tail += ' ';
        tail += argv[i];
    }
    tail += '\r';
    return tail;
}

std::optional<NamePlaces> find_names(std::string_view tail) {
    assert(!tail.empty() && tail.back() == '\r');
    if (tail.size() - 1 < shortest_tail_chars) {
        return std::nullopt;
    }
    // The tail always ends with CR, so both searches stop inside it.
    const size_t blank = tail.find_first_of(" \r", 1);
    if (tail[blank] == '\r' || tail[blank + 1] == '\r') {
        return std::nullopt;
    }
    return NamePlaces{tail.substr(1, blank - 1), blank + 1};
}

bool starts_switch(std::string_view tail, size_t name_start, size_t slash) {
    // The tail always ends with CR, so nothing here looks past it.
    const char letter = tail[slash + 1];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        return false;
    }
    const char after = tail[slash + 2];
    if (after != ' ' && after != '\r' && after != '/') {
        return false;
    }
    const size_t argument_end = tail.find_first_of(" \r", slash);
    if (is_existing_path(tail.substr(name_start, argument_end - name_start))) {
        return false;
    }
    return slash == name_start ||
           !is_existing_directory(tail.substr(name_start, slash - name_start));
}

} // namespace convert
