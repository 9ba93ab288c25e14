/*
 * Frames screen page bytes with a header and an end byte, and takes them out again by position
 * alone.
 */
#include "convert/bsave_image.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace convert {

std::vector<uint8_t> make_bsave_image(uint16_t segment, std::span<const uint8_t> data) {
    // This limit also keeps the size within the header's 16-bit length field.
    assert(data.size() <= graf_file_bytes);
    BsaveHeader header;
    header.segment = segment;
    header.length_bytes = static_cast<uint16_t>(data.size());
    std::vector<uint8_t> image(data.size() + image_frame_bytes);
    std::memcpy(image.data(), &header, sizeof header);
    std::copy(data.begin(), data.end(), image.begin() + sizeof header);
    image.back() = image_end_byte;
    return image;
}

std::span<const uint8_t> bsave_image_data(std::span<const uint8_t> image) {
    assert(image.size() >= image_frame_bytes);
    // A view into the image, which must outlive it.
    return image.subspan(sizeof(BsaveHeader), image.size() - image_frame_bytes);
}

} // namespace convert
