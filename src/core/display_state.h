// The display state: the video segment of the adapter, the attribute table that is the palette of
// the whole program, and the normal cursor shape of the adapter.
#pragma once

#include <array>
#include <cstdint>

#include "pc/attributes.h"

namespace tarn {

// The monochrome attribute codes of the screen records: attribute::normal, ::reverse, ::bright.
namespace attribute = pc::attribute;

// The roles of the six entries of the attribute table.
enum AttributeRole : uint8_t {
    text_attribute = 0,        // text of the file windows; the screen is cleared with it
    status_attribute = 1,      // status row and bar entries; blank status indicators
    bright_text_attribute = 2, // bright text on the normal set
    menu_normal_attribute = 3, // normal text of pull-down menus and dialogs
    menu_reverse_attribute = 4,
    menu_bright_attribute = 5,
};

using AttributeTable = std::array<uint8_t, 6>;

// clang-format off
//                                          text  status bright menu  reverse bright
inline constexpr AttributeTable colour_attributes     = {0x17, 0x30, 0x1F, 0x47, 0x70, 0x4F};
inline constexpr AttributeTable monochrome_attributes = {attribute::normal, attribute::reverse,
                                                        attribute::bright, attribute::normal,
                                                        attribute::reverse, attribute::bright};
// clang-format on

inline constexpr uint16_t colour_video_segment = 0xB800;
inline constexpr uint16_t monochrome_video_segment = 0xB000;

struct DisplayState {
    uint16_t video_segment = colour_video_segment; // B000h on a monochrome adapter
    AttributeTable attribute_table = colour_attributes;
    uint8_t cursor_start_line = 11; // the normal cursor shape: 11 to 12 on monochrome,
    uint8_t cursor_end_line = 12;   // 6 to 7 on colour (set at start-up)
    // Set once at start-up when the records of the colour list take the colours of the attribute
    // table; from then on they are drawn through it.
    bool colours_remapped = false;

    uint8_t attribute(AttributeRole role) const { return attribute_table[role]; }
    bool monochrome() const { return video_segment == monochrome_video_segment; }
};

} // namespace tarn
