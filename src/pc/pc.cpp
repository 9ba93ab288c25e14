#include "pc/pc.h"

#include <cstdlib>

namespace pc {

Pc::Pc(Host& host_, uint32_t memory_kb, uint64_t xms_kb)
    : host(host_),
      video(host_),
      keyboard(host_, keyboard_buffer, mouse, video),
      console(host_, video, keyboard),
      memory(memory_kb * 1024 / paragraph_bytes),
      xms(xms_kb * 1024),
      files(*this),
      printer(*this) {}

void Pc::terminate(int exit_status) {
    files.drop_open_files(); // a file being made when the program ends is never put in place
    host.terminate(exit_status);
    std::abort(); // a host that returned from terminate broke its promise
}

void Pc::end_with_emergency_copies(int exit_status) {
    files.drop_open_files(); // the file being made is never put in place; its old file stays
    critical_error_handler = nullptr; // no question can be asked while the work is written
    host.end_with_emergency_copies(exit_status);
    std::abort();
}

CriticalAnswer Pc::critical_error(uint8_t error_info, uint16_t device_attributes) {
    if (critical_error_handler == nullptr) {
        return CriticalAnswer::Ignore;
    }
    const CriticalAnswer answer =
        critical_error_handler->device_error(error_info, device_attributes);
    if (answer == CriticalAnswer::End) {
        end_with_emergency_copies(1);
    }
    return answer;
}

} // namespace pc
