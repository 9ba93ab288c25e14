/*
 * Turns the outcome of each emergency copy into one line for the user, with paths shortened
 * against the current directory and escaped, and tells whether all the copies succeeded.
 */
#include "terminal/emergency_copy_report.h"

#include <algorithm>
#include <cstring>

#include "pc/escaped_name.h"

namespace pc {

namespace {

constexpr std::string_view unnamed_text = "the text without a name";

std::string shown_path(std::string_view path, std::string_view current_directory) {
    // The directory is cut off only where a slash follows it and a name remains: with /work/a as
    // the directory, /work/a/x becomes x, but /work/ab/x stays whole. The root is left alone
    // because its own slash is already the separator.
    if (!current_directory.empty() && current_directory != "/" &&
        path.starts_with(current_directory) && path.size() > current_directory.size() + 1 &&
        path[current_directory.size()] == '/') {
        path.remove_prefix(current_directory.size() + 1);
    }
    return escaped_name(path);
}

} // namespace

std::string emergency_copy_report(const std::vector<EmergencyCopy>& copies,
                                  std::string_view current_directory) {
    std::string report;
    for (const EmergencyCopy& copy : copies) {
        const std::string text = copy.text_path.empty()
                                     ? std::string(unnamed_text)
                                     : shown_path(copy.text_path, current_directory);
        if (copy.written()) {
            report += "tarn: emergency copy of " + text + " written to " +
                      shown_path(copy.copy_path, current_directory) + "\n";
        } else {
            report += "tarn: no emergency copy of " + text + " could be written (" +
                      std::strerror(copy.error) + "): its changes are lost\n";
        }
    }
    return report;
}

// True for an empty list too, for which the report is an empty string.
bool every_copy_written(const std::vector<EmergencyCopy>& copies) {
    return std::all_of(copies.begin(), copies.end(),
                       [](const EmergencyCopy& copy) { return copy.written(); });
}

} // namespace pc
