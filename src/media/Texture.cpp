/*
 * Turns picture files into OpenGL textures. loadFromMemory picks a decoder by the file name's last
 * letter; each decoder yields an Image or DdsImage that is invalid on any fault, and then nothing
 * is uploaded. Both upload overloads go through beginUpload, which releases the old GL name,
 * creates and binds a new one and sets filtering and wrap; they then send the pixel levels and
 * record the size and scale that width() and height() report. release, also run by the destructor,
 * deletes the GL name and zeroes it.
 */
#include "media/Texture.h"

#include "core/ByteReader.h"
#include "core/FileSystem.h"
#include "media/PictureSet.h"

// Makes glext.h declare glCompressedTexImage2D, which the DDS upload calls directly.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Every texture modulates the current colour; mipmapped ones honour the wrap
// flag, all others always repeat.
void setParameters(bool wrap, bool mipmap, bool trilinear)
{
    // GL_MODULATE multiplies texels by the current colour, so the current colour tints and fades
    // what is drawn.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    GLint minFilter = GL_LINEAR;
    // Trilinear, used for DDS files, blends between two levels; other mipmapped textures take the
    // nearest level.
    if (trilinear)
        minFilter = GL_LINEAR_MIPMAP_LINEAR;
    else if (mipmap)
        minFilter = GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Example: mipmap false with wrap false still gives GL_REPEAT; only mipmap true with wrap
    // false clamps.
    const GLint mode = (!mipmap || wrap) ? GL_REPEAT : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

GLenum formatFor(int components)
{
    // Any count other than 1 or 3 is treated as four channels.
    switch (components) {
    case 1: return GL_LUMINANCE;
    case 3: return GL_RGB;
    default: return GL_RGBA;
    }
}

// Uploads level 0 as it is, whatever its size, then every further level at
// half the size of the one before (each pixel the mean of a 2 x 2 block; an
// odd last row or column is left out) down to 1 x 1.
void uploadWithMipmaps(const Image& image, GLenum format)
{
    const int c = image.components;
    int w = image.width, h = image.height;
    // Level 0 goes up with the caller's pixels; each further level is built from the one before,
    // held in above after the swap.
    glTexImage2D(GL_TEXTURE_2D, 0, c, w, h, 0, format, GL_UNSIGNED_BYTE, image.pixels.data());
    std::vector<uint8_t> above, below;
    const uint8_t* source = image.pixels.data();
    for (int level = 1; w > 1 || h > 1; ++level) {
        // Halving floors but never goes below 1: 5 x 3 gives 2 x 1, then 1 x 1, where the loop
        // stops.
        const int halfW = std::max(1, w / 2), halfH = std::max(1, h / 2);
        below.resize(static_cast<size_t>(halfW) * static_cast<size_t>(halfH) * static_cast<size_t>(c));
        uint8_t* out = below.data();
        for (int y = 0; y < halfH; ++y) {
            // Indices are clamped to the last row and column, so a side of 1 uses its single row
            // or column as both halves of the block.
            const uint8_t* row0 = source + static_cast<size_t>(std::min(2 * y, h - 1)) * w * c;
            const uint8_t* row1 = source + static_cast<size_t>(std::min(2 * y + 1, h - 1)) * w * c;
            for (int x = 0; x < halfW; ++x) {
                const size_t left = static_cast<size_t>(std::min(2 * x, w - 1)) * c;
                const size_t right = static_cast<size_t>(std::min(2 * x + 1, w - 1)) * c;
                // The +2 rounds the mean of four to nearest: 1, 2, 2, 2 sum to 7, plus 2 is 9, and
                // 9 / 4 gives 2.
                for (int k = 0; k < c; ++k)
                    *out++ = static_cast<uint8_t>((row0[left + k] + row0[right + k] + row1[left + k] +
                                                   row1[right + k] + 2) / 4);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, c, halfW, halfH, 0, format, GL_UNSIGNED_BYTE, below.data());
        // below becomes the source of the next level, and the older buffer is reused by the next
        // resize.
        above.swap(below);
        source = above.data();
        w = halfW;
        h = halfH;
    }
}

// A picture smaller than one canvas unit at its scale counts one pixel per unit.
int validScale(int scale, int width, int height) { return scale >= 1 && width >= scale && height >= scale ? scale : 1; }

// Lower-cases an ASCII capital, so "A.TGA" and "a.tga" both give 'a'; an empty name gives '\0',
// which selects no decoder.
char lastLetter(const std::string& name)
{
    const char c = name.empty() ? '\0' : name.back();
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// Channel count passed to glTexImage2D for uncompressed levels; Dxt1, Dxt3, Dxt5 and Bgra all
// count as 4.
int DdsImage::components() const
{
    switch (format) {
    case DdsFormat::Bgr: return 3;
    case DdsFormat::Luminance: return 1;
    default: return 4;
    }
}

Image decodeTga(const uint8_t* bytes, size_t size)
{
    static const uint8_t kUncompressedTrueColour[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    constexpr size_t kHeaderSize = 18;
    Image image;
    const ByteReader in(bytes, size);
    size_t dataSize = 0;
    int width = 0, height = 0, components = 0;
    try {
        // The file must start with the 12 bytes of the table above, then give width, height and
        // bit depth at offsets 12, 14 and 16.
        ByteReader::check(in.matches(0, kUncompressedTrueColour, 12));
        width = in.u16(12);
        height = in.u16(14);
        const int depth = in.u8(16);
        // Only 24- and 32-bit pixels pass, so components is 3 or 4: a 64 x 32 picture at 32 bits
        // needs 8192 bytes after the 18-byte header.
        ByteReader::check(width != 0 && height != 0 && (depth == 24 || depth == 32));
        components = depth / 8;
        dataSize = static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(components);
        in.need(kHeaderSize, dataSize);   // the header may promise more than the file holds
    } catch (const ByteReader::Overrun&) {
        return image;
    }
    image.pixels.assign(bytes + kHeaderSize, bytes + kHeaderSize + dataSize);
    // Swaps the first and third byte of every pixel, turning the stored order into the RGB(A)
    // order Image holds; alpha stays fourth.
    for (size_t i = 0; i < dataSize; i += static_cast<size_t>(components))
        std::swap(image.pixels[i], image.pixels[i + 2]);
    image.width = width;
    image.height = height;
    image.components = components;
    return image;
}

Texture::~Texture() { release(); }

bool Texture::load(FileSystem& fs, const std::string& fileName, bool wrap, bool mipmap, const PictureSet& pictures)
{
    const PictureSet::Picture picture = pictures.read(fs, fileName);
    return loadFromMemory(fileName, picture.file.data(), picture.file.size(), wrap, mipmap, picture.scale);
}

bool Texture::loadFromMemory(const std::string& fileName, const uint8_t* bytes, size_t size, bool wrap, bool mipmap,
                             int scale)
{
    // 'a', 'g' and 's' end .tga, .jpg or .jpeg, and .dds names; any other ending loads nothing and
    // the texture keeps what it had.
    switch (lastLetter(fileName)) {
    case 'a': {
        Image image = decodeTga(bytes, size);
        image.scale = scale;
        if (image.valid()) upload(image, wrap, mipmap);
        break;
    }
    case 'g': {
        Image image = decodeJpeg(bytes, size);
        image.scale = scale;
        if (image.valid()) upload(image, wrap, mipmap);
        break;
    }
    case 's': {
        DdsImage image = decodeDds(bytes, size);
        image.scale = scale;
        if (image.valid()) upload(image, wrap, mipmap);
        break;
    }
    default:
        break;
    }
    return true;
}

bool Texture::loadWithAlpha(FileSystem& fs, const std::string& colourFile, const std::string& alphaFile,
                            bool wrap, bool mipmap, const PictureSet& pictures)
{
    // Both halves come from one set, so that their sizes match.
    const PictureSet::Picture colour = pictures.read(fs, colourFile);
    const PictureSet::Picture alpha = pictures.readFromSet(fs, alphaFile, colour.scale);
    return loadWithAlphaFromMemory(colour.file.data(), colour.file.size(), alpha.file.data(), alpha.file.size(), wrap,
                                   mipmap, colour.scale);
}

bool Texture::loadWithAlphaFromMemory(const uint8_t* colourBytes, size_t colourSize, const uint8_t* alphaBytes,
                                      size_t alphaSize, bool wrap, bool mipmap, int scale)
{
    const Image colour = decodeJpeg(colourBytes, colourSize);
    const Image alpha = decodeJpeg(alphaBytes, alphaSize);
    // Returns false before any GL call unless the pair is a colour and a grey picture of equal
    // size, so the texture stays as it was.
    if (colour.components != 3 || alpha.components != 1 || colour.width != alpha.width ||
        colour.height != alpha.height)
        return false;
    Image combined;
    combined.width = colour.width;
    combined.height = colour.height;
    combined.components = 4;
    combined.scale = scale;
    const size_t count = static_cast<size_t>(colour.width) * static_cast<size_t>(colour.height);
    combined.pixels.resize(count * 4);
    // Interleaves the two: pixel 2 takes colour bytes 6 to 8 into bytes 8 to 10 and alpha byte 2
    // into byte 11.
    for (size_t i = 0; i < count; ++i) {
        std::memcpy(&combined.pixels[i * 4], &colour.pixels[i * 3], 3);
        combined.pixels[i * 4 + 3] = alpha.pixels[i];
    }
    upload(combined, wrap, mipmap);
    return true;
}

void Texture::beginUpload(bool wrap, bool mipmap, bool trilinear)
{
    // The old name goes first, so loading into an existing Texture replaces its picture instead of
    // keeping a second GL texture alive.
    release();
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // rows of 3-byte pixels are not padded
    setParameters(wrap, mipmap, trilinear);
}

void Texture::upload(const Image& image, bool wrap, bool mipmap)
{
    // Refuses an image whose buffer is shorter than width * height * components bytes, the amount
    // glTexImage2D reads.
    if (!image.valid() ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) *
                                  static_cast<size_t>(image.components))
        return;
    beginUpload(wrap, mipmap, false);
    const GLenum format = formatFor(image.components);
    if (mipmap)
        uploadWithMipmaps(image, format);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, 4, image.width, image.height, 0, format, GL_UNSIGNED_BYTE,
                     image.pixels.data());
    width_ = image.width;
    height_ = image.height;
    // A scale larger than a side falls back to 1: a 1-pixel-wide picture at scale 2 keeps scale 1,
    // so width() does not divide down to 0.
    scale_ = validScale(image.scale, image.width, image.height);
    components_ = image.components;
}

void Texture::upload(const DdsImage& image, bool wrap, bool mipmap)
{
    if (!image.valid()) return;
    beginUpload(wrap, mipmap, true);
    // A file may carry fewer levels than a full chain; tell GL where it ends so
    // the texture stays complete under mipmap filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(image.levels.size()) - 1);
    GLenum compressedFormat = 0;
    // format matters only for uncompressed layouts; compressedFormat stays 0 for them, which
    // selects glTexImage2D in the loop.
    GLenum format = GL_BGRA_EXT;
    switch (image.format) {
    case DdsFormat::Dxt1: compressedFormat = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT; break;
    case DdsFormat::Dxt3: compressedFormat = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT; break;
    case DdsFormat::Dxt5: compressedFormat = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT; break;
    case DdsFormat::Bgra: format = GL_BGRA_EXT; break;
    case DdsFormat::Bgr: format = GL_BGR_EXT; break;
    case DdsFormat::Luminance: format = GL_LUMINANCE; break;
    }
    for (size_t i = 0; i < image.levels.size(); ++i) {
        const DdsImage::Level& level = image.levels[i];
        const GLint mip = static_cast<GLint>(i);
        // Compressed levels pass their own byte count, as the decoder sized them.
        if (compressedFormat)
            glCompressedTexImage2D(GL_TEXTURE_2D, mip, compressedFormat, level.width, level.height, 0,
                                   static_cast<GLsizei>(level.bytes.size()), level.bytes.data());
        else
            glTexImage2D(GL_TEXTURE_2D, mip, image.components(), level.width, level.height, 0, format,
                         GL_UNSIGNED_BYTE, level.bytes.data());
    }
    // Size and channels come from level 0, which valid() has ensured exists.
    width_ = image.levels[0].width;
    height_ = image.levels[0].height;
    scale_ = validScale(image.scale, width_, height_);
    components_ = image.components();
}

void Texture::release()
{
    // Name 0 means nothing is held, so release may run again, as the destructor does after an
    // explicit call.
    if (name_) glDeleteTextures(1, &name_);
    name_ = 0;
}

void Texture::drawAt(float x, float y, float z) const
{
    // Size in canvas units, so a 128-pixel picture of scale 2 is drawn 64 units wide.
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    glBegin(GL_TRIANGLE_STRIP);
    // The top edge at y takes v = 1 and the bottom edge at y + h takes v = 0.
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x, y, z);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x, y + h, z);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x + w, y, z);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x + w, y + h, z);
    glEnd();
}

void Texture::bind() const { glBindTexture(GL_TEXTURE_2D, name_); }
