#include "FontSheet.h"

#include "Canvas.h"
#include "MenuParts.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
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
    int left = 0;                     // first ink column relative to the pen
    int width = 0;                    // ink columns
    int top = 0, bottom = 0;          // ink rows relative to the baseline (top < bottom)
    std::vector<uint8_t> alpha;       // rows top..bottom, width columns
    uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

Glyph renderGlyph(char c, double em)
{
    const int size = static_cast<int>(em * 3);
    const int baseline = static_cast<int>(em * 2);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, em);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, em, baseline);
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
        g.left = x0 - static_cast<int>(em);
        g.width = x1 - x0 + 1;
        g.top = y0 - baseline;
        g.bottom = y1 - baseline;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) g.alpha.push_back(alphaAt(x, y));
    }
    cairo_surface_destroy(surface);
    return g;
}

// The distance DejaVu Sans Bold sets between the ink of two words at this
// size: its blank's advance and, on either side, the bearing a lower-case
// letter keeps between its ink and its neighbour ('n' stands for them). The
// game's letters are cut to their ink, so the blank must carry both bearings.
double wordGap(double em)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, em);
    cairo_text_extents_t blank, n;
    cairo_text_extents(cr, " ", &blank);
    cairo_text_extents(cr, "n", &n);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    const double bearings = n.x_advance - n.width;
    return blank.x_advance + bearings;
}

void setPixel(FontPicture& p, int x, int y, uint8_t alpha)
{
    uint8_t* o = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
    o[0] = o[1] = o[2] = 255;
    o[3] = alpha;
}

}  // namespace

// The letters are laid out at one pixel per unit; a larger scale draws the
// same picture with `scale` pixels per unit: every letter box, gap and row
// exactly `scale` times as large, and each letter row `scale` times as many
// rows under its mark-only top row, so that the game's scanner measures every
// letter at the same size in canvas units. A letter drawn larger is placed in
// its box by its pen position; ink beyond the box is cut.
FontPicture drawFontPicture(int scale)
{
    std::vector<Glyph> glyphs;
    int lineTop = 0, lineBottom = 0;  // the union of all letters around the baseline
    for (char c = '!'; c <= '~'; ++c) {
        glyphs.push_back(renderGlyph(c, kEm));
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
    // The blank: the face's gap between words, less the tenth of an 'A' that
    // the game puts after the letter before it and the blank column it keeps
    // before the letter after it. Its box follows the letters, inked with
    // alpha 1 (invisible, never drawn) one column narrower than the blank, as
    // the scanner adds a column.
    const int blankWidth = static_cast<int>(std::lround(wordGap(kEm) - (glyphs['A' - '!'].width + 1) / 10.0)) - 1;
    const int blankInk = blankWidth - 1;
    if (x + blankInk > kPictureWidth - kMargin) {
        ++row;
        x = kMargin + kMarkWidth + kColumnGap;
    }
    const Place blankPlace{row, x};
    const int rows = row + 1;
    const int s = std::max(scale, 1);
    const int scaledLine = s * (lineHeight - 1) + 1;
    int height = 1;
    while (height < s * (2 * kMargin + (rows - 1) * kRowGap) + rows * scaledLine) height *= 2;

    FontPicture p;
    p.width = s * kPictureWidth;
    p.height = height;
    p.rgba.assign(static_cast<size_t>(p.width) * p.height * 4, 0);
    p.lineHeight = scaledLine;
    p.blankWidth = s * blankWidth;
    auto rowTop = [&](int r) { return s * kMargin + r * (scaledLine + s * kRowGap); };
    for (int r = 0; r < rows; ++r)
        for (int y = rowTop(r); y < rowTop(r) + scaledLine; ++y)
            for (int m = 0; m < s * kMarkWidth; ++m) setPixel(p, s * kMargin + m, y, 255);

    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& unit = glyphs[i];
        const Glyph drawn = s == 1 ? unit : renderGlyph(static_cast<char>('!' + i), kEm * s);
        const int boxLeft = s * places[i].x, boxWidth = s * unit.width;
        p.glyphWidth[i] = s * (unit.width + 1);  // the scanner keeps one unit of blank columns on the left
        // Picture row of the letter row's first ink row, and the letter's place in its box.
        const int firstRow = rowTop(places[i].row) + 1;
        const int dx = drawn.left - s * unit.left, dy = drawn.top - s * lineTop;
        std::vector<bool> inked(static_cast<size_t>(boxWidth), false);
        for (int gy = 0; gy <= drawn.bottom - drawn.top; ++gy)
            for (int gx = 0; gx < drawn.width; ++gx) {
                const int bx = gx + dx, ry = gy + dy;
                const uint8_t a = drawn.at(gx, gy);
                if (a == 0 || bx < 0 || bx >= boxWidth || ry < 0 || ry >= scaledLine - 1) continue;
                setPixel(p, boxLeft + bx, firstRow + ry, a);
                inked[static_cast<size_t>(bx)] = true;
            }
        // Join separate strokes ('"', '%') with nearly invisible ink.
        const int bridgeRow = firstRow + s * ((unit.top + unit.bottom) / 2 - lineTop);
        for (int bx = 0; bx < boxWidth; ++bx)
            if (!inked[static_cast<size_t>(bx)]) setPixel(p, boxLeft + bx, bridgeRow, 1);
    }
    const int blankRow = rowTop(blankPlace.row) + scaledLine / 2;
    for (int bx = 0; bx < s * blankInk; ++bx) setPixel(p, s * blankPlace.x + bx, blankRow, 1);
    return p;
}

double textWidth(const FontPicture& font, const std::string& text, double size)
{
    // The scanner's letter row spans lineHeight - 1 pixel rows (its top row is left out).
    const double scale = size / (font.lineHeight - 1);
    const double spacing = font.glyphWidth['A' - '!'] * scale / 10, blank = font.blankWidth * scale;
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
    const FontPicture p = drawFontPicture(Canvas::pixelScale());
    // Stored bottom row first: the scanner starts at the last stored row, the top.
    sink.add("mui/font.tga", encodeTga(p.rgba, p.width, p.height, false, true), false);
    sink.preview("menu", "mui/font.tga", p.width, p.height, p.rgba);
}

}  // namespace menuart
