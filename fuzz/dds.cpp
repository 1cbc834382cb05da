// The DDS decoder on arbitrary bytes: a picture or nothing, never out of bounds.
#include "media/Texture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto image = decodeDds(data, size);
    for (const auto& level : image.levels) if (level.width <= 0 || level.height <= 0) __builtin_trap();
    return 0;
}
