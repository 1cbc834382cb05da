#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

class Texture;

// Bitmap text from one picture of letters: a 32-bit TGA whose alpha channel
// holds the characters '!' to '~' in rows, each row led by one mark that is
// not a letter. build() finds the letters by scanning the alpha channel; the
// text is drawn as textured quads scaled to a height in canvas units. A blank
// is as wide as 'A' unless the picture designs its own: a box after the 94
// letters (never drawn) whose width is the blank's.
class Font {
public:
    // Texture coordinates of one letter.
    struct Glyph {
        float vTop = 0.0f;
        float vBottom = 0.0f;
        float uLeft = 0.0f;
        float uRight = 0.0f;
    };
    static constexpr int kFirstChar = 33;
    static constexpr int kGlyphCount = 94;

    Font() = default;
    virtual ~Font() = default;

    // Scans the TGA file's bytes for letters and keeps the texture (not owned)
    // for drawing. False when the picture is not a 32-bit TGA or has no letters.
    // `scale` is the picture's pixels per canvas unit: each letter keeps one
    // unit of blank columns on its left, so a picture drawn at twice the
    // pixels measures the same in canvas units.
    bool build(const uint8_t* bytes, size_t size, Texture* texture, int scale = 1);
    // Draws the text standing on the line y, `size` canvas units high. Only
    // the bytes before a zero byte count; a line feed starts a new line below.
    void drawText(std::string_view text, float size, float x, float y, float z, float r, float g, float b,
                  float a, bool flip = false, bool centred = false) const;
    // Draws a black outline (four copies at half alpha) and the text over it.
    void drawTextOutlined(std::string_view text, float size, float x, float y, float z, float r, float g, float b,
                          float a, bool flip = false, bool centred = false) const;
    // Draws the integer in decimal, outlined.
    void drawNumber(int value, float size, float x, float y, float z, float r, float g, float b, float a,
                    bool flip = false, bool centred = false) const;
    // The width drawText advances over the text; of the widest line if it has several.
    float textWidth(std::string_view text, float size) const;

    // Letters found by build (at most kGlyphCount).
    int glyphsFound() const { return glyphsFound_; }
    // Entry 0..93, for the characters '!'..'~' (zeros if build found no such
    // letter, or for an index outside the table).
    const Glyph& glyph(int index) const;
    // Whether the picture gives the blank its own width (else it is as wide as 'A').
    bool hasDesignedBlank() const { return blankRatio_ > 0.0f; }
    // Height of a row of letters as a fraction of the picture height.
    float lineRatio() const { return lineRatio_; }
    int pictureWidth() const { return width_; }
    int pictureHeight() const { return height_; }
    Texture* texture() const { return texture_; }

private:
    struct Metrics {
        float scale;    // canvas units per picture pixel
        float blank;    // advance of a blank
        float spacing;  // gap after a letter
    };
    Metrics metrics(float size) const;
    // The glyph of a byte, or null for a byte the table has no letter for.
    const Glyph* glyphFor(unsigned char c) const;
    float glyphWidth(const Glyph& glyph, float scale) const;

    Texture* texture_ = nullptr;
    Glyph glyphs_[kGlyphCount] = {};
    int glyphsFound_ = 0;
    float lineRatio_ = 0.0f;
    float blankRatio_ = 0.0f;   // the designed blank's width as a fraction of the picture width, 0 for none
    int width_ = 0;
    int height_ = 0;
    int components_ = 0;
};
