/*
 * Wraps a Cairo ARGB32 image surface measured in drawing units times a pixel scale, reads it back
 * as straight RGBA with the top row first, and encodes such pixels as uncompressed TGA or baseline
 * JPEG. The file-wide scale set by setPixelScale is read only when a canvas is built with the
 * two-size constructor, so it must be set before the canvases of one resolution are made; changing
 * it later leaves existing canvases as they are. rgba() feeds both tga() and jpeg(), and the free
 * encoders take pixels made elsewhere in the same layout.
 */
#include "Canvas.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace {
// Pixel scale for canvases built without an explicit one; starts at 1.
int currentScale = 1;
}

// A scale below 1, such as 0 or -2, becomes 1, so canvases built from the current scale never get
// an empty or negative surface.
void Canvas::setPixelScale(int scale) { currentScale = scale < 1 ? 1 : scale; }

int Canvas::pixelScale() { return currentScale; }

// Delegates with the scale as it is at construction time.
Canvas::Canvas(int width, int height) : Canvas(width, height, currentScale) {}

// The device scale sits below the user matrix: cairo_identity_matrix and
// painting one canvas onto another keep working in drawing units.
Canvas::Canvas(int width, int height, int scale)
    : width_(width * scale), height_(height * scale), scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(nullptr)
{
    // Members are initialised in declaration order, so width_ and height_ already hold pixel sizes
    // when the surface is created: 100 x 40 units at scale 2 gives a 200 x 80 surface, and a point
    // drawn at unit x = 10 lands on pixel 20.
    cairo_surface_set_device_scale(surface_, scale, scale);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

// The context is destroyed before the surface it draws on; copying is deleted, so each canvas
// frees its pair exactly once.
Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::vector<uint8_t> Canvas::rgba() const
{
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        // Rows are addressed by the surface's stride, which may be larger than width * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            // Each ARGB32 pixel is one native 32-bit word with alpha in the top byte and red,
            // green, blue below it.
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Cairo keeps colour premultiplied by alpha; dividing by alpha restores straight
            // colour, rounded to nearest: a = 128, stored r = 64 gives (16320 + 64) / 128 = 128.
            // Transparent pixels keep zero colour and opaque ones need no division.
            if (a != 0 && a != 255) {  // un-premultiply, rounding
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            uint8_t* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
            // The clamp keeps each channel within a byte even if a stored colour exceeds its
            // alpha.
            o[0] = static_cast<uint8_t>(r > 255 ? 255 : r);
            o[1] = static_cast<uint8_t>(g > 255 ? 255 : g);
            o[2] = static_cast<uint8_t>(b > 255 ? 255 : b);
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

std::vector<uint8_t> Canvas::tga(bool topRowFirst, bool alpha) const
{
    return encodeTga(rgba(), width_, height_, topRowFirst, alpha);
}

// Alpha is dropped by the encoder; transparent areas come out as their stored colour, black where
// nothing was drawn.
std::vector<uint8_t> Canvas::jpeg(int quality) const { return encodeJpeg(rgba(), width_, height_, quality); }

// The font is set on the canvas's own context, so it applies to every later text call on this
// canvas until changed.
void Canvas::font(double size, bool bold) const
{
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
}

void Canvas::centredText(const std::string& text, double x, double y) const
{
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, text.c_str(), &ext);
    // The bearings are the offsets from pen to ink box, so subtracting them centres the ink
    // itself: ink 20 wide with x_bearing 1, centred on x = 50, puts the pen at 39 and the ink at
    // 40..60.
    cairo_move_to(cr_, x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing);
    cairo_show_text(cr_, text.c_str());
}

// Writes an 18-byte header followed by pixel rows; the input must hold width * height * 4 bytes.
std::vector<uint8_t> encodeTga(const std::vector<uint8_t>& rgba, int width, int height, bool topRowFirst, bool alpha)
{
    const int bpp = alpha ? 4 : 3;
    std::vector<uint8_t> out(18 + static_cast<size_t>(width) * height * bpp);
    out[2] = 2;  // uncompressed true colour
    // Width and height are stored as two little-endian bytes each: 512 becomes 0x00, 0x02.
    out[12] = static_cast<uint8_t>(width & 0xFF);
    out[13] = static_cast<uint8_t>(width >> 8);
    out[14] = static_cast<uint8_t>(height & 0xFF);
    out[15] = static_cast<uint8_t>(height >> 8);
    out[16] = static_cast<uint8_t>(bpp * 8);
    // The descriptor's low bits give 8 alpha bits when alpha is kept; bit 0x20 marks the top row
    // as stored first.
    out[17] = static_cast<uint8_t>((alpha ? 8 : 0) | (topRowFirst ? 0x20 : 0));
    size_t o = 18;
    for (int i = 0; i < height; ++i) {
        // The input is top row first, so for bottom-up storage the last input row is written
        // first.
        const int y = topRowFirst ? i : height - 1 - i;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // TGA stores blue, green, red (then alpha) per pixel.
            out[o++] = p[2];
            out[o++] = p[1];
            out[o++] = p[0];
            if (alpha) out[o++] = p[3];
        }
    }
    return out;
}

// Compresses RGB rows through libjpeg into a memory buffer that libjpeg allocates and this
// function frees after copying.
std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& rgba, int width, int height, int quality)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    // Three components: the input's alpha byte is skipped when rows are copied below.
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    // next_scanline counts the rows already written; JPEG rows go top-down, matching the input
    // order.
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = &rgba[static_cast<size_t>(cinfo.next_scanline) * width * 4];
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = src[x * 4 + 0];
            row[x * 3 + 1] = src[x * 4 + 1];
            row[x * 3 + 2] = src[x * 4 + 2];
        }
        // Rows are written one at a time through one reused buffer.
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The result is copied out so that libjpeg's buffer can be released with free.
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Copies the characters as bytes, without a terminating zero.
std::vector<uint8_t> textBytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }
