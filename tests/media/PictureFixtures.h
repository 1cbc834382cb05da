#pragma once
// Pictures made in memory for the media tests and benchmarks: TGA files,
// JPEG files compressed with libjpeg, DDS files around hand-built data, and a
// generated font picture whose letter positions are known.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace fixtures {

struct Rgba {
    uint8_t r, g, b, a;
};

// An uncompressed true-colour TGA; `rows` are given as stored (first row of
// the file first) with RGBA per pixel; 24-bit files drop the alpha.
inline std::vector<uint8_t> tga(int width, int height, int depth, const std::vector<Rgba>& rows)
{
    std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8),
                                static_cast<uint8_t>(depth), 0};
    for (const Rgba& p : rows) {
        out.insert(out.end(), {p.b, p.g, p.r});
        if (depth == 32) out.push_back(p.a);
    }
    return out;
}

// A JPEG of the given pixels (RGB or grey, rows top to bottom) at quality 95.
inline std::vector<uint8_t> jpeg(int width, int height, int components, const std::vector<uint8_t>& pixels,
                                 int quality = 95)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(components);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(pixels.data() + stride * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A JPEG whose top half is one colour and bottom half another.
inline std::vector<uint8_t> twoBandJpeg(int width, int height, Rgba top, Rgba bottom)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba& p = y < height / 2 ? top : bottom;
            pixels.insert(pixels.end(), {p.r, p.g, p.b});
        }
    return jpeg(width, height, 3, pixels);
}

constexpr uint32_t kDdsFourCc = 0x4;
constexpr uint32_t kDdsRgb = 0x40;
constexpr uint32_t kDdsAlphaPixels = 0x1;

// A DDS file: header for the size, mip count and pixel format, then `data`.
inline std::vector<uint8_t> dds(int width, int height, uint32_t mipCount, uint32_t pixelFlags, const char* fourCc,
                                uint32_t bits, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out(128, 0);
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    std::memcpy(out.data(), "DDS ", 4);
    put(4, 124);
    put(8, 0x1 | 0x2 | 0x4 | 0x1000 | (mipCount > 1 ? 0x20000u : 0u));
    put(12, static_cast<uint32_t>(height));
    put(16, static_cast<uint32_t>(width));
    put(28, mipCount);
    put(76, 32);
    put(80, pixelFlags);
    if (fourCc) std::memcpy(out.data() + 84, fourCc, 4);
    put(88, bits);
    put(92, 0x00FF0000);
    put(96, 0x0000FF00);
    put(100, 0x000000FF);
    put(104, 0xFF000000);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A DXT1 block: two RGB565 end points and one index byte per row (top row first).
inline std::vector<uint8_t> dxt1Block(uint16_t colour0, uint16_t colour1, const uint8_t (&rows)[4])
{
    return {static_cast<uint8_t>(colour0), static_cast<uint8_t>(colour0 >> 8), static_cast<uint8_t>(colour1),
            static_cast<uint8_t>(colour1 >> 8), rows[0], rows[1], rows[2], rows[3]};
}

// A font picture of `letters` letters: a 32-bit bottom-up TGA, letter rows of
// `lineHeight` pixel rows, each led by a mark. Letter i is i % 3 + 1 columns
// wide and L-shaped (its first column and its base row are ink), so columns
// and rows carry ink only in part. The positions each letter was put at are
// kept in stored-row terms, as the scan sees them.
struct FontPicture {
    struct Letter {
        int start, end;       // first and last inked column
        int top, bottom;      // stored rows of the line: top is the higher index
    };
    int width = 0;
    int height = 0;
    int lineHeight = 0;
    std::vector<Letter> letters;
    std::vector<uint8_t> file;
};

// With `scale` 2 the same letters at twice the pixels: every column and gap
// doubled, and each line 2 * (lineHeight - 1) + 1 rows high, so that its rows
// under the top one (which the scanner leaves out) are exactly twice as many.
inline FontPicture fontPicture(int letters, int perLine = 24, int lineHeight = 6, int depth = 32, int scale = 1)
{
    const int s = scale;
    FontPicture font;
    font.width = s * (2 + 3 + perLine * 5);     // margin, mark, letters of up to 3 columns plus gaps
    const int lines = (letters + perLine - 1) / perLine;
    const int lineRows = s * (lineHeight - 1) + 1;
    font.height = 2 * s + lines * (lineRows + 2 * s);
    font.lineHeight = lineRows;
    std::vector<Rgba> pixels(static_cast<size_t>(font.width) * static_cast<size_t>(font.height), Rgba{0, 0, 0, 0});
    // Drawn top-down; stored row = height - 1 - drawn row. x counts columns of the one-pixel picture.
    auto ink = [&](int x, int drawnRow) {
        const int stored = font.height - 1 - drawnRow;
        for (int px = s * x; px < s * x + s; ++px)
            pixels[static_cast<size_t>(stored) * static_cast<size_t>(font.width) + static_cast<size_t>(px)] =
                Rgba{255, 255, 255, static_cast<uint8_t>(128 + (x % 2) * 127)};
    };
    for (int line = 0; line < lines; ++line) {
        const int drawnTop = s + line * (lineRows + 2 * s);
        const int drawnBase = drawnTop + lineRows - 1;
        for (int r = drawnTop; r <= drawnBase; ++r) ink(2, r); // the mark: one column, full height
        int x = 5;
        for (int i = line * perLine; i < letters && i < (line + 1) * perLine; ++i) {
            const int w = i % 3 + 1;
            for (int r = drawnTop; r <= drawnBase; ++r) ink(x, r);
            for (int c = x; c < x + w; ++c)
                for (int r = drawnBase - s + 1; r <= drawnBase; ++r) ink(c, r);
            font.letters.push_back({s * x, s * (x + w) - 1, font.height - 1 - drawnTop, font.height - 1 - drawnBase});
            x += w + 1 + (i % 2);
        }
    }
    font.file = tga(font.width, font.height, depth, pixels);
    return font;
}

} // namespace fixtures
