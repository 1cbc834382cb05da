#include "FontSheet.h"

#include "Canvas.h"
#include "MenuParts.h"

#include <cairo.h>

#include <algorithm>
#include <string>

namespace menuart {

namespace {

constexpr double kEm = 30.0;        // letter size in pixels
constexpr int kPictureWidth = 512;
constexpr int kMargin = 2;          // transparent border of the picture
constexpr int kMarkWidth = 2;
constexpr int kColumnGap = 3;       // transparent columns between letters
constexpr int kRowGap = 2;          // transparent rows between letter rows

// One letter's coverage, cut to the columns holding ink.
struct Glyph {
    int width = 0;                    // ink columns
    int top = 0, bottom = 0;          // ink rows relative to the baseline (top < bottom)
    std::vector<uint8_t> alpha;       // rows top..bottom, width columns
};

Glyph renderGlyph(char c)
{
    const int size = static_cast<int>(kEm * 3);
    const int baseline = static_cast<int>(kEm * 2);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kEm);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, kEm, baseline);
    const char text[2] = {c, 0};
    cairo_show_text(cr, text);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    auto alphaAt = [&](int x, int y) {
        return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x] >> 24);
    };
    int x0 = size, x1 = -1, y0 = size, y1 = -1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (alphaAt(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    Glyph g;
    if (x1 >= 0) {
        g.width = x1 - x0 + 1;
        g.top = y0 - baseline;
        g.bottom = y1 - baseline;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) g.alpha.push_back(alphaAt(x, y));
    }
    cairo_surface_destroy(surface);
    return g;
}

void setPixel(FontPicture& p, int x, int y, uint8_t alpha)
{
    uint8_t* o = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
    o[0] = o[1] = o[2] = 255;
    o[3] = alpha;
}

}  // namespace

FontPicture drawFontPicture()
{
    std::vector<Glyph> glyphs;
    int lineTop = 0, lineBottom = 0;  // the union of all letters around the baseline
    for (char c = '!'; c <= '~'; ++c) {
        glyphs.push_back(renderGlyph(c));
        lineTop = std::min(lineTop, glyphs.back().top);
        lineBottom = std::max(lineBottom, glyphs.back().bottom);
    }
    // One extra row on top: the scanner's top texture coordinate is the lower
    // edge of a row's first inked pixel row, so that row carries only the mark.
    const int lineHeight = lineBottom - lineTop + 2;

    // Place the letters in rows, left to right.
    struct Place {
        int row, x;
    };
    std::vector<Place> places;
    int row = 0, x = kMargin + kMarkWidth + kColumnGap;
    for (const Glyph& g : glyphs) {
        if (x + g.width > kPictureWidth - kMargin) {
            ++row;
            x = kMargin + kMarkWidth + kColumnGap;
        }
        places.push_back({row, x});
        x += g.width + kColumnGap;
    }
    const int rows = row + 1;
    int height = 1;
    while (height < 2 * kMargin + rows * lineHeight + (rows - 1) * kRowGap) height *= 2;

    FontPicture p;
    p.width = kPictureWidth;
    p.height = height;
    p.rgba.assign(static_cast<size_t>(p.width) * p.height * 4, 0);
    p.lineHeight = lineHeight;
    auto rowTop = [&](int r) { return kMargin + r * (lineHeight + kRowGap); };
    for (int r = 0; r < rows; ++r)
        for (int y = rowTop(r); y < rowTop(r) + lineHeight; ++y)
            for (int m = 0; m < kMarkWidth; ++m) setPixel(p, kMargin + m, y, 255);

    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        p.glyphWidth[i] = g.width + 1;  // the scanner keeps one blank column on the left
        const int baseline = rowTop(places[i].row) + 1 - lineTop;
        const int rowsOfInk = g.bottom - g.top + 1;
        for (int gy = 0; gy < rowsOfInk; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                const uint8_t a = g.alpha[static_cast<size_t>(gy) * g.width + gx];
                if (a != 0) setPixel(p, places[i].x + gx, baseline + g.top + gy, a);
            }
        // Join separate strokes ('"', '%') with nearly invisible ink.
        const int bridgeY = baseline + (g.top + g.bottom) / 2;
        for (int gx = 0; gx < g.width; ++gx) {
            bool ink = false;
            for (int gy = 0; gy < rowsOfInk && !ink; ++gy) ink = g.alpha[static_cast<size_t>(gy) * g.width + gx] != 0;
            if (!ink) setPixel(p, places[i].x + gx, bridgeY, 1);
        }
    }
    return p;
}

double textWidth(const FontPicture& font, const std::string& text, double size)
{
    // The scanner's letter row spans lineHeight - 1 pixel rows (its top row is left out).
    const double scale = size / (font.lineHeight - 1);
    const double blank = font.glyphWidth['A' - '!'] * scale, spacing = blank / 10;
    double w = 0;
    for (unsigned char c : text) {
        if (c == ' ')
            w += blank;
        else if (c >= '!' && c <= '~')
            w += font.glyphWidth[c - '!'] * scale + spacing;
    }
    return w;
}

std::vector<std::string> wrapText(const FontPicture& font, const std::string& text, double wrapWidth, double size)
{
    std::vector<std::string> lines;
    std::string line, word;
    for (char c : text + '\r') {
        if (c == '\n') continue;
        if (c != ' ' && c != '\r') {
            word += c;
            continue;
        }
        if (textWidth(font, line, size) + textWidth(font, word, size) < wrapWidth) {
            line += word + ' ';
        } else {
            lines.push_back(line);
            line = word + ' ';
        }
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        }
        word.clear();
    }
    return lines;
}

void addMenuFont(ContentSink& sink)
{
    const FontPicture p = drawFontPicture();
    // Stored bottom row first: the scanner starts at the last stored row, the top.
    sink.add("mui/font.tga", encodeTga(p.rgba, p.width, p.height, false, true), false);
    sink.preview("menu", "mui/font.tga", p.width, p.height, p.rgba);
}

}  // namespace menuart
