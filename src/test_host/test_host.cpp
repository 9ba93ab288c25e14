/*
 * Plays back a scripted scenario to the program and records what the program does. Scripted steps
 * wait in one queue with two takers: next_key consumes resizes and keys, take_input consumes the
 * other inputs, and each leaves the other's step at the front, so the scripted order holds. Ending
 * the scenario or the program is an exception that unwinds to the test. Planned file and printer
 * failures count down as they are met.
 */
#include "test_host/test_host.h"

#include "pc/child_keyboard.h"
#include "pc/dos_exec.h"
#include "pc/key_words.h"

namespace pc {

TestHost::TestHost(uint8_t video_mode) : m_video_mode(video_mode) {}

void TestHost::type(std::string_view text) {
    for (const char c : text) {
        // The cast keeps bytes of 80h and up positive where char is signed.
        push_key(key::for_character(static_cast<uint8_t>(c)));
    }
}

std::optional<std::string> TestHost::environment_value(std::string_view name) const {
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function.
    return pc::environment_value(m_environment, name);
}

std::optional<UserInput> TestHost::take_input() {
    if (m_script.empty() || m_script.front().resize ||
        m_script.front().input.kind == UserInput::Kind::Key) {
        return std::nullopt;
    }
    UserInput input = std::move(m_script.front().input);
    m_script.pop_front();
    if (input.kind == UserInput::Kind::Paste && input.paste.left_out) {
        beep();
    }
    return input;
}

std::optional<uint16_t> TestHost::next_key(int timeout_ms) {
    m_last_wait_ms = timeout_ms;
    // A resize comes before the keys after it: a look finds none yet, and the next wait with a
    // timeout ends for it.
    bool resized = false;
    while (!m_script.empty() && m_script.front().resize) {
        m_screen_size = *m_script.front().resize;
        m_script.pop_front();
        m_resize_unseen = true;
        resized = true;
    }
    // A look with timeout 0 reports no key but leaves the resize unseen; a positive timeout
    // consumes it. With a resize and then a key scripted, next_key(0) and next_key(50) both return
    // nothing, and a second next_key(50) returns the key. A negative timeout goes straight on to
    // the key.
    if ((m_resize_unseen && timeout_ms > 0) || (resized && timeout_ms == 0)) {
        m_resize_unseen = m_resize_unseen && timeout_ms == 0;
        return std::nullopt;
    }
    if (!m_script.empty()) {
        if (m_script.front().input.kind != UserInput::Kind::Key) {
            return std::nullopt; // a paste or the mouse comes first
        }
        const uint16_t word = m_script.front().input.key;
        m_script.pop_front();
        return word;
    }
    if (timeout_ms == 0) {
        return std::nullopt;
    }
    // A positive timeout ends here too: no time passes in the host, so an empty script could never
    // deliver a key.
    ++m_script_ends;
    throw ScriptEnded{};
}

void TestHost::fail_file_operations(int count, FileOperation operation, FileFault fault,
                                    int after) {
    // Replaces whatever plan was left for this operation; other operations keep theirs.
    m_faults[static_cast<size_t>(operation)] = PlannedFault{count, fault, after};
}

FileFault TestHost::file_fault(FileOperation operation) {
    PlannedFault& planned = m_faults[static_cast<size_t>(operation)];
    // With after 2 and count 1, four calls give None, None, the fault, None.
    if (planned.after > 0) {
        --planned.after;
        return FileFault::None;
    }
    if (planned.count <= 0) {
        return FileFault::None;
    }
    --planned.count;
    return planned.fault;
}

PrinterState CapturedPrinter::send(uint8_t byte) {
    // A planned failure comes before the state, and its byte is not recorded.
    if (m_failing_sends > 0) {
        --m_failing_sends;
        return PrinterState::Failed;
    }
    if (m_state == PrinterState::Ready) {
        m_printed += static_cast<char>(byte);
    }
    return m_state;
}

PrinterState CapturedPrinter::finish_job() {
    if (m_failing_finishes == 0) {
        return PrinterState::Ready;
    }
    if (m_busy_finishes > 0) {
        --m_busy_finishes;
        return PrinterState::Busy;
    }
    --m_failing_finishes;
    return PrinterState::Failed;
}

void TestHost::terminate(int exit_status) {
    throw ProgramEnded{exit_status};
}

void TestHost::end_with_emergency_copies(int exit_status) {
    // Stored before the throw, so the test can read the copies after unwinding.
    m_emergency_copies = write_emergency_copies();
    throw ProgramEnded{exit_status};
}

bool TestHost::run_program(const ProgramStart& start, KeyboardBuffer& keyboard) {
    // The run itself is only recorded, and the key that the user presses after it is taken as
    // pressed.
    ChildKeyboard child_keyboard(keyboard);
    // Waiting keys are taken first, so they precede the typed ones in keys_read.
    ProgramRun run{start.path, start.arguments, start.directory, std::string(start.closing_message),
                   child_keyboard.take_waiting()};
    for (const uint16_t typed : m_typed_in_program) {
        const std::optional<std::vector<uint16_t>> replaced = child_keyboard.type(typed);
        // No value means the key is read as typed; an empty list means the program reads nothing
        // for it.
        const std::vector<uint16_t> read = replaced ? *replaced : std::vector<uint16_t>{typed};
        run.keys_read.insert(run.keys_read.end(), read.begin(), read.end());
    }
    m_typed_in_program.clear();
    if (start.output) {
        for (const std::string& piece : m_written_in_program) {
            start.output->write(piece);
        }
        start.output->end();
    }
    m_written_in_program.clear();
    if (m_resize_in_program) {
        // Set directly, without marking a resize unseen, so no later wait ends for it.
        m_screen_size = *m_resize_in_program;
        m_resize_in_program.reset();
    }
    m_programs_run.push_back(std::move(run));
    return true;
}

} // namespace pc
