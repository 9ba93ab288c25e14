/*
 * Classifies host error numbers by linear search in two constant tables, one giving DOS codes and
 * one listing device failures. Callers with a handler to ask test is_device_error first, because
 * the device failures have no row in the mapping table. What neither table knows ends as general
 * failure. No state is kept between calls.
 */
#include "pc/dos_errors.h"

#include <array>
#include <cerrno>

namespace pc {

namespace {

// Several host errors may share one DOS code, but a host error needs only one row, since the
// search stops at the first match.
struct ErrorMapping {
    int host_error;
    uint16_t dos_error;
};

// clang-format off
constexpr std::array error_mappings = {
    //            host error     DOS code
    ErrorMapping{ ENOENT,        dos_file_not_found },
    ErrorMapping{ ENOTDIR,       dos_path_not_found },
    ErrorMapping{ ENAMETOOLONG,  dos_path_not_found },
    ErrorMapping{ ELOOP,         dos_path_not_found },
    ErrorMapping{ EMFILE,        dos_too_many_open_files },
    ErrorMapping{ ENFILE,        dos_too_many_open_files },
    ErrorMapping{ EACCES,        dos_access_denied },
    ErrorMapping{ EPERM,         dos_access_denied },
    ErrorMapping{ EROFS,         dos_access_denied },
    ErrorMapping{ EISDIR,        dos_access_denied },
    ErrorMapping{ ETXTBSY,       dos_access_denied },
    ErrorMapping{ EBUSY,         dos_access_denied },
    ErrorMapping{ EEXIST,        dos_access_denied },
    ErrorMapping{ EBADF,         dos_invalid_handle },
    ErrorMapping{ EINVAL,        dos_invalid_function },
    ErrorMapping{ ENOSPC,        dos_write_fault },
    ErrorMapping{ EDQUOT,        dos_write_fault },
    ErrorMapping{ EFBIG,         dos_write_fault },
};

// The failures of the device itself.
constexpr std::array device_errors = {
    EIO, ENXIO, ENODEV, ETIMEDOUT,
#ifdef ENOMEDIUM
    ENOMEDIUM,
#endif
#ifdef EMEDIUMTYPE
    EMEDIUMTYPE,
#endif
};
// clang-format on

} // namespace

// Call it only after a failure: 0 has no row either, so it would come back as 31, not as success.
uint16_t dos_error_for(int host_error) {
    for (const ErrorMapping& mapping : error_mappings) {
        if (mapping.host_error == host_error) {
            return mapping.dos_error;
        }
    }
    return dos_general_failure;
}

bool is_device_error(int host_error) {
    for (const int device_error : device_errors) {
        if (device_error == host_error) {
            return true;
        }
    }
    return false;
}

} // namespace pc
