#include "pc/program_output.h"

#include <algorithm>

namespace pc {

namespace {

constexpr uint8_t escape = 0x1B;
constexpr uint8_t bell = 0x07;
constexpr uint8_t backspace = 0x08;
constexpr uint8_t tab = 0x09;
constexpr uint8_t delete_byte = 0x7F;
constexpr uint8_t cancel = 0x18; // CAN and SUB end a control sequence unfinished
constexpr uint8_t substitute = 0x1A;

bool utf8_continuation(char c) {
    return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
}

// Bytes that are a line's characters as they stand: no control, no line end.
bool plain(uint8_t byte) {
    return byte >= 0x20 && byte != delete_byte;
}

} // namespace

void ProgramOutput::write(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<uint8_t>(bytes[i]);
        switch (m_state) {
        case State::Text:
            if (plain(byte) && !m_carriage_return) {
                // A run of characters goes into the line at once, as far as the line has room.
                size_t end = i + 1;
                while (end < bytes.size() && plain(static_cast<uint8_t>(bytes[end]))) {
                    ++end;
                }
                m_line.append(bytes.substr(
                    i,
                    std::min(end - i, max_line_bytes - std::min(max_line_bytes, m_line.size()))));
                i = end - 1;
            } else {
                text_byte(byte);
            }
            break;
        case State::Escape:
            if (byte == '[') {
                m_state = State::Sequence;
            } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X') {
                m_state = State::String;
            } else if (byte >= 0x20 && byte <= 0x2F) {
                m_state = State::Intermediate;
            } else if (byte != escape) {
                m_state = State::Text; // a two-byte control: ESC 7, ESC =, ...
            }
            break;
        case State::Sequence:
            // Its final byte ends it, and so do CAN and SUB, which cancel it.
            if ((byte >= 0x40 && byte <= 0x7E) || byte == cancel || byte == substitute) {
                m_state = State::Text;
            } else if (byte == escape) {
                m_state = State::Escape;
            }
            break;
        case State::String:
            if (byte == bell) {
                m_state = State::Text;
            } else if (byte == escape) {
                m_state = State::StringEscape;
            }
            break;
        case State::StringEscape:
            m_state = byte == '\\'     ? State::Text
                      : byte == escape ? State::StringEscape
                                       : State::String;
            break;
        case State::Intermediate:
            if (byte >= 0x30 && byte <= 0x7E) {
                m_state = State::Text;
            } else if (byte == escape) {
                m_state = State::Escape;
            }
            break;
        }
    }
}

void ProgramOutput::text_byte(uint8_t byte) {
    if (byte == '\n') {
        end_line();
        return;
    }
    if (byte == '\r') {
        m_carriage_return = true;
        return;
    }
    if (m_carriage_return) {
        m_line.clear(); // the line is written again from its start
        m_carriage_return = false;
    }
    if (byte == escape) {
        m_state = State::Escape;
    } else if (byte == backspace) {
        while (!m_line.empty() && utf8_continuation(m_line.back())) {
            m_line.pop_back();
        }
        if (!m_line.empty()) {
            m_line.pop_back();
        }
    } else if ((byte < 0x20 && byte != tab) || byte == delete_byte) {
        // Other controls show nothing.
    } else if (m_line.size() < max_line_bytes) {
        m_line.push_back(static_cast<char>(byte));
    }
}

void ProgramOutput::end_line() {
    take_line(m_line);
    m_line.swap(m_line_before); // the two keep their room: no line is copied
    m_line.clear();
    m_carriage_return = false;
}

void ProgramOutput::end() {
    if (!m_line.empty()) {
        end_line();
    }
    m_state = State::Text;
    m_carriage_return = false;
}

} // namespace pc
