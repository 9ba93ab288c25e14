// Random sequences of BIOS writes to video memory (cells, characters of the Unicode plane, runs,
// blank tails, scrolls, teletype text, cursor and mode changes), each presented with the rows the
// writers marked: the bytes the renderer sends, applied to a model terminal, must give exactly the
// cells of video memory that the terminal holds, the rest of it blank, and the cursor, in every
// colour mode, with and without the terminal's background erase, with and without the terminal's
// own scrolls (a scroll region, SU and SD, SL and SR), on screens of random sizes from 80 x 25 up,
// on a terminal of the screen's size, a larger or a smaller one. Nothing may crash either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/bios_video.h"
#include "pc/character_cells.h"
#include "pc/cp437.h"
#include "terminal/screen_renderer.h"
#include "terminal/size_request.h"

// The model terminal and the check of its cells are the fuzzer's own bookkeeping: tracing their
// comparisons for coverage would only slow each input down and lead the fuzzer to inputs that
// differ only in what the model makes of them. (What the model includes is included above, so
// that only the model's own functions go untraced.)
#pragma clang attribute push(__attribute__((no_sanitize("coverage"))), apply_to = function)
#include "terminal_model.h"
#pragma clang attribute pop

namespace {

#define NOT_TRACED __attribute__((no_sanitize("coverage"), noinline))

// Reads the fuzzer's bytes one at a time; zeros once they run out.
class Input {
  public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_at < m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// The look of each attribute on each adapter, with a glyph of its own (A) that stands for every
// other, so that the check compares the colours once per attribute, not per cell; and the model's
// glyph of each character. Worked out once for each kind of colours.
struct Looks {
    pc::test::Look glyph[2][256]; // by colour (0) or monochrome (1) screen, attribute
    pc::test::Look blank[2][256]; // the same for a blank
    uint32_t glyphs[256];
};

NOT_TRACED const Looks& looks_of(const pc::TerminalCapabilities& capabilities) {
    static std::array<std::optional<Looks>, 6> known;
    std::optional<Looks>& looks = known[static_cast<size_t>(capabilities.colours) * 2 +
                                        (capabilities.bright_by_bold ? 1 : 0)];
    if (!looks) {
        looks.emplace();
        for (int character = 0; character < 256; ++character) {
            looks->glyphs[character] =
                pc::test::glyph_of(pc::cp437_utf8(static_cast<uint8_t>(character)));
        }
        for (int mode = 0; mode < 2; ++mode) {
            for (int attribute = 0; attribute < 256; ++attribute) {
                looks->glyph[mode][attribute] = pc::test::expected_look(
                    'A', static_cast<uint8_t>(attribute), mode == 1, capabilities);
                looks->blank[mode][attribute] = pc::test::expected_look(
                    ' ', static_cast<uint8_t>(attribute), mode == 1, capabilities);
            }
        }
    }
    return *looks;
}

// A host that renders each present as the terminal host does, into a model terminal, and checks
// the model against video memory.
class ModelHost : public pc::Host {
  public:
    ModelHost(const pc::TerminalCapabilities& capabilities)
        : m_capabilities(capabilities),
          m_looks(looks_of(capabilities)),
          m_model(capabilities.rows, capabilities.columns, capabilities.background_erase) {}

    uint8_t initial_video_mode() const override { return pc::colour_text_mode; }
    void take_display() override {}
    void present(const pc::Screen& screen, const pc::RowSet& changed_rows) override {
        m_bytes.clear();
        const bool full = !m_drawn || m_shown.mode != screen.mode || !(m_shown.size == screen.size);
        pc::render_screen(m_bytes, full ? nullptr : &m_shown, screen, m_capabilities, m_state,
                          changed_rows);
        m_model.apply(m_bytes);
        check(screen, full);
        m_shown = screen;
        m_drawn = true;
    }
    std::optional<uint16_t> next_key(int) override { return std::nullopt; }
    uint8_t lock_flags() const override { return 0; }
    pc::LocalTime local_time() const override { return {}; }
    void beep() override {}
    void console_write(std::string_view) override {}
    [[noreturn]] void terminate(int) override { std::abort(); }

  private:
    // Every cell of the model must look as video memory says, and every cell beyond the screen
    // blank in the terminal's own colours. A row that neither video memory nor the model changed
    // since the last check looked right then and still does: only the others are compared, all
    // of them after a full redraw.
    NOT_TRACED void check(const pc::Screen& screen, bool full) {
        const int mode = screen.monochrome() ? 1 : 0;
        const pc::test::TerminalModel::Cell* shown_cells = m_model.cells().data();
        const int shown_columns = m_model.columns();
        const int rows = std::min(screen.rows(), m_capabilities.rows);
        const int columns = std::min(screen.columns(), shown_columns);
        uint32_t differences = 0;
        const auto row_bytes = static_cast<size_t>(screen.row_bytes());
        const pc::test::Look own_blank{};
        for (int row = 0; row < m_capabilities.rows; ++row) {
            const pc::test::TerminalModel::Cell* shown_row = shown_cells + row * shown_columns;
            if (!full && !m_model.touched(row) &&
                (row >= rows || (std::memcmp(screen.cells.data() + row * row_bytes,
                                             m_shown.cells.data() + row * row_bytes,
                                             static_cast<size_t>(columns) * 2) == 0 &&
                                 screen.unicode == m_shown.unicode))) {
                continue;
            }
            for (int column = row < rows ? columns : 0; column < shown_columns; ++column) {
                differences |= static_cast<uint32_t>(!(shown_row[column].look == own_blank));
            }
            if (row >= rows) {
                continue;
            }
            const uint8_t* cells = screen.cells.data() + static_cast<size_t>(row) * row_bytes;
            for (int column = 0; column < columns; ++column) {
                if (screen.unicode_at(row, column) != 0) {
                    const pc::test::Look expected =
                        pc::test::expected_cell_look(screen, row, column, m_capabilities);
                    differences |= static_cast<uint32_t>(!(shown_row[column].look == expected));
                    continue;
                }
                const uint8_t character = cells[column * 2];
                const uint8_t attribute = cells[column * 2 + 1];
                const uint32_t glyph = m_looks.glyphs[character];
                const pc::test::Look& expected =
                    glyph == ' ' ? m_looks.blank[mode][attribute] : m_looks.glyph[mode][attribute];
                const pc::test::Look& shown = shown_row[column].look;
                // The glyph the attribute does not hide is the cell's own.
                const uint32_t expected_glyph = expected.glyph == ' ' ? uint32_t{' '} : glyph;
                differences |= (shown.glyph ^ expected_glyph) | (shown.ink ^ expected.ink) |
                               (shown.paper ^ expected.paper) |
                               static_cast<uint32_t>(shown.bold != expected.bold) |
                               static_cast<uint32_t>(shown.underline != expected.underline) |
                               static_cast<uint32_t>(shown.blink != expected.blink);
            }
        }
        m_model.forget_touches();
        if (differences != 0) {
            std::abort();
        }
        const bool cursor_shown = screen.cursor.row < rows && screen.cursor.column < columns;
        if (m_model.cursor_visible() != cursor_shown) {
            std::abort();
        }
        if (cursor_shown && (m_model.cursor_row() != screen.cursor.row ||
                             m_model.cursor_column() != screen.cursor.column)) {
            std::abort();
        }
    }

    pc::TerminalCapabilities m_capabilities;
    const Looks& m_looks;
    pc::test::TerminalModel m_model;
    pc::TerminalState m_state;
    pc::Screen m_shown;
    bool m_drawn = false;
    std::string m_bytes;
};

// A few attributes the editor uses, and any other.
uint8_t attribute_from(uint8_t byte) {
    static constexpr uint8_t usual[] = {0x17, 0x30, 0x1F, 0x47, 0x70, 0x4F, 0x07, 0x0F};
    return byte < 0xC0 ? usual[byte % 8] : byte;
}

uint8_t character_from(uint8_t byte) {
    return byte < 0x60 ? ' ' : byte;
}

} // namespace

// A size from 80 x 25 up to a few dozen rows and columns more.
pc::ScreenSize size_from(uint8_t rows, uint8_t columns) {
    return {pc::standard_screen.rows + rows % 32, pc::standard_screen.columns + columns % 64};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    const uint8_t setup = input.byte();
    pc::ScreenSize screen_size = size_from(input.byte(), input.byte());
    pc::TerminalCapabilities capabilities;
    capabilities.colours = static_cast<pc::ColourDepth>(setup % 3);
    capabilities.bright_by_bold = (setup & 0x04) != 0;
    capabilities.background_erase = (setup & 0x08) != 0;
    // A terminal of no scrolls of its own, one with a scroll region, one with SU and SD too, and
    // one with SL and SR as well.
    capabilities.scroll_region = (setup & 0x60) != 0;
    capabilities.scroll_up_down = (setup & 0x40) != 0;
    capabilities.scroll_sideways = (setup & 0x60) == 0x60;
    // A cursor that stays in the last column after a glyph there, or one whose place is then
    // not known.
    capabilities.last_column_stays = (setup & 0x80) != 0;
    // A terminal of the screen's size, or one of its own, larger or smaller.
    const pc::ScreenSize terminal =
        (setup & 0x10) != 0 ? size_from(input.byte(), input.byte()) : screen_size;
    capabilities.rows = terminal.rows;
    capabilities.columns = terminal.columns;
    ModelHost host(capabilities);
    pc::BiosVideo video(host);
    video.set_mode(pc::colour_text_mode, screen_size);
    video.scroll_up(0, 0x17, 0, 0, static_cast<uint8_t>(video.rows() - 1),
                    static_cast<uint16_t>(video.columns() - 1));
    video.present();

    // A sequence of a few dozen writes and presents is what an editor's key makes; more adds
    // time, not cover.
    for (int operations = 0; input.more() && operations < 32; ++operations) {
        const uint8_t operation = input.byte();
        const int rows = video.rows();
        const int columns = video.columns();
        // Rows and columns on the screen, or just beyond it.
        const auto row = static_cast<uint8_t>(input.byte() % (rows + 1));
        const auto column =
            static_cast<uint16_t>((input.byte() | input.byte() << 8) % (columns + 1));
        switch (operation % 11) {
        case 0: // one cell
            video.write_cell(video.cell_offset(row % rows, column % columns),
                             character_from(input.byte()), attribute_from(input.byte()));
            break;
        case 1: { // a run from the cursor, perhaps over several rows
            video.set_cursor(row, column);
            const uint8_t character = character_from(input.byte());
            video.write_char_attr(character, attribute_from(input.byte()),
                                  static_cast<uint16_t>(input.byte() * 3));
            break;
        }
        case 2: // a blank tail, as a shorter line leaves it
            video.set_cursor(row, column);
            video.write_char_attr(' ', attribute_from(input.byte()),
                                  static_cast<uint16_t>(columns - column % columns));
            break;
        case 3: { // a window scrolled up or down, now and then one as wide as the screen
            const bool wide = (operation & 0x80) != 0;
            const auto bottom = static_cast<uint8_t>(row + input.byte() % rows);
            const auto left = static_cast<uint16_t>(wide ? 0 : column);
            const auto right =
                static_cast<uint16_t>(wide ? columns - 1 : column + input.byte() % columns);
            const uint8_t lines = input.byte() % 4;
            if (operation & 0x10) {
                video.scroll_down(lines, attribute_from(input.byte()), row, left, bottom, right);
            } else {
                video.scroll_up(lines, attribute_from(input.byte()), row, left, bottom, right);
            }
            break;
        }
        case 4: // teletype text
            video.set_cursor(row, column);
            for (int i = input.byte() % 8; i > 0; --i) {
                video.teletype(input.byte());
            }
            break;
        case 5: // the cursor's place and shape
            video.set_cursor(row, column);
            video.set_cursor_shape(input.byte() % 16, input.byte() % 16);
            break;
        case 6: // a block move of a popup, through the writable view
            if (operation & 0x10) {
                // Rows moved sideways, as a window scrolled left or right moves them, with
                // cells of their own brought in.
                const int last = std::min(rows - 1, row % rows + input.byte() % 24);
                const int distance = (input.byte() % 16) - 8;
                const uint8_t character = character_from(input.byte());
                const uint8_t attribute = attribute_from(input.byte());
                std::span<uint8_t> cells = video.cells_of_rows(row % rows, last);
                for (int at = row % rows; at <= last; ++at) {
                    uint8_t* line = cells.data() + video.cell_offset(at, 0);
                    std::vector<uint8_t> before(line, line + columns * 2);
                    for (int c = 0; c < columns; ++c) {
                        const int from = c + distance;
                        const bool kept = from >= 0 && from < columns;
                        line[c * 2] = kept ? before[static_cast<size_t>(from * 2)] : character;
                        line[c * 2 + 1] =
                            kept ? before[static_cast<size_t>(from * 2 + 1)] : attribute;
                    }
                }
                break;
            }
            video.cells_of_rows(row % rows,
                                row % rows)[video.cell_offset(row % rows, column % columns) + 1] =
                attribute_from(input.byte());
            break;
        case 7: // now and then the other adapter's mode, which redraws everything
            if ((operation & 0x90) == 0x90) {
                video.set_mode(video.mode() == pc::colour_text_mode ? pc::monochrome_text_mode
                                                                    : pc::colour_text_mode,
                               screen_size);
            }
            break;
        case 8: // now and then a mode of another size, as a resize sets it
            if ((operation & 0x90) == 0x90) {
                screen_size = size_from(input.byte(), input.byte());
                video.set_mode(video.mode(), screen_size);
            }
            break;
        case 9: { // a character of the Unicode plane, a wide one mostly with its second half
            static constexpr char32_t characters[] = {U'€', U'中', U'🙂', U'\u0301', U'β'};
            const char32_t character = characters[input.byte() % std::size(characters)];
            const uint8_t attribute = attribute_from(input.byte());
            const uint32_t offset = video.cell_offset(row % rows, column % columns);
            video.write_cell(offset, pc::video_cell(character), attribute);
            if (pc::character_cells(character) == 2 && (operation & 0x80) == 0) {
                video.write_cell(offset + 2, pc::video_cell(pc::right_half), attribute);
            }
            break;
        }
        default:
            video.present();
            break;
        }
        if ((operation & 0x60) == 0x60) {
            video.present();
        }
    }
    video.present();

    pc::TerminalState state;
    pc::TerminalCapabilities small = capabilities;
    small.rows = setup % 30;
    small.columns = setup % 100;
    pc::render_too_small(small, state);
    return 0;
}
