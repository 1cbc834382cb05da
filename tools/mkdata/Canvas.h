#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

// A Cairo drawing surface for the content generators, with the encoders the
// game reads: uncompressed TGA and baseline JPEG.
//
// Row order matters: the game uploads TGA rows in the order they are stored.
// Pictures drawn whole (backgrounds, the font, Texture::drawAt) and JPEGs want
// the usual bottom-up order; sprite sheets want the top row stored first, so
// that group 0 is the top band of the sheet.
//
// A canvas is made in drawing units: the layout units of the game (a button
// 200 units wide). Its surface holds `scale` pixels per unit, so the same
// drawing code makes the picture sets of every resolution; width() and
// height() are the surface's pixels, what the encoders write.
class Canvas {
public:
    // A canvas of width x height units at the current pixel scale.
    Canvas(int width, int height);
    // A canvas of width x height units at this pixel scale.
    Canvas(int width, int height, int scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Pixels per drawing unit of the canvases made from now on (1 or 2).
    static void setPixelScale(int scale);
    // The current pixel scale.
    static int pixelScale();

    // The Cairo context to draw with (origin top-left, y down, drawing units).
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    // The surface's size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels per drawing unit of this canvas.
    int scale() const { return scale_; }

    // Straight (not premultiplied) RGBA pixels, top row first.
    std::vector<uint8_t> rgba() const;
    // A 32-bit (or 24-bit without alpha) uncompressed TGA.
    std::vector<uint8_t> tga(bool topRowFirst, bool alpha = true) const;
    // A baseline JPEG of the RGB channels.
    std::vector<uint8_t> jpeg(int quality = 90) const;

    // Selects the DejaVu font (family "DejaVu Sans", bold or not) at a pixel size.
    void font(double size, bool bold = true) const;
    // Draws text centred on (x, y) (horizontally and on the x-height).
    void centredText(const std::string& text, double x, double y) const;

private:
    int width_;
    int height_;
    int scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Encoders for pixels made elsewhere (RGBA, top row first).
std::vector<uint8_t> encodeTga(const std::vector<uint8_t>& rgba, int width, int height, bool topRowFirst, bool alpha);
std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& rgba, int width, int height, int quality);
// A ".spr" or layout text as bytes.
std::vector<uint8_t> textBytes(const std::string& text);
