// Compressed DDS pictures on a real OpenGL canvas: whatever the height, the
// uploaded picture is the file's picture upside down, row for row. The file
// as stored, uploaded unflipped, is the oracle: GL decompresses both.
#include "PictureFixtures.h"
#include "media/Texture.h"
#include "GlCanvas.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>
#include <string>

class DdsFlip : public GlCanvas {};

namespace {

enum class Kind { Dxt1, Dxt3, Dxt5 };

// One block per 4 x 4 pixels, every pixel row of the picture in its own
// colour (and, for DXT3 and DXT5, its own alpha): the colour end points change
// with the block, the index with the row inside it. Blocks of odd columns put
// the smaller end point first, which DXT1 reads as three colours and
// transparent black.
std::vector<uint8_t> blocks(Kind kind, int width, int height, int seed)
{
    std::vector<uint8_t> out;
    for (int by = 0; by < (height + 3) / 4; ++by)
        for (int bx = 0; bx < (width + 3) / 4; ++bx) {
            const int k = (seed + by) % 5;
            if (kind == Kind::Dxt3) {
                // Four bits per pixel, one 16-bit row per pixel row.
                for (int r = 0; r < 4; ++r) {
                    const uint8_t nibble = static_cast<uint8_t>((3 * k + 4 * r + 1) & 15);
                    out.push_back(static_cast<uint8_t>(nibble | (nibble << 4)));
                    out.push_back(static_cast<uint8_t>(nibble | (nibble << 4)));
                }
            }
            if (kind == Kind::Dxt5) {
                // Alpha index r in every pixel of row r.
                const uint8_t a0 = static_cast<uint8_t>(255 - 20 * k), a1 = static_cast<uint8_t>(10 * k);
                uint64_t bits = 0;
                for (int r = 0; r < 4; ++r)
                    for (int x = 0; x < 4; ++x) bits |= static_cast<uint64_t>(r) << (3 * (r * 4 + x));
                out.push_back(a0);
                out.push_back(a1);
                for (int i = 0; i < 6; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
            }
            // Four-colour mode (colour 0 above colour 1): rows show c0, c1 and the two thirds between.
            const uint16_t c0 = static_cast<uint16_t>(((31 - 5 * k) << 11) | ((bx * 30) << 5) | 31);
            const uint16_t c1 = static_cast<uint16_t>(((2 * k) << 11) | ((63 - bx * 30) << 5));
            const uint8_t rows[4] = {0x00, 0x55, 0xAA, 0xFF};
            const auto block = bx % 2 ? fixtures::dxt1Block(c1, c0, rows) : fixtures::dxt1Block(c0, c1, rows);
            out.insert(out.end(), block.begin(), block.end());
        }
    return out;
}

// Level `level` of the bound texture as RGBA rows, bottom row first.
std::vector<uint8_t> texels(int level, int width, int height)
{
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

} // namespace

TEST_F(DdsFlip, EveryHeightAndLevelComesOutUpsideDownRowForRow)
{
    const int width = 8;
    const struct {
        Kind kind;
        const char* code;
        GLenum format;
    } kinds[] = {{Kind::Dxt1, "DXT1", GL_COMPRESSED_RGBA_S3TC_DXT1_EXT},
                 {Kind::Dxt3, "DXT3", GL_COMPRESSED_RGBA_S3TC_DXT3_EXT},
                 {Kind::Dxt5, "DXT5", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT}};
    for (const auto& kind : kinds)
        for (int height = 1; height <= 9; ++height) {
            const std::string what = std::string(kind.code) + " height " + std::to_string(height);
            SCOPED_TRACE(what);
            // The whole chain of levels, each with rows of its own.
            struct Level {
                int w, h;
                std::vector<uint8_t> bytes;
            };
            std::vector<Level> chain;
            std::vector<uint8_t> data;
            for (int w = width, h = height, i = 0;; w = std::max(w / 2, 1), h = std::max(h / 2, 1), ++i) {
                chain.push_back({w, h, blocks(kind.kind, w, h, i)});
                data.insert(data.end(), chain.back().bytes.begin(), chain.back().bytes.end());
                if (w == 1 && h == 1) break;
            }
            const auto file = fixtures::dds(width, height, static_cast<uint32_t>(chain.size()), fixtures::kDdsFourCc,
                                            kind.code, 0, data);
            const DdsImage image = decodeDds(file.data(), file.size());
            ASSERT_EQ(image.levels.size(), chain.size());
            Texture flipped;
            flipped.upload(image, false, false);
            ASSERT_NE(flipped.glName(), 0u);
            EXPECT_EQ(flipped.width(), width);
            EXPECT_EQ(flipped.height(), height);

            GLuint stored = 0;
            glGenTextures(1, &stored);
            for (size_t i = 0; i < chain.size(); ++i) {
                const Level& level = chain[i];
                SCOPED_TRACE("level " + std::to_string(i));
                ASSERT_EQ(image.levels[i].width, level.w);
                ASSERT_EQ(image.levels[i].height, level.h);
                glBindTexture(GL_TEXTURE_2D, stored);
                glCompressedTexImage2D(GL_TEXTURE_2D, 0, kind.format, level.w, level.h, 0,
                                       static_cast<GLsizei>(level.bytes.size()), level.bytes.data());
                // Uploaded as stored: GL's row r is the file's row r from the top.
                const auto want = texels(0, level.w, level.h);
                flipped.bind();
                const auto got = texels(static_cast<int>(i), level.w, level.h);
                const size_t stride = static_cast<size_t>(level.w) * 4;
                for (int y = 0; y < level.h; ++y) {
                    const size_t from = static_cast<size_t>(level.h - 1 - y) * stride;
                    const std::vector<uint8_t> wantRow(want.begin() + static_cast<long>(from),
                                                       want.begin() + static_cast<long>(from + stride));
                    const std::vector<uint8_t> gotRow(got.begin() + static_cast<long>(y) * static_cast<long>(stride),
                                                      got.begin() + static_cast<long>(y + 1) * static_cast<long>(stride));
                    EXPECT_TRUE(sameImage(gotRow, wantRow, 2)) << "row " << y << " from the file's row " << level.h - 1 - y;
                }
            }
            glDeleteTextures(1, &stored);
        }
}
