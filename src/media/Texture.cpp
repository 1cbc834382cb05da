// First cut: no decoders yet; the pictures work replaces this file.
#include "media/Texture.h"

Texture::~Texture() { release(); }
bool Texture::load(FileSystem&, const std::string&, bool, bool) { return true; }
bool Texture::loadWithAlpha(FileSystem&, const std::string&, const std::string&, bool, bool) { return false; }
void Texture::upload(const Image& image, bool, bool)
{
    width_ = image.width;
    height_ = image.height;
    components_ = image.components;
}
void Texture::release() { name_ = 0; }
void Texture::drawAt(float, float, float) const {}
void Texture::bind() const {}
Image decodeTga(const uint8_t*, size_t) { return {}; }
Image decodeJpeg(const uint8_t*, size_t) { return {}; }
