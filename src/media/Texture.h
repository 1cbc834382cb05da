#pragma once
#include <cstdint>
#include <string>
#include <vector>

class FileSystem;

// Decoded pixels ready for upload, rows in the order OpenGL expects them.
struct Image {
    int width = 0;
    int height = 0;
    int components = 0;              // 1, 3 or 4
    std::vector<uint8_t> pixels;     // width * height * components bytes
    bool valid() const { return width > 0 && height > 0 && components > 0; }
};

// One OpenGL texture made from a TGA, JPEG or DDS file. Decoders fail quietly:
// a broken file leaves the texture as it was. The decoders are free functions
// (decodeTga, decodeJpeg, ...) so they can be tested and fuzzed without GL.
class Texture {
public:
    Texture() = default;
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reads and decodes the file, chosen by the last letter of its name. Always true.
    bool load(FileSystem& fs, const std::string& fileName, bool wrap, bool mipmap);
    // A colour JPEG and a grey JPEG combined into one RGBA texture.
    bool loadWithAlpha(FileSystem& fs, const std::string& colourFile, const std::string& alphaFile,
                       bool wrap, bool mipmap);
    // Uploads already decoded pixels (fonts and generated pictures use it).
    void upload(const Image& image, bool wrap, bool mipmap);
    // Deletes the OpenGL texture; the name becomes 0.
    void release();
    // Draws the whole picture with its top-left corner at (x, y).
    void drawAt(float x, float y, float z) const;
    // Binds the texture to GL_TEXTURE_2D.
    void bind() const;

    unsigned int glName() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int components() const { return components_; }

private:
    unsigned int name_ = 0;
    int width_ = 0;
    int height_ = 0;
    int components_ = 0;
};

// Decoders, no GL involved. Each returns an invalid Image on any fault.
Image decodeTga(const uint8_t* bytes, size_t size);
Image decodeJpeg(const uint8_t* bytes, size_t size);
