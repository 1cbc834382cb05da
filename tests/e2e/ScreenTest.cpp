// The end-to-end tests look at the game through Xvfb's frame buffer file, an
// X window dump: its reader must give the right colours and refuse a file
// that is cut short or laid out otherwise, whatever the header claims.
#include "e2e/Screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A dump of `width` x 1 pixels as Xvfb writes a 24-bit screen: 32 bits a
// pixel, least significant byte first, a colour map of `colours` entries.
std::string dump(uint32_t width, uint32_t colours, uint32_t bitsPerPixel = 32, uint32_t redMask = 0xFF0000)
{
    const uint32_t stride = width * bitsPerPixel / 8;
    const uint32_t fields[25] = {100, 7, 2, 24, width, 1, 0, 0, 32, 0, 32, bitsPerPixel, stride, 4,
                                 redMask, 0xFF00, redMask == 0xFF0000 ? 0xFFu : 0xFF0000u, 8, colours, colours,
                                 width, 1, 0, 0, 0};
    std::string bytes;
    for (uint32_t f : fields)
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((f >> shift) & 0xFF);
    bytes.append(colours * 12, '\0');
    for (uint32_t x = 0; x < width; ++x) {
        // Blue, green, red, unused: the pixel 0x00RRGGBB stored low byte first.
        const char pixel[4] = {static_cast<char>(10 + x), static_cast<char>(20 + x), static_cast<char>(30 + x), 0};
        bytes.append(pixel, bitsPerPixel / 8);
    }
    return bytes;
}

// The dump with one header field (0 to 24) set to `value`.
std::string patched(std::string bytes, int field, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(field * 4 + i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

TEST(XwdReader, ReadsTheColoursOfATrueColourScreen)
{
    const e2e::Image image = e2e::Image::fromXwd(dump(3, 256));
    ASSERT_FALSE(image.empty());
    ASSERT_EQ(image.width(), 3);
    ASSERT_EQ(image.height(), 1);
    for (int x = 0; x < 3; ++x) {
        const e2e::Rgb c = image.at(x, 0);
        EXPECT_EQ(c.r, 30 + x);
        EXPECT_EQ(c.g, 20 + x);
        EXPECT_EQ(c.b, 10 + x);
    }
}

TEST(XwdReader, RefusesWhatItCannotRead)
{
    const std::string good = dump(3, 2);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header cut short", good.substr(0, 60)},
        {"last row cut short", good.substr(0, good.size() - 1)},
        {"colour map larger than the file", patched(good, 19, 60000)},
        {"rows longer than the file", patched(good, 5, 2)},
        {"another version", patched(good, 1, 6)},
        {"16 bits a pixel", dump(3, 2, 16)},
        {"channels not whole bytes", dump(3, 2, 32, 0xFC0000)},
    };
    for (const auto& c : cases) EXPECT_TRUE(e2e::Image::fromXwd(c.bytes).empty()) << c.what;
}

}  // namespace
