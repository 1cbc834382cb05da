// DirectDraw Surface files: a 4-byte magic, a 124-byte header, then the mip
// levels one after the other. Pictures are flipped to OpenGL's bottom-up row
// order; compressed ones block by block where every level's height allows it.
// A level taller than one block whose height is not a multiple of 4 has
// padding rows in its last block row, which a block flip would put on top:
// such pictures are decompressed to BGRA and flipped row by row.
#include "core/ByteReader.h"
#include "media/Texture.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kDataOffset = 4 + 124;
constexpr uint32_t kFlagMipMapCount = 0x20000;
constexpr uint32_t kPixelFourCc = 0x4;
constexpr uint32_t kPixelRgb = 0x40;
constexpr uint32_t kPixelLuminance = 0x20000;
constexpr int kMaxSide = 16384;

constexpr uint32_t fourCc(const char (&s)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) | (static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24);
}

bool pickFormat(uint32_t flags, uint32_t code, uint32_t bits, DdsFormat& format)
{
    if (flags & kPixelFourCc) {
        if (code == fourCc("DXT1")) format = DdsFormat::Dxt1;
        else if (code == fourCc("DXT3")) format = DdsFormat::Dxt3;
        else if (code == fourCc("DXT5")) format = DdsFormat::Dxt5;
        else return false;
        return true;
    }
    if ((flags & kPixelRgb) && bits == 32) format = DdsFormat::Bgra;
    else if ((flags & kPixelRgb) && bits == 24) format = DdsFormat::Bgr;
    else if ((flags & (kPixelRgb | kPixelLuminance)) && bits == 8) format = DdsFormat::Luminance;
    else return false;
    return true;
}

size_t blockBytes(DdsFormat format) { return format == DdsFormat::Dxt1 ? 8 : 16; }

size_t pixelBytes(DdsFormat format)
{
    switch (format) {
    case DdsFormat::Bgra: return 4;
    case DdsFormat::Bgr: return 3;
    default: return 1;
    }
}

// Bytes of one row of the level: a row of pixels, or of 4x4 blocks.
size_t rowBytes(DdsFormat format, bool compressed, int width)
{
    const size_t w = static_cast<size_t>(width);
    return compressed ? ((w + 3) / 4) * blockBytes(format) : w * pixelBytes(format);
}

size_t rowCount(bool compressed, int height)
{
    const size_t h = static_cast<size_t>(height);
    return compressed ? (h + 3) / 4 : h;
}

// Reverses the first `rows` of the four 2-bit index rows of a colour block
// (bytes 4 to 7; one byte per row, top row first).
void flipColourBlock(uint8_t* block, int rows)
{
    std::reverse(block + 4, block + 4 + rows);
}

// Explicit alpha of DXT3: four rows of 16 bits.
void flipExplicitAlpha(uint8_t* block, int rows)
{
    for (int i = 0; i < rows / 2; ++i)
        for (int b = 0; b < 2; ++b) std::swap(block[i * 2 + b], block[(rows - 1 - i) * 2 + b]);
}

// Interpolated alpha of DXT5: 48 bits of 3-bit indices after the two end
// points, four rows of 12 bits, least significant first.
void flipInterpolatedAlpha(uint8_t* block, int rows)
{
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    uint64_t row[4];
    for (int r = 0; r < 4; ++r) row[r] = (bits >> (12 * r)) & 0xFFF;
    std::reverse(row, row + rows);
    bits = 0;
    for (int r = 0; r < 4; ++r) bits |= row[r] << (12 * r);
    for (int i = 0; i < 6; ++i) block[2 + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Flips the rows inside every block; a level less than 4 pixels high uses
// only its top `rows` rows of each block.
void flipInsideBlocks(DdsFormat format, uint8_t* data, size_t size, int rows)
{
    const size_t step = blockBytes(format);
    for (size_t at = 0; at + step <= size; at += step) {
        uint8_t* block = data + at;
        switch (format) {
        case DdsFormat::Dxt1: flipColourBlock(block, rows); break;
        case DdsFormat::Dxt3:
            flipExplicitAlpha(block, rows);
            flipColourBlock(block + 8, rows);
            break;
        case DdsFormat::Dxt5:
            flipInterpolatedAlpha(block, rows);
            flipColourBlock(block + 8, rows);
            break;
        default: break;
        }
    }
}

// Whether the block flip keeps the level's rows in place: the level fits in
// one block row, or fills its last block row.
bool blockFlippable(int height) { return height <= 4 || height % 4 == 0; }

struct Bgra {
    uint8_t b, g, r, a;
};

Bgra fromRgb565(unsigned v)
{
    const unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
    return {static_cast<uint8_t>((b << 3) | (b >> 2)), static_cast<uint8_t>((g << 2) | (g >> 4)),
            static_cast<uint8_t>((r << 3) | (r >> 2)), 255};
}

// Weighted mean of two colours, weights wa and wb out of wa + wb.
Bgra mix(Bgra a, Bgra b, unsigned wa, unsigned wb)
{
    const auto m = [&](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * wa + y * wb) / (wa + wb)); };
    return {m(a.b, b.b), m(a.g, b.g), m(a.r, b.r), 255};
}

// The 16 pixels of a colour block, row by row. DXT1's second mode (colour 0
// not above colour 1) has a transparent black fourth colour; DXT3 and DXT5
// always use four colours.
void decodeColourBlock(const uint8_t* block, bool dxt1, Bgra (&out)[16])
{
    const unsigned v0 = block[0] | (block[1] << 8), v1 = block[2] | (block[3] << 8);
    Bgra palette[4] = {fromRgb565(v0), fromRgb565(v1), {}, {}};
    if (v0 > v1 || !dxt1) {
        palette[2] = mix(palette[0], palette[1], 2, 1);
        palette[3] = mix(palette[0], palette[1], 1, 2);
    } else {
        palette[2] = mix(palette[0], palette[1], 1, 1);
        palette[3] = {0, 0, 0, 0};
    }
    for (int i = 0; i < 16; ++i) out[i] = palette[(block[4 + i / 4] >> (2 * (i % 4))) & 3];
}

void decodeExplicitAlpha(const uint8_t* block, Bgra (&out)[16])
{
    for (int i = 0; i < 16; ++i) out[i].a = static_cast<uint8_t>(((block[i / 2] >> (4 * (i % 2))) & 15) * 17);
}

void decodeInterpolatedAlpha(const uint8_t* block, Bgra (&out)[16])
{
    const unsigned a0 = block[0], a1 = block[1];
    unsigned alpha[8] = {a0, a1, 0, 0, 0, 0, 0, 255};
    if (a0 > a1) {
        for (unsigned k = 1; k < 7; ++k) alpha[k + 1] = ((7 - k) * a0 + k * a1) / 7;
    } else {
        for (unsigned k = 1; k < 5; ++k) alpha[k + 1] = ((5 - k) * a0 + k * a1) / 5;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) out[i].a = static_cast<uint8_t>(alpha[(bits >> (3 * i)) & 7]);
}

// A compressed level as BGRA pixels, rows as stored (top first).
void decompressLevel(DdsFormat format, DdsImage::Level& level)
{
    const size_t w = static_cast<size_t>(level.width), h = static_cast<size_t>(level.height);
    std::vector<uint8_t> pixels(w * h * 4);
    const size_t step = blockBytes(format);
    const uint8_t* block = level.bytes.data();
    for (size_t by = 0; by < h; by += 4)
        for (size_t bx = 0; bx < w; bx += 4, block += step) {
            Bgra texels[16];
            if (format == DdsFormat::Dxt1) {
                decodeColourBlock(block, true, texels);
            } else {
                decodeColourBlock(block + 8, false, texels);
                if (format == DdsFormat::Dxt3) decodeExplicitAlpha(block, texels);
                else decodeInterpolatedAlpha(block, texels);
            }
            for (size_t y = by; y < std::min(by + 4, h); ++y)
                for (size_t x = bx; x < std::min(bx + 4, w); ++x)
                    std::memcpy(&pixels[(y * w + x) * 4], &texels[(y - by) * 4 + (x - bx)], 4);
        }
    level.bytes = std::move(pixels);
}

void flipLevel(DdsFormat format, bool compressed, DdsImage::Level& level)
{
    const size_t stride = rowBytes(format, compressed, level.width);
    const size_t rows = rowCount(compressed, level.height);
    uint8_t* data = level.bytes.data();
    for (size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(data + top * stride, data + (top + 1) * stride, data + bottom * stride);
    if (compressed) flipInsideBlocks(format, data, level.bytes.size(), std::min(level.height, 4));
}

} // namespace

DdsImage decodeDds(const uint8_t* bytes, size_t size)
{
    DdsImage image;
    const ByteReader in(bytes, size);
    uint32_t flags, height, width, mipCount, pixelFlags, code, bits;
    try {
        ByteReader::check(size >= kDataOffset && in.matches(0, "DDS ", 4) && in.u32(4) == 124);
        flags = in.u32(8);
        height = in.u32(12);
        width = in.u32(16);
        mipCount = (flags & kFlagMipMapCount) ? in.u32(28) : 1;
        pixelFlags = in.u32(80);
        code = in.u32(84);
        bits = in.u32(88);
    } catch (const ByteReader::Overrun&) {
        return image;
    }
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return image;
    if (!pickFormat(pixelFlags, code, bits, image.format)) return image;
    const bool compressed = image.compressed();

    // A full chain ends at 1 x 1; a count beyond that, or levels beyond the
    // end of the file, are ignored. Level 0 must be present.
    int w = static_cast<int>(width);
    int h = static_cast<int>(height);
    size_t at = kDataOffset;
    for (uint32_t i = 0; i < std::max<uint32_t>(mipCount, 1); ++i) {
        const size_t levelSize = rowBytes(image.format, compressed, w) * rowCount(compressed, h);
        if (size - at < levelSize) break;
        DdsImage::Level level;
        level.width = w;
        level.height = h;
        level.bytes.assign(bytes + at, bytes + at + levelSize);
        image.levels.push_back(std::move(level));
        at += levelSize;
        if (w == 1 && h == 1) break;
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }

    const bool blockFlip = std::all_of(image.levels.begin(), image.levels.end(),
                                       [](const DdsImage::Level& l) { return blockFlippable(l.height); });
    if (compressed && !blockFlip) {
        for (DdsImage::Level& level : image.levels) decompressLevel(image.format, level);
        image.format = DdsFormat::Bgra;
    }
    for (DdsImage::Level& level : image.levels) flipLevel(image.format, image.compressed(), level);
    return image;
}
