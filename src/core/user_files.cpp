/*
 * Reads a user file from the current directory or, failing that, from a configuration directory
 * that is worked out from the host's environment.
 */
#include "core/user_files.h"

#include <optional>

#include "pc/dos_errors.h"
#include "pc/dos_path.h"

namespace tarn {

namespace {

constexpr std::string_view program_directory = "tarn";

// The value of an environment variable when it is an absolute path.
std::optional<std::string> absolute_path(const pc::Host& host, std::string_view name) {
    std::optional<std::string> value = host.environment_value(name);
    // An empty value fails this test too, so an empty XDG_CONFIG_HOME falls through to HOME.
    if (!value || !value->starts_with('/')) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string config_directory(const pc::Host& host) {
    if (const std::optional<std::string> config = absolute_path(host, "XDG_CONFIG_HOME")) {
        return pc::join_path(*config, program_directory);
    }
    if (const std::optional<std::string> home = absolute_path(host, "HOME")) {
        return pc::join_path(pc::join_path(*home, ".config"), program_directory);
    }
    return {};
}

FileResult read_user_file(pc::Pc& pc, CriticalErrorState& critical, const FileRecord& record,
                          std::string& place) {
    place = std::string(record.name);
    const FileResult here = read_whole_file(pc, critical, record);
    // Only a missing file leads on to the second place; another failure is returned as it is, so a
    // file that exists here is not passed over.
    if (here.ok || here.code != pc::dos_file_not_found) {
        return here;
    }
    const std::string directory = config_directory(pc.host);
    if (directory.empty()) {
        return here;
    }
    FileRecord there = record;
    const std::string name = pc.files.dos_name_of(pc::join_path(directory, record.name));
    there.name = name;
    const FileResult result = read_whole_file(pc, critical, there);
    // The directory itself may not exist, hence the second code; either one gives back the first
    // result, with place still the bare name.
    const bool missing =
        result.code == pc::dos_file_not_found || result.code == pc::dos_path_not_found;
    if (!result.ok && missing) {
        return here;
    }
    // Also reached when the file is there but reading it failed: place then names that file.
    place = name;
    return result;
}

} // namespace tarn
