// The screen writer: every text, cell, popup and frame that the program shows reaches video memory
// through these few operations, driven by constant records. It also holds the colour remapping of
// the colour list, the moving of popups, and the two number formatters that fill screen fields.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/display_state.h"
#include "pc/character_cells.h"

namespace tarn {

struct CoreEditor;
struct DisplayState;

// Which set of the attribute table a record's attributes are taken through on a colour display
// once the colour remapping has been made: the record's place in the colour list.
enum class ColourSet : uint8_t {
    None,   // not in the colour list: the attributes are used as written
    Normal, // set 0: 07h, 70h and 0Fh become table entries 0, 1 and 2
    Menu,   // set 1: 07h, 70h and 0Fh become table entries 3, 4 and 5
};

// A text to draw. With a non-zero attribute the text is character bytes, all drawn with it; with
// attribute 0 it is (character, attribute) pairs. Byte 0 or 13 ends the text, byte 10 goes on at
// the descriptor's column on the next row; nothing is clipped.
struct Descriptor {
    uint8_t attribute = 0;
    uint8_t row = 0;
    uint16_t column = 0;
    std::string_view text; // code page 437
    ColourSet colours = ColourSet::None;
};

// The save areas. Popups that are never open at the same time share one; a popup that can open
// over another has one of its own.
enum class SaveAreaId : uint8_t {
    Common,       // every menu, dialog and tool: 23 full rows
    ErrorBox,     // the message box, 5 rows of 25 columns
    CriticalLine, // row 0 of the device-error question
    Scratch,      // the move operations: a popup that is moved must fit it
    SaveQuestion, // the save question box
    GrafSymbols,  // Graf's symbol box
    GrafMenus,    // the Graf menu and the colour chooser
};
inline constexpr int save_area_count = 7;
// clang-format off
inline constexpr std::array<uint16_t, save_area_count> save_area_bytes = {
    3680, 250, 160, 540, 200, 540, 3680};
// clang-format on

// A rectangle that saves the screen under it when it opens and puts it back when it closes. It
// is open while its save area holds what lies under it.
struct Popup {
    uint8_t attribute = attribute::normal; // the area is cleared with it on opening
    uint8_t top = 0;                       // rows and columns are inclusive
    uint8_t left = 0;
    uint8_t bottom = 0;
    uint8_t right = 0;
    SaveAreaId save_area = SaveAreaId::Common;
    ColourSet colours = ColourSet::None;
};

enum class FrameStyle : uint8_t {
    Double = 0,          // ╔╗╝╚══║ the error box and the file name prompt
    Single = 1,          // ┌┐┘└──│
    DoubleSides = 2,     // ╓╖╜╙──║
    DoubleTopBottom = 3, // ╒╕╛╘══│
    Menu = 4,            // ╒╕┘└═─│ pull-down menus and dialogs
};

// A frame drawn on the outermost rows and columns of its rectangle; the inside is not touched.
struct Frame {
    uint8_t attribute = attribute::bright;
    FrameStyle style = FrameStyle::Double;
    uint8_t top = 0;
    uint8_t left = 0;
    uint8_t bottom = 0;
    uint8_t right = 0;
    ColourSet colours = ColourSet::None;
};

// One step of an action list: toggle a popup, draw a frame or draw a text.
using Action = std::variant<const Popup*, const Frame*, const Descriptor*>;
using ActionList = std::span<const Action>;

struct SaveArea {
    std::vector<uint8_t> bytes;    // (character, attribute) pairs, row after row
    std::vector<char32_t> unicode; // their Unicode plane; empty when the screen had none
    const Popup* holder = nullptr; // the open popup whose screen the area holds
};

// The screen writer's state: the save areas, and the scratch popup of the move operations.
struct ScreenWriterState {
    ScreenWriterState();
    std::array<SaveArea, save_area_count> save_areas;
    Popup scratch{attribute::normal, 0, 0, 0, 0, SaveAreaId::Scratch, ColourSet::None};
};

// The attribute with which a record's attribute is drawn: remapped through the attribute table
// when the colour remapping was made and the record is in the colour list.
uint8_t drawn_attribute(const DisplayState& display, uint8_t attribute, ColourSet colours);

void draw_descriptor(CoreEditor& ed, const Descriptor& descriptor);
// Stores one cell into video memory at its offset (pc::BiosVideo::cell_offset).
void write_cell(CoreEditor& ed, uint32_t offset, uint8_t character, uint8_t attribute);
// The same with the cell's Unicode plane.
void write_cell(CoreEditor& ed, uint32_t offset, const pc::VideoCell& cell, uint8_t attribute);
// Fills the row from the column to its end with blanks in the attribute (through the attribute
// table as a record of the colour set is drawn): the rest of a row whose record is made for 80
// columns, on a wider screen.
void fill_row_from(CoreEditor& ed, uint8_t row, uint16_t column, uint8_t attribute,
                   ColourSet colours);
// Opens a closed popup (saving and clearing the area under it) or closes an open one.
void toggle_popup(CoreEditor& ed, const Popup& popup);
bool popup_open(const CoreEditor& ed, const Popup& popup);
void draw_frame(CoreEditor& ed, const Frame& frame);
void run_action_list(CoreEditor& ed, ActionList list);

enum class MoveDirection : uint8_t { Up, Down, Left, Right };
// Moves an open popup and what it shows by one cell, restoring the screen under its old place; at
// the screen's edge it is redrawn where it is.
void move_popup(CoreEditor& ed, Popup& popup, MoveDirection direction);

// The adapter's normal cursor: scan lines 11 to 12 on monochrome, 6 to 7 on colour.
void set_normal_cursor(CoreEditor& ed);

// Whether a decimal number has "," between groups of three digits.
enum class DigitGroups : uint8_t { Thousands, None };

// The decimal digits of a number, with "," between thousands when the groups say so.
std::string decimal_text(uint64_t value, DigitGroups groups = DigitGroups::Thousands);
// Writes value in decimal (with "," between groups of three digits unless asked otherwise) from
// the start of the field and blanks the rest of the field up to its zero byte; no terminator is
// written. Every 32-bit value is written in full; a number longer than the field fills it with
// stars.
void write_decimal(uint32_t value, std::span<char> field,
                   DigitGroups groups = DigitGroups::Thousands);
// The hexadecimal digits of value (upper case, no leading zeros), a blank, "H" and a zero byte;
// returns the number of characters before the zero byte.
size_t write_hexadecimal(uint16_t value, std::span<char, 8> buffer);

} // namespace tarn
