#include "core/critical_error_box.h"

#include "core/display_state.h"
#include "core/key_bytes.h"
#include "core/mouse_input.h"
#include "core/screen_writer.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace tarn {

namespace {

// A text on row 0.
struct LineText {
    uint8_t column;
    uint8_t attribute;
    std::string_view text;
};

// clang-format off
constexpr uint8_t line_attribute = attribute::bright; // white on black on every display
constexpr LineText question      = {20, attribute::bright, "Retry operation(Y/N)? - Press ESC to return to DOS"};
constexpr LineText disk_label    = { 4, attribute::blink | attribute::bright, "DISK ERROR"};
constexpr LineText printer_label = { 3, attribute::blink | attribute::bright, "PRINTER ERROR"};
// clang-format on

constexpr uint8_t screen_attribute = attribute::normal;

void draw(pc::BiosVideo& video, const LineText& line) {
    for (size_t i = 0; i < line.text.size(); ++i) {
        video.write_cell(video.cell_offset(0, line.column + static_cast<int>(i)),
                         static_cast<uint8_t>(line.text[i]), line.attribute);
    }
}

// The label for the failing device: a printer is a character device that reported an error
// outside the disks.
const LineText& label_for(uint8_t error_info, uint16_t device_attributes) {
    const bool printer = (error_info & pc::critical_not_disk) != 0 &&
                         (device_attributes & pc::device_character) != 0;
    return printer ? printer_label : disk_label;
}

} // namespace

pc::CriticalAnswer CriticalErrorBox::device_error(uint8_t error_info, uint16_t device_attributes) {
    pc::BiosVideo& video = m_pc.video;
    // The question takes row 0 across the screen, as the menu bar does.
    const auto last_row = static_cast<uint8_t>(video.rows() - 1);
    const auto last_column = static_cast<uint16_t>(video.columns() - 1);
    const std::span<const uint8_t> cells = video.screen().cells;
    const std::vector<uint8_t> saved_row(cells.begin(), cells.begin() + video.columns() * 2);

    video.scroll_up(0, line_attribute, 0, 0, 0, last_column);
    draw(video, question);
    draw(video, label_for(error_info, device_attributes));
    m_pc.console.direct_output(pc::bell_character);

    const Descriptor clickable{question.attribute, 0, question.column, question.text};
    for (;;) {
        uint8_t key = 0;
        if (const std::optional<pc::MouseEvent> event = m_pc.console.wait_for_key_or_mouse()) {
            // A click on the Y or the N of the question answers it.
            const std::optional<bool> answer = yes_no_clicked(clickable, *event);
            if (!answer) {
                continue;
            }
            key = *answer ? 'Y' : 'N';
        } else {
            key = m_pc.console.direct_input();
        }
        if (key == 0) {
            // An extended key: its scan code follows and must not be taken for a letter
            // (Alt+F7 would read as "n", Shift+F6 as "Y").
            static_cast<void>(m_pc.console.direct_input());
            continue;
        }
        if (key == 'Y' || key == 'y' || key == 'N' || key == 'n') {
            const bool retry = key == 'Y' || key == 'y';
            m_state.flag = !retry;
            std::copy(saved_row.begin(), saved_row.end(), video.cells_of_rows(0, 0).begin());
            return retry ? pc::CriticalAnswer::Retry : pc::CriticalAnswer::Ignore;
        }
        if (key == key_byte::escape) {
            video.scroll_up(0, screen_attribute, 0, 0, last_row, last_column);
            video.set_cursor(0, 0);
            return pc::CriticalAnswer::End;
        }
    }
}

} // namespace tarn
