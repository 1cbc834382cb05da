#include "media/Font.h"

#include "media/Texture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace {

// The alpha channel of a decoded 32-bit picture, rows as stored in the file.
class AlphaMap {
public:
    explicit AlphaMap(const Image& image) : image_(image) {}
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    bool ink(int row, int col) const
    {
        return image_.pixels[(static_cast<size_t>(row) * static_cast<size_t>(image_.width) + static_cast<size_t>(col)) * 4 + 3] != 0;
    }
    bool rowHasInk(int row) const
    {
        for (int c = 0; c < width(); ++c)
            if (ink(row, c)) return true;
        return false;
    }
    bool columnHasInk(int col, int bottom, int top) const
    {
        for (int r = bottom; r <= top; ++r)
            if (ink(r, col)) return true;
        return false;
    }
    // The first column from `from` on with ink between the rows, or width().
    int nextInkedColumn(int from, int bottom, int top) const
    {
        while (from < width() && !columnHasInk(from, bottom, top)) ++from;
        return from;
    }
    // The last column of the mark starting at `start`: the one before the next column without ink.
    int markEnd(int start, int bottom, int top) const
    {
        int end = start;
        while (end + 1 < width() && columnHasInk(end + 1, bottom, top)) ++end;
        return end;
    }

private:
    const Image& image_;
};

} // namespace

bool Font::build(const uint8_t* bytes, size_t size, Texture* texture, int scale)
{
    const int margin = std::max(scale, 1);
    texture_ = texture;
    std::fill(std::begin(glyphs_), std::end(glyphs_), Glyph{});
    glyphsFound_ = 0;
    lineRatio_ = 0.0f;
    blankRatio_ = 0.0f;
    const Image image = decodeTga(bytes, size); // swaps red and blue like every texture
    width_ = image.width;
    height_ = image.height;
    components_ = image.components;
    if (image.components != 4) return false;

    // Rows are scanned from the last stored one (the top of a bottom-up
    // picture) towards row 0; a line of letters ends at a row without ink.
    const AlphaMap alpha(image);
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    int row = height_ - 1;
    while (row > 0) {
        int top = row;
        while (top >= 0 && !alpha.rowHasInk(top)) --top;
        if (top <= 0) break;
        int bottom = top;
        while (bottom >= 0 && alpha.rowHasInk(bottom)) --bottom;
        ++bottom;
        lineRatio_ = static_cast<float>(top) / h - static_cast<float>(bottom) / h;

        // The first mark of a line only marks it; the letters follow.
        int end = alpha.markEnd(alpha.nextInkedColumn(0, bottom, top), bottom, top);
        for (;;) {
            const int start = alpha.nextInkedColumn(end + 1, bottom, top);
            if (start >= width_) break;
            end = alpha.markEnd(start, bottom, top);
            if (glyphsFound_ < kGlyphCount) {
                glyphs_[glyphsFound_++] = {static_cast<float>(top) / h, static_cast<float>(bottom) / h,
                                           static_cast<float>(start - margin) / w, static_cast<float>(end + 1) / w};
            } else if (blankRatio_ == 0.0f) {
                // The box after the last letter is the blank, measured as a letter is.
                blankRatio_ = static_cast<float>(end + 1 - (start - margin)) / w;
            }
        }
        row = bottom - 1;
    }
    if (glyphsFound_ == 0) lineRatio_ = 0.0f;
    return glyphsFound_ > 0;
}

const Font::Glyph& Font::glyph(int index) const
{
    static const Glyph none{};
    return (index >= 0 && index < kGlyphCount) ? glyphs_[index] : none;
}

const Font::Glyph* Font::glyphFor(unsigned char c) const
{
    if (c < kFirstChar || c >= kFirstChar + kGlyphCount) return nullptr;
    return &glyphs_[c - kFirstChar];
}

float Font::glyphWidth(const Glyph& g, float scale) const
{
    return (g.uRight - g.uLeft) * static_cast<float>(width_) * scale;
}

Font::Metrics Font::metrics(float size) const
{
    Metrics m{};
    m.scale = size / (lineRatio_ * static_cast<float>(height_));
    // Letters are spaced by a tenth of an 'A' whatever the blank's width.
    const float a = glyphWidth(*glyphFor('A'), m.scale);
    m.blank = blankRatio_ > 0.0f ? blankRatio_ * static_cast<float>(width_) * m.scale : a;
    m.spacing = a / 10.0f;
    return m;
}

float Font::textWidth(std::string_view text, float size) const
{
    if (lineRatio_ <= 0.0f) return 0.0f;
    const Metrics m = metrics(size);
    float widest = 0.0f;
    float line = 0.0f;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0) break;
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
        } else if (c == ' ') {
            line += m.blank;
        } else if (const Glyph* g = glyphFor(c)) {
            line += glyphWidth(*g, m.scale) + m.spacing;
        }
    }
    return std::max(widest, line);
}

void Font::drawText(std::string_view text, float size, float x, float y, float z, float r, float g, float b,
                    float a, bool flip, bool centred) const
{
    if (lineRatio_ <= 0.0f) return; // a picture without letters draws nothing
    if (centred) x -= textWidth(text, size) / 2.0f;
    const float left = x;
    const Metrics m = metrics(size);

    glEnable(GL_TEXTURE_2D);
    if (texture_) texture_->bind();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4f(r, g, b, a);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0) break;
        if (c == ' ') {
            x += m.blank;
            continue;
        }
        if (c == '\n') {
            y += size;
            x = left + m.spacing;
            continue;
        }
        const Glyph* glyph = glyphFor(c);
        if (!glyph) continue; // control characters and bytes above '~' have no letter
        const float width = glyphWidth(*glyph, m.scale);
        // The text stands on the line y and rises upward (smaller y).
        const float vBase = flip ? glyph->vTop : glyph->vBottom;
        const float vRise = flip ? glyph->vBottom : glyph->vTop;
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(glyph->uLeft, vBase);
        glVertex3f(x, y, z);
        glTexCoord2f(glyph->uLeft, vRise);
        glVertex3f(x, y - size, z);
        glTexCoord2f(glyph->uRight, vBase);
        glVertex3f(x + width, y, z);
        glTexCoord2f(glyph->uRight, vRise);
        glVertex3f(x + width, y - size, z);
        glEnd();
        x += width + m.spacing;
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void Font::drawTextOutlined(std::string_view text, float size, float x, float y, float z, float r, float g,
                            float b, float a, bool flip, bool centred) const
{
    static const float kOffsets[4][2] = {{-1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}};
    for (const auto& offset : kOffsets)
        drawText(text, size, x + offset[0], y + offset[1], z, 0.0f, 0.0f, 0.0f, a / 2.0f, flip, centred);
    drawText(text, size, x, y, z, r, g, b, a, flip, centred);
}

void Font::drawNumber(int value, float size, float x, float y, float z, float r, float g, float b, float a,
                      bool flip, bool centred) const
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%i", value);
    drawTextOutlined(digits, size, x, y, z, r, g, b, a, flip, centred);
}
