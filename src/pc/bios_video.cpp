/*
 * Keeps the text screen as cells of two bytes, character then attribute, with a cursor and a set
 * of changed rows. The cursor functions write from the cursor's place, while scrolling and
 * write_cell work on given positions; each of them adds the rows it touches to the set. present
 * hands the screen and the set to the host and empties the set, so a new kind of write must mark
 * its rows too, or the host is not told of them. Moving or reshaping the cursor marks no row.
 */
#include "pc/bios_video.h"

#include <algorithm>

namespace pc {

// Prepares a blank screen in the host's initial mode without taking the display; that waits for
// the first set_mode.
BiosVideo::BiosVideo(Host& host) : m_host(host) {
    m_screen.mode = host.initial_video_mode();
    if (m_screen.monochrome()) {
        m_screen.cursor.start_line = 11;
        m_screen.cursor.end_line = 12;
    }
    for (int offset = 0; offset < video_bytes; offset += 2) {
        m_screen.cells[offset] = ' ';
        m_screen.cells[offset + 1] = 0x07;
    }
}

void BiosVideo::present() {
    m_host.present(m_screen, m_changed_rows);
    m_changed_rows = 0;
}

void BiosVideo::set_mode(uint8_t mode) {
    // The mode is stored first because monochrome() is asked below, after the cursor has been
    // reset, to choose the cursor's lines.
    m_screen.mode = mode;
    m_changed_rows = all_rows;
    for (int offset = 0; offset < video_bytes; offset += 2) {
        m_screen.cells[offset] = ' ';
        m_screen.cells[offset + 1] = 0x07;
    }
    m_screen.cursor = Cursor{};
    if (m_screen.monochrome()) {
        m_screen.cursor.start_line = 11;
        m_screen.cursor.end_line = 12;
    }
    // The host is asked for the display once, however often the mode is set.
    if (!m_display_taken) {
        m_display_taken = true;
        m_host.take_display();
    }
}

void BiosVideo::set_cursor(uint8_t row, uint8_t column) {
    m_screen.cursor.row = row;
    m_screen.cursor.column = column;
}

void BiosVideo::set_cursor_shape(uint8_t start_line, uint8_t end_line) {
    m_screen.cursor.start_line = start_line;
    m_screen.cursor.end_line = end_line;
}

void BiosVideo::write_char_attr(uint8_t character, uint8_t attribute, uint16_t count) {
    if (!m_screen.cursor.visible()) {
        return;
    }
    int offset = cell_offset(m_screen.cursor.row, m_screen.cursor.column);
    // The count may run past the end of the screen: mark_written limits the rows by itself, and
    // the loop stops at video_bytes.
    mark_written(offset, count);
    for (uint16_t i = 0; i < count && offset < video_bytes; ++i, offset += 2) {
        m_screen.cells[offset] = character;
        m_screen.cells[offset + 1] = attribute;
    }
}

void BiosVideo::write_char(uint8_t character, uint16_t count) {
    if (!m_screen.cursor.visible()) {
        return;
    }
    int offset = cell_offset(m_screen.cursor.row, m_screen.cursor.column);
    mark_written(offset, count);
    for (uint16_t i = 0; i < count && offset < video_bytes; ++i, offset += 2) {
        m_screen.cells[offset] = character;
    }
}

void BiosVideo::mark_written(int offset, uint16_t count) {
    // A count of 0 would put the last cell before the first one.
    if (count == 0) {
        return;
    }
    // With rows of 160 bytes, two cells from offset 158 end at offset 160, so rows 0 and 1 are
    // both marked.
    const int last = std::min(offset + (count - 1) * 2, video_bytes - 2);
    m_changed_rows |= rows_between(offset / row_bytes, last / row_bytes);
}

namespace {

// Clamps a window to the screen; returns false when nothing of it is on the screen.
bool clamp_window(uint8_t& top, uint8_t& left, uint8_t& bottom, uint8_t& right) {
    // Only the far edges are pulled in. A window that starts beyond the screen then has its top
    // below its bottom, or its left past its right, and is refused.
    bottom = std::min<uint8_t>(bottom, screen_rows - 1);
    right = std::min<uint8_t>(right, screen_columns - 1);
    return top <= bottom && left <= right;
}

} // namespace

void BiosVideo::scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                          uint8_t bottom, uint8_t right) {
    if (!clamp_window(top, left, bottom, right)) {
        return;
    }
    m_changed_rows |= rows_between(top, bottom);
    const int height = bottom - top + 1;
    // A shift of the full height leaves no source row inside the window, so every row is blanked.
    const int shift = (lines == 0 || lines >= height) ? height : lines;
    // Going from the top down, each row is read before it is overwritten. In a window of rows 5 to
    // 9 scrolled by 2, row 5 takes row 7, row 7 takes row 9, and rows 8 and 9 become blank.
    for (int row = top; row <= bottom; ++row) {
        const int source = row + shift;
        for (int column = left; column <= right; ++column) {
            const int to = cell_offset(row, column);
            if (source <= bottom) {
                const int from = cell_offset(source, column);
                m_screen.cells[to] = m_screen.cells[from];
                m_screen.cells[to + 1] = m_screen.cells[from + 1];
            } else {
                m_screen.cells[to] = ' ';
                m_screen.cells[to + 1] = attribute;
            }
        }
    }
}

void BiosVideo::scroll_down(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                            uint8_t bottom, uint8_t right) {
    if (!clamp_window(top, left, bottom, right)) {
        return;
    }
    m_changed_rows |= rows_between(top, bottom);
    const int height = bottom - top + 1;
    const int shift = (lines == 0 || lines >= height) ? height : lines;
    // The order is reversed so that sources above are still intact: with rows 5 to 9 and a shift
    // of 2, row 9 takes row 7, and rows 6 and 5 become blank. The row is an int, so the loop also
    // ends when top is 0.
    for (int row = bottom; row >= top; --row) {
        const int source = row - shift;
        for (int column = left; column <= right; ++column) {
            const int to = cell_offset(row, column);
            if (source >= top) {
                const int from = cell_offset(source, column);
                m_screen.cells[to] = m_screen.cells[from];
                m_screen.cells[to + 1] = m_screen.cells[from + 1];
            } else {
                m_screen.cells[to] = ' ';
                m_screen.cells[to + 1] = attribute;
            }
        }
    }
}

void BiosVideo::teletype(uint8_t character) {
    Cursor& c = m_screen.cursor;
    // The cursor is pulled back onto the screen first, since the cell accesses below use its place
    // without a check.
    if (!c.visible()) {
        c.row = std::min<uint8_t>(c.row, screen_rows - 1);
        c.column = std::min<uint8_t>(c.column, screen_columns - 1);
    }
    auto line_feed = [&] {
        if (c.row == screen_rows - 1) {
            // The new bottom row takes its attribute from the cell at the cursor. After a wrap
            // that is the cell in column 0, because the column is reset before the line feed.
            const uint8_t attribute = m_screen.cells[cell_offset(c.row, c.column) + 1];
            scroll_up(1, attribute, 0, 0, screen_rows - 1, screen_columns - 1);
        } else {
            ++c.row;
        }
    };
    switch (character) {
    case 0x07:
        m_host.beep();
        return;
    case 0x08:
        if (c.column > 0) {
            --c.column;
        }
        return;
    case 0x0D:
        c.column = 0;
        return;
    case 0x0A:
        line_feed();
        return;
    default:
        m_screen.cells[cell_offset(c.row, c.column)] = character;
        mark_row(c.row);
        // The wrap happens as soon as the last column is filled, so a character in the bottom
        // right corner scrolls the screen at once.
        if (++c.column == screen_columns) {
            c.column = 0;
            line_feed();
        }
        return;
    }
}

void BiosVideo::write_cell(uint16_t offset, uint8_t character, uint8_t attribute) {
    // Both bytes of the cell must fit; an offset beyond the end is ignored. The sum is an int, so
    // offset 65535 does not wrap to 0.
    if (offset + 1 < video_bytes) {
        m_screen.cells[offset] = character;
        m_screen.cells[offset + 1] = attribute;
        mark_row(offset / row_bytes);
    }
}

} // namespace pc
