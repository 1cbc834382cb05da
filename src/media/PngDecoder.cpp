// PNG decoding through libpng's simplified interface, straight from memory.
#include "media/Texture.h"

#include <png.h>

Image decodePng(const uint8_t* bytes, size_t size)
{
    Image out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!bytes || !png_image_begin_read_from_memory(&image, bytes, size)) return out;
    // libpng converts any PNG layout to 8-bit RGBA, so components is 4 and PNG_IMAGE_SIZE gives
    // width times height times 4 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        // On failure libpng's read state is released here before an empty Image is returned.
        png_image_free(&image);
        return out;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.components = 4;
    out.pixels = std::move(pixels);
    return out;
}
