// The print job: the copy of a text or a block that is being sent to the printer in the
// background, one byte on each idle pass of the main loop. There is at most one at a time. The
// buffer holds each character as its text's file holds it (the bytes of its UTF-8 form in a UTF-8
// text).
#pragma once

#include <cstdint>

#include "pc/extended_memory.h"
#include "text/file_characters.h"

namespace tarn {

struct PrintJob {
    bool active = false;          // a job is under way
    uint16_t buffer = 0;          // segment of the print buffer while the job runs
    pc::MemoryBlock large_buffer; // the print buffer in extended memory, when the PC has some
    uint64_t next_index = 0;      // offset in the print buffer of the next byte to send
    uint64_t remaining_bytes = 0; // of the print buffer, still to send
    uint64_t total_bytes = 0;     // the job's bytes, for a job sent again from its first byte
};

} // namespace tarn
