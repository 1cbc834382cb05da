// Building the font's glyph table from an arbitrary picture file.
#include "media/Font.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Font font;
    font.build(data, size, nullptr);
    (void)font.textWidth("Tintra \x01\xff~!", 20.0f);
    return 0;
}
