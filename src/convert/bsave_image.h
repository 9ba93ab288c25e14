// The BSAVE image: the memory-image file that BASIC's BLOAD reads straight into memory. The
// converters write it for a text screen page and take a Graf file back out of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace convert {

// Where BLOAD puts a text screen page: the video segment of each adapter.
constexpr uint16_t colour_video_segment = 0xB800;
constexpr uint16_t monochrome_video_segment = 0xB000;

// A Graf file is one 80 x 25 text page of character and attribute bytes.
constexpr size_t graf_file_bytes = 4000;

// The image's header, little-endian as the host's byte order (a big-endian host is refused by
// the build).
#pragma pack(push, 1)
struct BsaveHeader {
    uint8_t marker = 0xFD;                   // 0: the BSAVE marker
    uint16_t segment = colour_video_segment; // 1: where BLOAD puts the data
    uint16_t offset = 0;                     // 3: offset in that segment
    uint16_t length_bytes = 0;               // 5: the number of data bytes that follow
};
#pragma pack(pop)
static_assert(sizeof(BsaveHeader) == 7);

// The byte that follows the data of an image.
constexpr uint8_t image_end_byte = 0x1A;

// Header and end byte together: the length of an image with no data.
constexpr size_t image_frame_bytes = sizeof(BsaveHeader) + 1;

// The image of `data` (at most a Graf file's worth) to be loaded at `segment`, offset 0: the
// header, the data unchanged and the end byte.
std::vector<uint8_t> make_bsave_image(uint16_t segment, std::span<const uint8_t> data);

// The data of an image of at least `image_frame_bytes` bytes: everything after the header up to,
// not including, the last byte. Neither the header nor the last byte is checked, so any image of a
// screen page serves, whatever its length field says.
std::span<const uint8_t> bsave_image_data(std::span<const uint8_t> image);

} // namespace convert
