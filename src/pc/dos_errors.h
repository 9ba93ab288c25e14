// The DOS error codes that the file services return, and how the host's errors become them.
// Device errors (a failing disk, a missing medium) are not among these: the services offer them
// to the critical-error handler first.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr uint16_t dos_invalid_function = 1;
inline constexpr uint16_t dos_file_not_found = 2;
inline constexpr uint16_t dos_path_not_found = 3;
inline constexpr uint16_t dos_too_many_open_files = 4;
inline constexpr uint16_t dos_access_denied = 5;
inline constexpr uint16_t dos_invalid_handle = 6;
inline constexpr uint16_t dos_invalid_access = 12;
inline constexpr uint16_t dos_invalid_drive = 15;
inline constexpr uint16_t dos_no_more_files = 18;
inline constexpr uint16_t dos_write_fault = 29; // fewer bytes written than asked: the disk is full
inline constexpr uint16_t dos_read_fault = 30;  // fewer bytes read than the file holds
inline constexpr uint16_t dos_general_failure = 31;
inline constexpr uint16_t dos_file_exists = 80; // a new file was to be made where one is

// The DOS code for a host error number (errno); general failure for one DOS has no word for.
uint16_t dos_error_for(int host_error);

// Whether a host error number is a device failure, which the critical-error handler is asked
// about, rather than an error of the request itself.
bool is_device_error(int host_error);

} // namespace pc
