/*
 * Decodes UTF-8 by reading each lead byte's count of continuation bytes and keeping its payload
 * bits. Six bits are then added from each continuation byte.
 */
#include "platform/Utf8.h"

namespace platform::Utf8 {

std::vector<int> decode(const char* text)
{
    std::vector<int> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned c = *p;
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        unsigned code = extra > 0 ? c & (0x3Fu >> extra) : c;
        int i = 1;
        for (; i <= extra && (p[i] & 0xC0) == 0x80; ++i) code = (code << 6) | (p[i] & 0x3Fu);
        // A bad lead byte, or one without enough continuation bytes, gives -1 and skips one byte
        // only, so decoding starts again on the next byte.
        if (extra < 0 || i <= extra) {
            out.push_back(-1);
            ++p;
            continue;
        }
        out.push_back(static_cast<int>(code));
        p += extra + 1;
    }
    return out;
}

} // namespace platform::Utf8
