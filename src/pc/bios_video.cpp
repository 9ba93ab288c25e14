/*
 * Keeps the text screen in memory as pairs of character and attribute bytes, with a plane of
 * Unicode characters beside it when one is needed, and hands it to the host in present(). A write
 * changes the bytes, sets or clears the plane for the same cells and adds the touched rows to one
 * set, which present() passes on and empties. A write that left out the plane would keep an old
 * Unicode character beside a new byte; one that left out the rows would not tell the host of its
 * change.
 */
#include "pc/bios_video.h"

#include <algorithm>
#include <cstring>

namespace pc {

namespace {

// Stores count cells of the character and attribute from `to` on, four at a time.
void fill_cells(uint8_t* to, size_t count, uint8_t character, uint8_t attribute) {
    // The character is the low byte, so on a little-endian machine it comes first in memory. A
    // blank in 07h is 0720h, repeated to 0720072007200720h; ten cells take two stores of four and
    // two of one.
    const uint64_t cell = static_cast<uint64_t>(character | attribute << 8);
    const uint64_t four = cell * 0x0001'0001'0001'0001u;
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        std::memcpy(to + i * 2, &four, sizeof four);
    }
    for (; i < count; ++i) {
        std::memcpy(to + i * 2, &four, 2);
    }
}

} // namespace

BiosVideo::BiosVideo(Host& host) : m_host(host) {
    // The mode is set first because clear_to() chooses the cursor shape by it.
    m_screen.mode = host.initial_video_mode();
    clear_to(standard_screen);
}

void BiosVideo::present() {
    m_host.present(m_screen, m_changed_rows);
    m_changed_rows = RowSet{};
}

void BiosVideo::clear_to(ScreenSize size) {
    if (!(m_screen.size == size)) {
        m_screen.size = size;
        m_screen.cells.resize(static_cast<size_t>(size.rows * size.columns * 2));
    }
    // An empty plane stands for zeros throughout; the next write that needs one makes it at the
    // new size.
    m_screen.unicode.clear();
    fill_cells(m_screen.cells.data(), m_screen.cells.size() / 2, ' ', 0x07);
    m_screen.cursor = Cursor{};
    if (m_screen.monochrome()) {
        m_screen.cursor.start_line = 11;
        m_screen.cursor.end_line = 12;
    }
    m_changed_rows = RowSet::all();
}

void BiosVideo::set_mode(uint8_t mode) {
    set_mode(mode, display_size());
}

void BiosVideo::set_mode(uint8_t mode, ScreenSize size) {
    m_screen.mode = mode;
    clear_to(text_mode_size(size));
    // take_display() is called once, at the first mode set; later ones just clear and resize the
    // screen.
    if (!m_display_taken) {
        m_display_taken = true;
        m_host.take_display();
    }
}

// Nothing is clamped here: with the cursor off the screen write_char_attr() and write_char() do
// nothing, while teletype() first pulls it back.
void BiosVideo::set_cursor(uint8_t row, uint16_t column) {
    m_screen.cursor.row = row;
    m_screen.cursor.column = column;
}

void BiosVideo::set_cursor_shape(uint8_t start_line, uint8_t end_line) {
    m_screen.cursor.start_line = start_line;
    m_screen.cursor.end_line = end_line;
}

void BiosVideo::write_char_attr(uint8_t character, uint8_t attribute, uint16_t count) {
    if (!m_screen.cursor_visible()) {
        return;
    }
    // On 80 x 25, five copies from row 24, column 78 start at offset 3996: the cells at 3996 and
    // 3998 are written, and the loop stops at 4000.
    int offset = static_cast<int>(cell_offset(m_screen.cursor.row, m_screen.cursor.column));
    mark_written(offset, count);
    clear_unicode(static_cast<size_t>(offset / 2), count);
    for (uint16_t i = 0; i < count && offset < m_screen.bytes(); ++i, offset += 2) {
        m_screen.cells[offset] = character;
        m_screen.cells[offset + 1] = attribute;
    }
}

void BiosVideo::write_char(uint8_t character, uint16_t count) {
    if (!m_screen.cursor_visible()) {
        return;
    }
    int offset = static_cast<int>(cell_offset(m_screen.cursor.row, m_screen.cursor.column));
    mark_written(offset, count);
    clear_unicode(static_cast<size_t>(offset / 2), count);
    for (uint16_t i = 0; i < count && offset < m_screen.bytes(); ++i, offset += 2) {
        m_screen.cells[offset] = character;
    }
}

void BiosVideo::clear_plane_cells(size_t first, size_t count) {
    std::vector<char32_t>& plane = m_screen.unicode;
    // The test also keeps plane.size() - first from wrapping round when the start lies past the
    // end.
    if (first < plane.size()) {
        std::fill_n(plane.begin() + static_cast<ptrdiff_t>(first),
                    std::min(count, plane.size() - first), char32_t{0});
    }
}

std::span<char32_t> BiosVideo::unicode_cells_of_rows(int first, int last) {
    m_changed_rows |= RowSet::between(first, last);
    if (m_screen.unicode.empty()) {
        m_screen.unicode.assign(m_screen.cells.size() / 2, 0);
    }
    // The whole plane is returned, so indexes count from the top left of the screen, not from the
    // first row asked for.
    return m_screen.unicode;
}

void BiosVideo::mark_written(int offset, uint16_t count) {
    if (count == 0) {
        return;
    }
    const int last = std::min(offset + (count - 1) * 2, m_screen.bytes() - 2);
    m_changed_rows |= RowSet::between(offset / m_screen.row_bytes(), last / m_screen.row_bytes());
}

bool BiosVideo::clamp_window(uint8_t top, uint16_t left, uint8_t& bottom, uint16_t& right) const {
    // Just the bottom and right edges are pulled in. A window that starts off the screen is
    // refused, so the height and width used after this are at least 1.
    bottom = static_cast<uint8_t>(std::min<int>(bottom, m_screen.rows() - 1));
    right = static_cast<uint16_t>(std::min<int>(right, m_screen.columns() - 1));
    return top <= bottom && left <= right;
}

void BiosVideo::scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint16_t left,
                          uint8_t bottom, uint16_t right) {
    scroll_window(lines, attribute, top, left, bottom, right, true);
}

void BiosVideo::scroll_down(uint8_t lines, uint8_t attribute, uint8_t top, uint16_t left,
                            uint8_t bottom, uint16_t right) {
    scroll_window(lines, attribute, top, left, bottom, right, false);
}

void BiosVideo::scroll_window(uint8_t lines, uint8_t attribute, uint8_t top, uint16_t left,
                              uint8_t bottom, uint16_t right, bool upward) {
    if (!clamp_window(top, left, bottom, right)) {
        return;
    }
    m_changed_rows |= RowSet::between(top, bottom);
    const int height = bottom - top + 1;
    // A shift of the full height leaves no source row inside the window, so all of it is blanked.
    // Scrolling rows 5 to 9 up by 2 copies 7, 8 and 9 to 5, 6 and 7 and blanks 8 and 9.
    const int shift = (lines == 0 || lines >= height) ? height : lines;
    const auto width = static_cast<size_t>(right - left + 1) * 2;
    uint8_t* const cells = m_screen.cells.data();
    char32_t* const plane = m_screen.unicode.empty() ? nullptr : m_screen.unicode.data();
    // Row after row away from where the rows move to, so that none is read once written.
    for (int k = 0; k < height; ++k) {
        const int row = upward ? top + k : bottom - k;
        const int source = upward ? row + shift : row - shift;
        const uint32_t to = cell_offset(row, left);
        if (source >= top && source <= bottom) {
            const uint32_t from = cell_offset(source, left);
            // The shift is at least 1, so source and target are different rows and do not overlap,
            // as memcpy requires.
            std::memcpy(cells + to, cells + from, width);
            if (plane != nullptr) {
                std::memcpy(plane + to / 2, plane + from / 2, width / 2 * sizeof(char32_t));
            }
        } else {
            fill_cells(cells + to, width / 2, ' ', attribute);
            clear_unicode(to / 2, width / 2);
        }
    }
}

void BiosVideo::teletype(uint8_t character) {
    Cursor& c = m_screen.cursor;
    const int last_row = m_screen.rows() - 1;
    const int last_column = m_screen.columns() - 1;
    if (!m_screen.cursor_visible()) {
        c.row = static_cast<uint8_t>(std::min<int>(c.row, last_row));
        c.column = static_cast<uint16_t>(std::min<int>(c.column, last_column));
    }
    auto line_feed = [&] {
        if (c.row == last_row) {
            // The new bottom row takes the attribute of the cursor's cell, read before the scroll
            // moves that cell.
            const uint8_t attribute = m_screen.cells[cell_offset(c.row, c.column) + 1];
            scroll_up(1, attribute, 0, 0, static_cast<uint8_t>(last_row),
                      static_cast<uint16_t>(last_column));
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
        clear_unicode(cell_offset(c.row, c.column) / 2, 1);
        mark_row(c.row);
        if (++c.column == m_screen.columns()) {
            // The column returns to 0 before line_feed() reads an attribute: on the last row of 80
            // x 25, column 80 would give index 4001, past the last byte at 3999.
            c.column = 0;
            line_feed();
        }
        return;
    }
}

void BiosVideo::write_cell(uint32_t offset, uint8_t character, uint8_t attribute) {
    // Both bytes must fit: on 80 x 25 the cell at 3998 is stored and one at 4000 is dropped.
    if (offset + 1 < m_screen.cells.size()) {
        m_screen.cells[offset] = character;
        m_screen.cells[offset + 1] = attribute;
        clear_unicode(offset / 2, 1);
        mark_row(static_cast<int>(offset) / m_screen.row_bytes());
    }
}

void BiosVideo::write_cell(uint32_t offset, const VideoCell& cell, uint8_t attribute) {
    // A cell with no Unicode character takes the plain store, which clears its place in an
    // existing plane but does not make a new one.
    if (cell.unicode == 0) {
        write_cell(offset, cell.byte, attribute);
        return;
    }
    if (offset + 1 < m_screen.cells.size()) {
        if (m_screen.unicode.empty()) {
            m_screen.unicode.assign(m_screen.cells.size() / 2, 0);
        }
        m_screen.cells[offset] = cell.byte;
        m_screen.cells[offset + 1] = attribute;
        m_screen.unicode[offset / 2] = cell.unicode;
        mark_row(static_cast<int>(offset) / m_screen.row_bytes());
    }
}

} // namespace pc
