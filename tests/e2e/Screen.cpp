#include "e2e/Screen.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace e2e {

Image Image::fromPpm(const std::string& bytes)
{
    Image image;
    std::istringstream in(bytes);
    std::string magic;
    int w = 0, h = 0, maxval = 0;
    in >> magic >> w >> h >> maxval;
    if (magic != "P6" || w <= 0 || h <= 0 || w > 8192 || h > 8192 || maxval != 255) return image;
    in.get();  // the one blank after the header
    const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 3;
    const auto offset = static_cast<size_t>(in.tellg());
    if (bytes.size() < offset || bytes.size() - offset < size) return image;
    image.width_ = w;
    image.height_ = h;
    image.rgb_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                      bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
    return image;
}

Rgb Image::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
    return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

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

std::string shellQuoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool Image::savePng(const std::string& path) const
{
    if (empty()) return false;
    // A palette of 255 colours with dithering keeps a screen to a few hundred KB.
    const std::string command =
        "convert ppm:- -strip -dither FloydSteinberg -colors 255 -define png:compression-level=9 " + shellQuoted("PNG8:" + path);
    FILE* pipe = popen(command.c_str(), "w");
    if (!pipe) return false;
    std::fprintf(pipe, "P6\n%d %d\n255\n", width_, height_);
    const bool written = std::fwrite(rgb_.data(), 1, rgb_.size(), pipe) == rgb_.size();
    return pclose(pipe) == 0 && written;
}

}  // namespace e2e
