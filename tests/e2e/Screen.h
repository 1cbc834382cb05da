#pragma once
// What the player sees: pictures of the game's window taken from the X
// server, and the few measurements the end-to-end test makes on them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// The text as one shell word, whatever it holds.
std::string shellQuoted(const std::string& text);

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Squared distance of two colours.
inline int distance2(Rgb a, Rgb b)
{
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// Saturation of a colour, 0 (grey) to 255.
inline int saturation(Rgb c)
{
    const int hi = std::max(c.r, std::max(c.g, c.b));
    const int lo = std::min(c.r, std::min(c.g, c.b));
    return hi == 0 ? 0 : (hi - lo) * 255 / hi;
}

// A picture of 8-bit RGB pixels.
class Image {
public:
    // Parses an X window dump of a true-colour screen (as Xvfb keeps its
    // frame buffer: 24 or 32 bits a pixel); empty on anything else.
    static Image fromXwd(const std::string& bytes);

    bool empty() const { return width_ == 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel at (x, y); black outside the picture.
    Rgb at(int x, int y) const;
    // The mean colour of a rectangle.
    Rgb mean(int left, int top, int w, int h) const;
    // Pixels of the rectangle more saturated than `minSaturation`, as a fraction.
    double saturatedShare(int left, int top, int w, int h, int minSaturation) const;
    // Pixels of the rectangle whose colour differs from `other` by more than
    // `threshold` (squared distance), as a fraction.
    double changedShare(const Image& other, int left, int top, int w, int h, int threshold) const;
    // The picture reduced `factor` times each way, every pixel the mean of
    // the block it stands for (a screen at twice the canvas seen as the canvas).
    Image reduced(int factor) const;
    // Writes a PNG (what the README shows): of 255 colours, or of every
    // colour (gradients of a large screen come out clean); false when it failed.
    bool savePng(const std::string& path, bool palette = true) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgb_;
};

}  // namespace e2e
