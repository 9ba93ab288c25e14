/*
 * Answers environment queries from the process's own environ at each call, and ends the program by
 * running the registered emergency copy writer before terminate.
 */
#include "pc/host.h"

#include <cstdlib>

extern char** environ;

namespace pc {

std::vector<std::string> Host::environment() const {
    std::vector<std::string> strings;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        strings.emplace_back(*entry);
    }
    return strings;
}

std::optional<std::string> Host::environment_value(std::string_view name) const {
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // The '=' must follow at once, so PATH does not match PATHEXT=x; "PATH=" gives an empty
        // value, not nothing.
        if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=') {
            return std::string(text.substr(name.size() + 1));
        }
    }
    return std::nullopt;
}

std::vector<EmergencyCopy> Host::write_emergency_copies() noexcept {
    EmergencyCopyWriter* writer = m_emergency_copy_writer;
    // Cleared before the writer runs, so that a call made during the writing finds no writer.
    m_emergency_copy_writer = nullptr; // written once, whatever comes after
    return writer != nullptr ? writer->write_emergency_copies() : std::vector<EmergencyCopy>{};
}

void Host::end_with_emergency_copies(int exit_status) {
    // Comes first because terminate does not return.
    static_cast<void>(write_emergency_copies());
    terminate(exit_status);
    std::abort(); // a host that returned from terminate broke its promise
}

} // namespace pc
