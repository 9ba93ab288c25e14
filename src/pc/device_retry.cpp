#include "pc/device_retry.h"

#include "pc/pc.h"

namespace pc {

namespace {

// The error information byte of a disk error: bit 7 clear (a disk), bits 1 and 2 the data area,
// bit 0 set for a write.
constexpr uint8_t disk_error_info_read = 0x06;
constexpr uint8_t disk_error_info_write = 0x07;
constexpr uint16_t block_device_attributes = 0x0000;

} // namespace

FileFault DeviceRetry::planned_fault(FileOperation operation) {
    return m_pc.host.file_fault(operation);
}

DeviceRetry::Answer DeviceRetry::ask(DiskAccess access) {
    if (m_pc.critical_error_handler == nullptr) {
        return Answer::Fail;
    }
    const uint8_t info = access == DiskAccess::Write ? disk_error_info_write : disk_error_info_read;
    switch (m_pc.critical_error(info, block_device_attributes)) {
    case CriticalAnswer::Retry:
        return Answer::Retry;
    case CriticalAnswer::Ignore:
        return Answer::Ignore;
    case CriticalAnswer::End:
        break; // the program has ended
    }
    return Answer::Fail;
}

} // namespace pc
