/*
 * Loads and saves the settings by treating the packed record as its raw 256 bytes, with no parsing
 * between memory and file. An out-of-range tab size is replaced only when asked for, so the stored
 * byte stays as read.
 */
#include "core/config_image.h"

#include "core/file_layer.h"
#include "core/user_files.h"
#include "pc/dos_errors.h"

namespace tarn {

std::span<uint8_t, config_image_bytes> image_bytes(ConfigImage& image) {
    // The span looks into the image itself: bytes written through it change the settings, and it
    // must not outlive the image.
    return std::span<uint8_t, config_image_bytes>(reinterpret_cast<uint8_t*>(&image),
                                                  config_image_bytes);
}

std::span<const uint8_t, config_image_bytes> image_bytes(const ConfigImage& image) {
    return std::span<const uint8_t, config_image_bytes>(reinterpret_cast<const uint8_t*>(&image),
                                                        config_image_bytes);
}

uint8_t tab_size(const ConfigImage& image) {
    if (image.tab_size < 2 || image.tab_size > 9) {
        return ConfigImage::default_tab_size;
    }
    return image.tab_size;
}

uint8_t tab_digit_for(const ConfigImage& image) {
    // One character is enough because tab_size returns at most 9: a stored 8 gives '8', a stored 0
    // gives '4'.
    return static_cast<uint8_t>('0' + tab_size(image));
}

uint16_t read_settings(pc::Pc& pc, CriticalErrorState& critical, ConfigImage& image,
                       uint8_t& tab_digit, std::string& place) {
    // Read into a copy, so that a read that fails half-way cannot leave half a file behind.
    ConfigImage read_image = image;
    const FileResult result = read_user_file(pc, critical,
                                             FileRecord{settings_file_name, image_bytes(read_image),
                                                        static_cast<uint16_t>(config_image_bytes)},
                                             place);
    uint16_t code = 0;
    if (result.ok) {
        image = read_image;
    } else if (result.code != 0 && result.code != pc::dos_file_not_found) {
        code = bad_settings_file;
    }
    // Done after a failure too, so the digit matches the image that stays in force.
    tab_digit = tab_digit_for(image);
    return code;
}

uint16_t write_settings(pc::Pc& pc, CriticalErrorState& critical, const ConfigImage& image,
                        std::string_view place) {
    // The copy gives the file record a writable view while the caller's image stays const.
    ConfigImage written = image;
    const FileResult result = write_whole_file(
        pc, critical,
        FileRecord{place, image_bytes(written), static_cast<uint16_t>(config_image_bytes)});
    return result.ok ? 0 : result.code;
}

} // namespace tarn
