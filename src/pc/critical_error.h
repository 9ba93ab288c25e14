// The critical-error dispatch (INT 24h): DOS services that meet a device error ask the installed
// handler whether to retry the operation, to ignore the error, or to end the program.
#pragma once

#include <cstdint>

namespace pc {

enum class CriticalAnswer : uint8_t {
    Ignore = 0, // the service carries on as if it had succeeded
    Retry = 1,  // the service tries the operation again
    End = 2,    // the program ends at once
};

// Bit 7 of the error information byte: clear for an error on a disk, set for another device.
inline constexpr uint8_t critical_not_disk = 0x80;
// Bit 15 of a device header's attribute word: a character device (the printer).
inline constexpr uint16_t device_character = 0x8000;

class CriticalErrorHandler {
  public:
    virtual ~CriticalErrorHandler() = default;
    virtual CriticalAnswer device_error(uint8_t error_info, uint16_t device_attributes) = 0;
};

} // namespace pc
