#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FileSystem;
class PictureSet;

// Decoded pixels ready for upload, rows in the order OpenGL expects them.
struct Image {
    int width = 0;
    int height = 0;
    int components = 0;              // 1, 3 or 4
    std::vector<uint8_t> pixels;     // width * height * components bytes
    int scale = 1;                   // pixels per canvas unit (2 in a set drawn at twice the pixels)
    bool valid() const { return width > 0 && height > 0 && components > 0; }
};

// Pixel layouts a DDS file may hold.
enum class DdsFormat { Dxt1, Dxt3, Dxt5, Bgra, Bgr, Luminance };

// A decoded DDS file: every mip level, already flipped to OpenGL's row order.
// Compressed levels stay compressed (blocks reordered) unless a level taller
// than 4 rows has a height that is not a multiple of 4: then every level is
// decompressed to BGRA, since a block flip would put its padding rows on top.
struct DdsImage {
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> bytes;
    };
    DdsFormat format = DdsFormat::Bgra;
    std::vector<Level> levels;       // level 0 first; empty when the file was refused
    int scale = 1;                   // pixels per canvas unit
    bool valid() const { return !levels.empty(); }
    bool compressed() const { return format == DdsFormat::Dxt1 || format == DdsFormat::Dxt3 || format == DdsFormat::Dxt5; }
    int components() const;
};

// One OpenGL texture made from a TGA, JPEG or DDS file. Decoders fail quietly:
// a broken file leaves the texture as it was. The decoders are free functions
// (decodeTga, decodeJpeg, decodeDds) so they can be tested and fuzzed without GL.
// A picture may hold more than one pixel per canvas unit (the sets drawn at
// twice the pixels): width() and height() are its size in canvas units, the
// size it is drawn at, whatever set it came from.
class Texture {
public:
    Texture() = default;
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reads and decodes the file, chosen by the last letter of its name; from
    // the picture set in use when it has the file. Always true.
    bool load(FileSystem& fs, const std::string& fileName, bool wrap, bool mipmap, const PictureSet& pictures);
    // As load, with the file's bytes already in memory; the name only picks
    // the decoder; `scale` is the picture's pixels per canvas unit.
    bool loadFromMemory(const std::string& fileName, const uint8_t* bytes, size_t size, bool wrap, bool mipmap,
                        int scale = 1);
    // A colour JPEG and a grey JPEG combined into one RGBA texture (both from the same picture set).
    bool loadWithAlpha(FileSystem& fs, const std::string& colourFile, const std::string& alphaFile,
                       bool wrap, bool mipmap, const PictureSet& pictures);
    // As loadWithAlpha, with both files' bytes in memory (`scale` pixels per canvas unit).
    bool loadWithAlphaFromMemory(const uint8_t* colour, size_t colourSize, const uint8_t* alpha, size_t alphaSize,
                                 bool wrap, bool mipmap, int scale = 1);
    // Uploads already decoded pixels (fonts and generated pictures use it);
    // with mipmap, level 0 keeps the pixels as they are and the levels below
    // are made by halving.
    void upload(const Image& image, bool wrap, bool mipmap);
    // Uploads every level of a decoded DDS file with trilinear filtering.
    void upload(const DdsImage& image, bool wrap, bool mipmap);
    // Deletes the OpenGL texture; the name becomes 0.
    void release();
    // Draws the whole picture with its top-left corner at (x, y).
    void drawAt(float x, float y, float z) const;
    // Binds the texture to GL_TEXTURE_2D.
    void bind() const;

    unsigned int glName() const { return name_; }
    // Size in canvas units: pixels divided by the pixels per unit.
    int width() const { return width_ / scale_; }
    int height() const { return height_ / scale_; }
    // Size in pixels, as uploaded.
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // Pixels per canvas unit of the picture (1, or 2 for the finer set).
    int scale() const { return scale_; }
    int components() const { return components_; }

private:
    // Releases the old texture, creates and binds a new name with the filters and wrap mode.
    void beginUpload(bool wrap, bool mipmap, bool trilinear);

    unsigned int name_ = 0;
    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    int components_ = 0;
};

// Decoders, no GL involved. Each returns an invalid Image on any fault.
// TGA: uncompressed true colour, 24 or 32 bits; pixels become RGB(A), rows as stored.
Image decodeTga(const uint8_t* bytes, size_t size);
// JPEG: grey (1 component) or colour (3); rows bottom-to-top. A truncated file fails.
Image decodeJpeg(const uint8_t* bytes, size_t size);
// PNG: any kind, as RGBA (4 components); rows top-to-bottom, as stored.
Image decodePng(const uint8_t* bytes, size_t size);
// DDS: DXT1/3/5, 32-bit and 24-bit RGB, 8-bit; all complete mip levels, flipped vertically
// (see DdsImage for when compressed pictures come out as BGRA).
DdsImage decodeDds(const uint8_t* bytes, size_t size);
