// The PNG decoder (the window icon) on arbitrary bytes: a picture or nothing, never out of bounds.
#include "media/Texture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto image = decodePng(data, size);
    if (image.valid() && image.pixels.size() != size_t(image.width) * image.height * image.components) __builtin_trap();
    return 0;
}
