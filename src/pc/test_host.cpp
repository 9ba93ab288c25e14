/*
 * Plays the PC for a program driven by a script: text is pushed as one key per byte, and key reads
 * take words from the script's front. File faults are planned per operation and used up as they
 * are asked for. Exceptions end the run, on termination or when the script runs dry.
 */
#include "pc/test_host.h"

#include "pc/key_words.h"

namespace pc {

TestHost::TestHost(uint8_t video_mode) : m_video_mode(video_mode) {}

void TestHost::type(std::string_view text) {
    for (const char c : text) {
        push_key(key::for_character(static_cast<uint8_t>(c)));
    }
}

std::optional<uint16_t> TestHost::next_key(int timeout_ms) {
    m_last_wait_ms = timeout_ms;
    if (!m_script.empty()) {
        const uint16_t word = m_script.front();
        m_script.pop_front();
        return word;
    }
    // A poll may come back empty, but any other timeout throws at once, so a program waiting for
    // input cannot hang.
    if (timeout_ms == 0) {
        return std::nullopt;
    }
    ++m_script_ends;
    throw ScriptEnded{};
}

void TestHost::fail_file_operations(int count, FileOperation operation, FileFault fault) {
    // Replaces whatever was left of this operation's earlier plan.
    m_faults[static_cast<size_t>(operation)] = PlannedFault{count, fault};
}

FileFault TestHost::file_fault(FileOperation operation) {
    PlannedFault& planned = m_faults[static_cast<size_t>(operation)];
    // With a count of 2, two calls return the fault and the third returns None.
    if (planned.count <= 0) {
        return FileFault::None;
    }
    --planned.count;
    return planned.fault;
}

PrinterState CapturedPrinter::send(uint8_t byte) {
    // Planned failures come before m_state is looked at, and their bytes are not kept.
    if (m_failing_sends > 0) {
        --m_failing_sends;
        return PrinterState::Failed;
    }
    if (m_state == PrinterState::Ready) {
        m_printed += static_cast<char>(byte);
    }
    return m_state;
}

void TestHost::terminate(int exit_status) {
    throw ProgramEnded{exit_status};
}

bool TestHost::run_program(const std::string& path, const std::vector<std::string>& arguments,
                           std::string_view closing_message) {
    // The run itself is only recorded, and the key that the user presses after it is taken as
    // pressed.
    if (!m_programs_startable) {
        return false;
    }
    m_programs_run.push_back({path, arguments, std::string(closing_message)});
    return true;
}

} // namespace pc
