/*
 * Reads the X window dump that Xvfb keeps of its screen into a packed buffer of 8-bit RGB triples,
 * row by row, and measures rectangles of it. fromXwd checks the header and the file's length
 * before copying any pixel, and returns an empty Image on any layout it does not handle. Every
 * measurement reads through at(), which gives black outside the picture, so a rectangle running
 * off the edge counts black pixels instead of reading out of range. reduced() averages blocks with
 * mean(), and savePng() pipes a binary PPM into ImageMagick's convert.
 */
#include "e2e/Screen.h"

#include <cstdio>
#include <cstdlib>

namespace e2e {

Image Image::fromXwd(const std::string& bytes)
{
    // A header of big-endian 32-bit fields, the window's name, a colour map
    // of 12-byte entries, then the rows.
    enum Field { kHeaderSize, kVersion, kFormat, kDepth, kWidth, kHeight, kXOffset, kByteOrder, kBitmapUnit,
                 kBitOrder, kBitmapPad, kBitsPerPixel, kBytesPerLine, kVisualClass, kRedMask, kGreenMask, kBlueMask,
                 kBitsPerRgb, kColourMapEntries, kColours, kFieldCount = 25 };
    Image image;
    // field() reads without bounds checks, so the 100 bytes of the 25 fields must be there before
    // any of them is read.
    if (bytes.size() < kFieldCount * 4) return image;
    auto field = [&](int i) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + i * 4;
        return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
    };
    const uint32_t w = field(kWidth), h = field(kHeight), bpp = field(kBitsPerPixel), stride = field(kBytesPerLine);
    const uint32_t masks[3] = {field(kRedMask), field(kGreenMask), field(kBlueMask)};
    // Only the layout Xvfb uses for a 24-bit screen: one byte per channel.
    const bool byteMasks = (masks[0] | masks[1] | masks[2]) == 0xFFFFFF &&
                           (masks[0] == 0xFF0000 || masks[0] == 0xFF) && masks[1] == 0xFF00;
    // The stride check makes every row hold w whole pixels, and the 8192 caps keep w * h * 3 and w
    // * 4 far from overflowing; a header size of at least 100 keeps the colour map from starting
    // inside the fields just read.
    if (field(kVersion) != 7 || field(kFormat) != 2 || (bpp != 24 && bpp != 32) || !byteMasks || w == 0 || h == 0 ||
        w > 8192 || h > 8192 || stride < w * (bpp / 8) || field(kHeaderSize) < kFieldCount * 4 || field(kColours) > 65536)
        return image;
    // In 64 bits, because a 32-bit header size plus up to 65536 * 12 map bytes can pass 2^32.
    const uint64_t start = static_cast<uint64_t>(field(kHeaderSize)) + static_cast<uint64_t>(field(kColours)) * 12;
    // Dividing instead of multiplying stride by h cannot overflow; a 3-pixel, 2-colour dump cut by
    // one byte leaves (135 - 124) / 12 = 0 whole rows, fewer than 1, and is refused.
    if (start > bytes.size() || (bytes.size() - start) / stride < h) return image;
    // The byte of each channel within a pixel as stored.
    const bool lsbFirst = field(kByteOrder) == 0;
    int shift[3];
    for (int c = 0; c < 3; ++c) shift[c] = masks[c] == 0xFF0000 ? 16 : masks[c] == 0xFF00 ? 8 : 0;
    const uint32_t pixelBytes = bpp / 8;
    int offset[3];
    for (int c = 0; c < 3; ++c)
        offset[c] = lsbFirst ? shift[c] / 8 : static_cast<int>(pixelBytes) - 1 - shift[c] / 8;
    image.width_ = static_cast<int>(w);
    image.height_ = static_cast<int>(h);
    image.rgb_.resize(static_cast<size_t>(w) * h * 3);
    uint8_t* out = image.rgb_.data();
    for (uint32_t y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(bytes.data()) + start + static_cast<uint64_t>(y) * stride;
        for (uint32_t x = 0; x < w; ++x, row += pixelBytes) {
            *out++ = row[offset[0]];
            *out++ = row[offset[1]];
            *out++ = row[offset[2]];
        }
    }
    return image;
}

Rgb Image::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
    return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

// Off-picture pixels count as black in the mean, and a rectangle of no pixels gives black; the
// division truncates.
Rgb Image::mean(int left, int top, int w, int h) const
{
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) {
            const Rgb c = at(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    if (n == 0) return {};
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

double Image::saturatedShare(int left, int top, int w, int h, int minSaturation) const
{
    int hits = 0;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            if (saturation(at(x, y)) > minSaturation) ++hits;
    // A rectangle of zero or negative size gives 0 rather than dividing by zero.
    return w > 0 && h > 0 ? static_cast<double>(hits) / (w * h) : 0.0;
}

double Image::changedShare(const Image& other, int left, int top, int w, int h, int threshold) const
{
    int hits = 0;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            if (distance2(at(x, y), other.at(x, y)) > threshold) ++hits;
    return w > 0 && h > 0 ? static_cast<double>(hits) / (w * h) : 0.0;
}

Image Image::reduced(int factor) const
{
    Image out;
    // Rows and columns left over are dropped: 801 x 601 by a factor of 2 gives 400 x 300.
    if (factor < 1 || width_ < factor || height_ < factor) return out;
    out.width_ = width_ / factor;
    out.height_ = height_ / factor;
    out.rgb_.resize(static_cast<size_t>(out.width_) * static_cast<size_t>(out.height_) * 3);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) {
            const Rgb c = mean(x * factor, y * factor, factor, factor);
            uint8_t* p = &out.rgb_[(static_cast<size_t>(y) * static_cast<size_t>(out.width_) + static_cast<size_t>(x)) * 3];
            p[0] = static_cast<uint8_t>(c.r);
            p[1] = static_cast<uint8_t>(c.g);
            p[2] = static_cast<uint8_t>(c.b);
        }
    return out;
}

std::string shellQuoted(const std::string& text)
{
    std::string out = "'";
    // Each single quote ends the quoted word, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool Image::savePng(const std::string& path, bool palette) const
{
    if (empty()) return false;
    // A palette of 255 colours with dithering keeps a screen to a few hundred KB.
    const std::string command =
        palette ? "convert ppm:- -strip -dither FloydSteinberg -colors 255 -define png:compression-level=9 " +
                      shellQuoted("PNG8:" + path)
                : "convert ppm:- -strip -define png:compression-level=9 " + shellQuoted("PNG24:" + path);
    FILE* pipe = popen(command.c_str(), "w");
    if (!pipe) return false;
    // A P6 header then the raw bytes, which are already in the row order and RGB layout of rgb_.
    std::fprintf(pipe, "P6\n%d %d\n255\n", width_, height_);
    const bool written = std::fwrite(rgb_.data(), 1, rgb_.size(), pipe) == rgb_.size();
    // The pipe is always closed, so convert is waited for; success needs both the whole write and
    // convert's zero exit.
    return pclose(pipe) == 0 && written;
}

}  // namespace e2e
