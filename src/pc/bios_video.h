// The BIOS video services (INT 10h) over the PC's video memory: video mode and page, cursor place
// and shape, writing characters at the cursor, clearing and scrolling windows, and the teletype
// output that DOS console writes use. Direct writes to video memory go through write_cell. Every
// write marks the rows it touched, so that presenting the screen looks at those rows alone, and
// sets the Unicode plane of the cells it wrote (0 but for write_cell with a VideoCell). A text
// mode is as large as the host's display (at least 80 x 25), or of a size the program asks for.
#pragma once

#include <cstdint>
#include <span>

#include "pc/character_cells.h"
#include "pc/host.h"
#include "pc/video_memory.h"

namespace pc {

class BiosVideo {
  public:
    explicit BiosVideo(Host& host);

    // Function 0Fh: the current video mode, and its columns; the rows as the BIOS data area has
    // them.
    uint8_t mode() const { return m_screen.mode; }
    int columns() const { return m_screen.columns(); }
    int rows() const { return m_screen.rows(); }
    ScreenSize size() const { return m_screen.size; }
    // The size of the text mode the display can show now (the host's screen_size()).
    ScreenSize display_size() const { return text_mode_size(m_host.screen_size()); }
    // Function 00h: sets the mode, which clears the screen to blanks in attribute 07h, puts the
    // cursor at the top left with the adapter's normal shape, and hands the display to the host.
    // The mode takes the display's size, or the size given (within a text mode's bounds).
    void set_mode(uint8_t mode);
    void set_mode(uint8_t mode, ScreenSize size);
    // Function 05h: only page 0 exists.
    void select_page(uint8_t page) { static_cast<void>(page); }
    // Whether a mode has been set (the display belongs to the PC).
    bool display_taken() const { return m_display_taken; }

    // Functions 02h and 03h.
    void set_cursor(uint8_t row, uint16_t column);
    uint8_t cursor_row() const { return m_screen.cursor.row; }
    uint16_t cursor_column() const { return m_screen.cursor.column; }
    // The row below the last one: the cursor put there is not seen.
    uint8_t hidden_row() const { return static_cast<uint8_t>(m_screen.rows()); }
    // Function 01h.
    void set_cursor_shape(uint8_t start_line, uint8_t end_line);
    uint8_t cursor_start_line() const { return m_screen.cursor.start_line; }
    uint8_t cursor_end_line() const { return m_screen.cursor.end_line; }

    // Function 09h: count copies of the character with the attribute from the cursor on, running
    // on into the following rows and stopping at the end of the screen; the cursor does not move.
    void write_char_attr(uint8_t character, uint8_t attribute, uint16_t count = 1);
    // Function 0Ah: the same, keeping the attributes already in the cells.
    void write_char(uint8_t character, uint16_t count = 1);
    // Function 06h: scrolls the window up by lines rows, filling with blanks in the attribute; a
    // line count of 0 clears the whole window.
    void scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint16_t left, uint8_t bottom,
                   uint16_t right);
    // Function 07h: the same, downward.
    void scroll_down(uint8_t lines, uint8_t attribute, uint8_t top, uint16_t left, uint8_t bottom,
                     uint16_t right);
    // Function 0Eh: writes a character as a terminal does (bell, backspace, carriage return and
    // line feed act; other characters keep the cell's attribute), scrolling at the bottom.
    void teletype(uint8_t character);

    // Byte offset of the cell at (row, column) in video memory: (row * columns + column) * 2.
    uint32_t cell_offset(int row, int column) const { return m_screen.offset(row, column); }
    // A direct store of one cell into video memory; one beyond the mode's cells goes nowhere.
    void write_cell(uint32_t offset, uint8_t character, uint8_t attribute);
    // The same with the cell's Unicode plane (see pc/character_cells.h).
    void write_cell(uint32_t offset, const VideoCell& cell, uint8_t attribute);
    // Video memory itself, for the block moves of popups and for reading the screen. The
    // writable view may change any row, so it marks them all.
    std::span<uint8_t> cells() {
        m_changed_rows = RowSet::all();
        return m_screen.cells;
    }
    std::span<const uint8_t> cells() const { return m_screen.cells; }
    // The writable view for a move within the rows from first to last, which it marks.
    std::span<uint8_t> cells_of_rows(int first, int last) {
        m_changed_rows |= RowSet::between(first, last);
        return m_screen.cells;
    }

    // The Unicode plane, one character a cell; empty while every cell is 0. Every write above
    // sets the plane of the cells it writes, 0 but where the cell says otherwise.
    std::span<const char32_t> unicode_cells() const { return m_screen.unicode; }
    // The writable plane for the block moves of popups within the rows from first to last,
    // which it marks; it is made when it was empty.
    std::span<char32_t> unicode_cells_of_rows(int first, int last);

    const Screen& screen() const { return m_screen; }
    // Hands the screen to the host with the rows written since the last present.
    void present();

  private:
    void mark_row(int row) { m_changed_rows.add(row); }
    // Marks the rows of count cells from the offset on, as far as the screen goes.
    void mark_written(int offset, uint16_t count);
    // The screen of the size cleared to blanks in attribute 07h, the cursor at the top left with
    // the adapter's normal shape.
    void clear_to(ScreenSize size);
    // Functions 06h and 07h: the window's rows move up or down.
    void scroll_window(uint8_t lines, uint8_t attribute, uint8_t top, uint16_t left, uint8_t bottom,
                       uint16_t right, bool upward);
    // Sets count cells of the Unicode plane from cell index first on to 0, as far as it goes.
    void clear_unicode(size_t first, size_t count) {
        if (!m_screen.unicode.empty()) {
            clear_plane_cells(first, count);
        }
    }
    void clear_plane_cells(size_t first, size_t count);
    // Clamps a window to the screen; false when nothing of it is on the screen.
    bool clamp_window(uint8_t top, uint16_t left, uint8_t& bottom, uint16_t& right) const;

    Host& m_host;
    Screen m_screen;
    bool m_display_taken = false;
    RowSet m_changed_rows = RowSet::all(); // rows written since the screen was last presented
};

} // namespace pc
