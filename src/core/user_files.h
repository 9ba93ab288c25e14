// The user's own files, the settings (TARN.SYS) and the macros (TARN.MCR): where each is looked
// for and written back. A file in the current directory is that directory's; one that is not
// there comes from the user's configuration directory, so that settings follow the user to every
// directory TARN is started in. A file found in neither place is written to the current directory.
#pragma once

#include <string>
#include <string_view>

#include "core/critical_error_state.h"
#include "core/file_layer.h"
#include "pc/pc.h"

namespace tarn {

// The user's configuration directory for TARN as a host path: $XDG_CONFIG_HOME/tarn, or
// $HOME/.config/tarn when XDG_CONFIG_HOME is unset, empty or not an absolute path; empty when
// HOME gives none either. The variables are the host's.
std::string config_directory(const pc::Host& host);

// Reads the user's file whole (record.name is the file's bare name): from the current directory
// when the file is there, else from the configuration directory. place becomes the DOS name under
// which the file was found, which is where it is written back; the bare name (the current
// directory) when it was found in neither. The result is that of the read of the file found, or
// of the current directory's when there was none.
FileResult read_user_file(pc::Pc& pc, CriticalErrorState& critical, const FileRecord& record,
                          std::string& place);

} // namespace tarn
