// Pictures on a real OpenGL canvas (Mesa under Xvfb): upload rules, and that
// textures, sprite cells and text put the right colours at the right pixels.
#include "PictureFixtures.h"
#include "media/Font.h"
#include "media/Sprite.h"
#include "media/Texture.h"
#include "GlCanvas.h"

#include <cstring>

using fixtures::Rgba;

// Adds nothing to GlCanvas; it only gives the texture and sprite tests their own suite name, with
// the same per-test reset.
class GlDraw : public GlCanvas {};

namespace {

// An 8 x 8 picture stored bottom-up: blue | white over red | green.
std::vector<uint8_t> quadrantTga()
{
    std::vector<Rgba> rows;
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x) {
            // TGA rows are stored bottom-up, so rows 0 to 3 written here become the lower half
            // when shown: red | green appear under blue | white.
            if (row < 4) rows.push_back(x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255});
            else rows.push_back(x < 4 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255});
        }
    // 32 bits with alpha 255 everywhere, so the texture reports 4 components and nothing here
    // depends on blending.
    return fixtures::tga(8, 8, 32, rows);
}

} // namespace

TEST_F(GlDraw, UploadFollowsTheWrapAndMipmapRules)
{
    const auto file = quadrantTga();
    // Each case pairs the flags passed to loadFromMemory with the wrap mode and minifying filter
    // the bound texture must report: only wrap false with mipmap true clamps, and mipmapping alone
    // selects GL_LINEAR_MIPMAP_NEAREST.
    const struct {
        bool wrap, mipmap;
        GLint wrapMode, minFilter;
    } cases[] = {{false, false, GL_REPEAT, GL_LINEAR},
                 {true, false, GL_REPEAT, GL_LINEAR},
                 {false, true, GL_CLAMP, GL_LINEAR_MIPMAP_NEAREST},
                 {true, true, GL_REPEAT, GL_LINEAR_MIPMAP_NEAREST}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "wrap " << c.wrap << " mipmap " << c.mipmap);
        // A fresh Texture for every case, so parameters set by an earlier case cannot carry over.
        Texture texture;
        EXPECT_TRUE(texture.loadFromMemory("pic.TGA", file.data(), file.size(), c.wrap, c.mipmap));
        ASSERT_NE(texture.glName(), 0u);
        EXPECT_EQ(texture.components(), 4);
        texture.bind();
        EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_S), c.wrapMode);
        EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_T), c.wrapMode);
        EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), c.minFilter);
        EXPECT_EQ(texParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        GLint env = 0;
        // The environment mode must be GL_MODULATE after bind; that mode is what lets glColor tint
        // the picture in DrawAtPutsThePicturesTopRowAtY.
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
        EXPECT_EQ(env, GL_MODULATE);
    }
}

TEST_F(GlDraw, BadFilesKeepTheOldImageAndReleaseClearsTheName)
{
    const auto file = quadrantTga();
    Texture texture;
    texture.loadFromMemory("a.tga", file.data(), file.size(), false, false);
    // Kept to prove that later loads reuse this GL texture instead of creating a new one.
    const unsigned name = texture.glName();
    ASSERT_NE(name, 0u);
    auto broken = file;
    broken[2] = 10; // run-length encoded
    const auto jpeg = fixtures::twoBandJpeg(8, 8, {1, 1, 1, 255}, {2, 2, 2, 255});
    const struct {
        const char* name;
        const std::vector<uint8_t>& bytes;
    } cases[] = {{"b.tga", broken}, {"c.png", file}, {"d.bmp", jpeg}, {"", file}};
    for (const auto& c : cases) {
        EXPECT_TRUE(texture.loadFromMemory(c.name, c.bytes.data(), c.bytes.size(), false, false));
        EXPECT_EQ(texture.glName(), name) << c.name;
        EXPECT_EQ(texture.width(), 8) << c.name;
    }
    texture.release();
    EXPECT_EQ(texture.glName(), 0u);
    // After release the old name must no longer refer to a GL texture, not just be cleared from
    // the object.
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(GlDraw, DrawAtPutsThePicturesTopRowAtY)
{
    const auto file = quadrantTga();
    Texture texture;
    texture.loadFromMemory("q.tga", file.data(), file.size(), false, false);
    texture.bind();
    // With the y-down projection, the 8 x 8 picture covers x 100 to 107 and y 50 to 57, so the
    // probes at 101 or 106 and 51 or 56 sample one quadrant each. The bottom-up file's last rows
    // (blue | white) must land at the top.
    texture.drawAt(100, 50, 0);
    EXPECT_TRUE(near(at(101, 51), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(106, 51), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(101, 56), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(106, 56), {0, 255, 0, 255}));
    context_->clear(0, 0, 1);
    // White modulated by red gives red, so the top-right quadrant turns red while the picture
    // stays in place.
    glColor4f(1, 0, 0, 1); // the colour modulates the picture
    texture.drawAt(100, 50, 0);
    EXPECT_TRUE(near(at(106, 51), {255, 0, 0, 255}));
}

TEST_F(GlDraw, JpegAndColourWithAlphaJpegsKeepTheirTopUp)
{
    const auto colour = fixtures::twoBandJpeg(16, 16, {255, 0, 0, 255}, {0, 255, 0, 255});
    Texture texture;
    texture.loadFromMemory("photo.jpg", colour.data(), colour.size(), false, false);
    ASSERT_NE(texture.glName(), 0u);
    // A colour JPEG has no alpha, so it is expected to give 3 components.
    EXPECT_EQ(texture.components(), 3);
    texture.bind();
    texture.drawAt(0, 0, 0);
    // Tolerance 12 allows for lossy JPEG compression; the probes at rows 2 and 13 stay away from
    // the band border at row 8.
    EXPECT_TRUE(near(at(8, 2), {255, 0, 0, 255}, 12));
    EXPECT_TRUE(near(at(8, 13), {0, 255, 0, 255}, 12));

    // Alpha from a grey picture: opaque top half, clear bottom half.
    std::vector<uint8_t> grey(16 * 16);
    // In a 16-wide picture the first 128 bytes are rows 0 to 7. JPEG rows run top-down, so the
    // opaque half is the top.
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = i < 128 ? 255 : 0;
    const auto alpha = fixtures::jpeg(16, 16, 1, grey);
    Texture combined;
    ASSERT_TRUE(combined.loadWithAlphaFromMemory(colour.data(), colour.size(), alpha.data(), alpha.size(), false,
                                                 false));
    EXPECT_EQ(combined.components(), 4);
    // Giving a three-component colour JPEG as the alpha picture is expected to make the load fail.
    EXPECT_FALSE(combined.loadWithAlphaFromMemory(colour.data(), colour.size(), colour.data(), colour.size(),
                                                  false, false));
    context_->clear(0, 0, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    combined.bind();
    combined.drawAt(0, 0, 0);
    EXPECT_TRUE(near(at(8, 2), {255, 0, 0, 255}, 12));
    // With source-alpha blending, the clear bottom half shows the blue canvas.
    EXPECT_TRUE(near(at(8, 13), kBackground, 12));
}

TEST_F(GlDraw, CompressedDdsIsUploadedCompressedAndUprightWithItsMipLevels)
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // A substring search of the extension string; without S3TC the compressed upload cannot be
    // checked, so the test skips.
    if (!extensions || !std::strstr(extensions, "GL_EXT_texture_compression_s3tc"))
        GTEST_SKIP() << "this OpenGL has no S3TC";
    // A 4 x 8 picture: the top block's first row red, its other rows green, the bottom block blue;
    // then its 2 x 4 and 1 x 2 and 1 x 1 levels.
    const uint8_t topRows[4] = {0x00, 0x55, 0x55, 0x55};
    const uint8_t solid[4] = {0, 0, 0, 0};
    auto data = fixtures::dxt1Block(0xF800, 0x07E0, topRows);
    const auto blue = fixtures::dxt1Block(0x001F, 0x001F, solid);
    data.insert(data.end(), blue.begin(), blue.end());
    // Three more blue blocks serve as levels 1 to 3; under S3TC a level smaller than 4 x 4 still
    // takes one whole block.
    for (int level = 1; level < 4; ++level) data.insert(data.end(), blue.begin(), blue.end());
    const auto file = fixtures::dds(4, 8, 4, fixtures::kDdsFourCc, "DXT1", 0, data);
    Texture texture;
    // The mipmap flag is set, and the test then expects GL_LINEAR_MIPMAP_LINEAR, unlike the
    // GL_LINEAR_MIPMAP_NEAREST used for uncompressed pictures.
    texture.loadFromMemory("pic.dds", file.data(), file.size(), false, true);
    ASSERT_NE(texture.glName(), 0u);
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(texture.height(), 8);
    texture.bind();
    GLint compressed = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    EXPECT_TRUE(compressed);
    GLint levelHeight = 0;
    // A 4 x 8 picture halves to 2 x 4, then 1 x 2, then 1 x 1, so level 3 having height 1 shows
    // that every stored level was uploaded.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_HEIGHT, &levelHeight);
    EXPECT_EQ(levelHeight, 1);
    EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    texture.drawAt(200, 100, 0);
    // Upright means the top block's red first row lands on y 100, its green rows on 101 to 103 and
    // the blue block on 104 to 107.
    EXPECT_TRUE(near(at(201, 100), {255, 0, 0, 255}));
    for (int y = 101; y < 104; ++y) EXPECT_TRUE(near(at(201, y), {0, 255, 0, 255})) << y;
    for (int y = 104; y < 108; ++y) EXPECT_TRUE(near(at(201, y), {0, 0, 255, 255})) << y;
}

namespace {

// A 64 x 32 sheet of 4 x 2 cells of 16 x 16. In memory (rows as uploaded),
// cell (frame, group) has red 40 + 50 * frame and green 40 + 100 * group; its
// first 8 rows are blue 200, its last 8 blue 50. Cell (3, 0) is transparent.
Image cellSheet()
{
    // Built directly as an Image, with no file decoding, so memory row order is exactly the upload
    // order the sprite tests reason about.
    Image sheet;
    sheet.width = 64;
    sheet.height = 32;
    sheet.components = 4;
    for (int row = 0; row < 32; ++row)
        for (int x = 0; x < 64; ++x) {
            const int frame = x / 16;
            const int group = row / 16;
            const bool firstRows = row % 16 < 8;
            // Cell (3, 0) keeps its colour (red 190, green 40) but gets alpha 0, so only blending
            // or alpha testing can hide it.
            const uint8_t a = (frame == 3 && group == 0) ? 0 : 255;
            sheet.pixels.insert(sheet.pixels.end(),
                                {static_cast<uint8_t>(40 + 50 * frame), static_cast<uint8_t>(40 + 100 * group),
                                 static_cast<uint8_t>(firstRows ? 200 : 50), a});
        }
    return sheet;
}

} // namespace

TEST_F(GlDraw, SpriteDrawsItsCellCentredAndFlipsOnRequest)
{
    Texture texture;
    texture.upload(cellSheet(), false, false);
    Sprite sprite;
    // The expected 16 x 16 frame follows only from 64 / 4 across and 32 / 2 down, which ties the 4
    // to columns and the 2 to rows.
    sprite.setSheet(&texture, 2, 4);
    EXPECT_EQ(sprite.frameWidth(), 16.0f);
    EXPECT_EQ(sprite.frameHeight(), 16.0f);
    sprite.setGroup(1);
    // Group 1 and frame 2 give red 40 + 50 * 2 = 140 and green 40 + 100 * 1 = 140, which are the
    // upper and lower pixels below.
    sprite.setFrame(2);
    sprite.setPosition(400, 300, 0);
    const Pixel upper{140, 140, 200, 255};
    const Pixel lower{140, 140, 50, 255};

    // Centred on (400, 300), the 16 x 16 cell spans x 392 to 407 and y 292 to 307. Probes at 391,
    // 408, 291 and 308 lie one pixel outside it.
    sprite.draw();
    EXPECT_TRUE(near(at(392, 292), upper));   // the cell's first rows at the top
    EXPECT_TRUE(near(at(407, 299), upper));
    EXPECT_TRUE(near(at(392, 300), lower));
    EXPECT_TRUE(near(at(407, 307), lower));
    EXPECT_TRUE(near(at(391, 300), kBackground));
    EXPECT_TRUE(near(at(408, 300), kBackground));
    EXPECT_TRUE(near(at(400, 291), kBackground));
    EXPECT_TRUE(near(at(400, 308), kBackground));

    context_->clear(0, 0, 1);
    sprite.setFlip(true);
    sprite.draw();
    // The flip swaps top and bottom, so the top-left corner now shows the cell's last rows.
    EXPECT_TRUE(near(at(392, 292), lower));
    EXPECT_TRUE(near(at(407, 307), upper));

    context_->clear(0, 0, 1);
    sprite.setFlip(false);
    // At 32 x 32, still centred, the cell spans 384 to 415 and 284 to 315, so x 383 is just
    // outside.
    sprite.setSize(32, 32);
    sprite.draw();
    EXPECT_TRUE(near(at(385, 285), upper));
    EXPECT_TRUE(near(at(414, 314), lower));
    EXPECT_TRUE(near(at(383, 300), kBackground));

    context_->clear(0, 0, 1);
    sprite.setVisible(false);
    sprite.draw();
    EXPECT_TRUE(near(at(400, 300), kBackground));
}

TEST_F(GlDraw, BlendedSpriteLetsTheCanvasThroughItsClearTexels)
{
    Texture texture;
    texture.upload(cellSheet(), false, false);
    Sprite sprite;
    sprite.setSheet(&texture, 2, 4);
    sprite.setFrame(3);
    sprite.setPosition(100, 100, 0);
    // Frame 3 of group 0 is the clear cell. Its top-row colour is red 40 + 50 * 3 = 190, green 40
    // and blue 200, and it shows at y 96, above the centre.
    sprite.draw(); // no blending: the colour shows whatever the alpha
    EXPECT_TRUE(near(at(100, 96), {190, 40, 200, 255}));
    sprite.setBlend(true);
    // Alpha test is turned on here so the test can check that a blended draw leaves both blending
    // and alpha test off afterwards.
    glEnable(GL_ALPHA_TEST);
    sprite.setPosition(200, 100, 0);
    sprite.draw();
    EXPECT_TRUE(near(at(200, 96), kBackground));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));

    // Copies share the sheet and draw their own cell.
    Sprite copy(sprite);
    copy.setFrame(0);
    copy.setGroup(0);
    copy.setPosition(300, 100, 0);
    copy.draw();
    EXPECT_TRUE(near(at(300, 96), {40, 40, 200, 255}));
}

namespace {

// Uploads the font picture as a texture first, then builds the Font from the same bytes with that
// texture, so drawText has a texture to bind.
struct FontOnCanvas {
    fixtures::FontPicture picture = fixtures::fontPicture(Font::kGlyphCount);
    Texture texture;
    Font font;
    FontOnCanvas()
    {
        texture.loadFromMemory("mui/font.tga", picture.file.data(), picture.file.size(), false, false);
        font.build(picture.file.data(), picture.file.size(), &texture);
    }
    uint8_t alpha(int col, int row) const
    {
        // Skips the 18-byte TGA header; pixels take 4 bytes with alpha last, and rows are counted
        // in file order, as the letter's bottom and top are.
        return picture.file[18 + (static_cast<size_t>(row) * static_cast<size_t>(picture.width) +
                                   static_cast<size_t>(col)) * 4 + 3];
    }
    // With the letter scaled 3 times, every texel of it has one canvas pixel
    // on its centre; checks each of them for the blend of colour over background.
    ::testing::AssertionResult letterDrawn(GlTestContext& gl, char c, int x, int y, Pixel colour, bool flip) const
    {
        const auto& l = picture.letters[static_cast<size_t>(c - '!')];
        // A text size of three times the letter's texel height draws each texel as a 3 x 3 block
        // of pixels.
        const int size = 3 * (l.top - l.bottom);
        // Columns start at start - 1 because a glyph's u range runs from one margin column left of
        // the letter to one column past its end.
        for (int col = l.start - 1; col <= l.end; ++col)
            for (int row = l.bottom; row < l.top; ++row) {
                const int px = x + 3 * (col - (l.start - 1)) + 1;
                // Unflipped, texel rows climb from the baseline: row l.bottom fills y - 3 to y -
                // 1, and its centre is y - 2. Flipped, that row sits highest, at y - size, and its
                // centre is y - size + 1.
                const int py = flip ? y - size + 3 * (row - l.bottom) + 1 : y - 3 * (row - l.bottom) - 2;
                const float a = static_cast<float>(alpha(col, row)) / 255.0f;
                auto mix = [a](uint8_t fg, uint8_t bg) {
                    // Expected blend of colour over background, rounded; near allows 3 for the
                    // GL's own rounding.
                    return static_cast<uint8_t>(static_cast<float>(fg) * a + static_cast<float>(bg) * (1 - a) + 0.5f);
                };
                const Pixel want{mix(colour.r, kBackground.r), mix(colour.g, kBackground.g),
                                 mix(colour.b, kBackground.b), 255};
                auto result = near(gl.pixel(px, py), want, 3);
                if (!result) return result << " at texel " << col << "," << row << " pixel " << px << "," << py;
            }
        return ::testing::AssertionSuccess();
    }
};

} // namespace

// Same canvas as GlDraw, under a separate suite name for the text tests.
class GlText : public GlCanvas {};

TEST_F(GlText, LettersStandOnTheLineAndFlipOnRequest)
{
    FontOnCanvas f;
    // Index 2 is '#', since letters are indexed from '!'.
    const auto& l = f.picture.letters[2];
    const float size = static_cast<float>(3 * (l.top - l.bottom));
    const Pixel red{255, 0, 0, 255};
    for (const bool flip : {false, true}) {
        context_->clear(0, 0, 1);
        f.font.drawText("#", size, 100, 200, 0, 1, 0, 0, 1, flip);
        EXPECT_TRUE(f.letterDrawn(*context_, '#', 100, 200, red, flip)) << "flip " << flip;
        // The pixel just past '#''s advance (its width plus the two margin columns, times 3) must
        // stay background.
        EXPECT_TRUE(near(at(100 + 3 * (l.end - l.start + 2), 190), kBackground));
    }
    // State afterwards: colour white, blending and texturing off.
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // The four components add up to 4 only when all are 1, that is, white.
    EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(GlText, BytesWithoutLettersDrawNothingAndTakeNoRoom)
{
    FontOnCanvas f;
    const auto& l = f.picture.letters[2];
    const float size = static_cast<float>(3 * (l.top - l.bottom));
    f.font.drawText("#", size, 100, 200, 0, 1, 1, 0, 1);
    const auto plain = context_->readPixels();
    context_->clear(0, 0, 1);
    // Control and high bytes around '#' must neither draw nor shift anything, so the readback must
    // equal the lone '#' exactly.
    f.font.drawText("\x01\x7F\x80\xFF#\x1B", size, 100, 200, 0, 1, 1, 0, 1);
    EXPECT_TRUE(context_->readPixels() == plain);
    EXPECT_TRUE(f.letterDrawn(*context_, '#', 100, 200, {255, 255, 0, 255}, false));
}

TEST_F(GlText, CentredTextAndLinesStartFromTheSameLeftEdge)
{
    FontOnCanvas f;
    const char* text = "Tintra 42\nA B";
    const float size = 24.0f;
    const float width = f.font.textWidth(text, size);
    f.font.drawText(text, size, 300 - width / 2, 200, 0, 1, 1, 1, 1);
    const auto left = context_->readPixels();
    context_->clear(0, 0, 1);
    // The final true is expected to give the same pixels as centring the measured width on x 300
    // by hand, so both lines begin at one left edge.
    f.font.drawText(text, size, 300, 200, 0, 1, 1, 1, 1, false, true);
    EXPECT_TRUE(context_->readPixels() == left);

    // The second line starts one spacing right of the first and one size lower.
    context_->clear(0, 0, 1);
    f.font.drawText("\n#", size, 100, 200, 0, 1, 1, 1, 1);
    const auto twoLines = context_->readPixels();
    context_->clear(0, 0, 1);
    // textWidth of "A" is its advance plus a spacing of a tenth of that advance, which is 11/10 of
    // the advance. Taking 10/11 of it away leaves the spacing. Example: width 22 gives 22 - 20 =
    // 2.
    const float spacing = f.font.textWidth("A", size) - f.font.textWidth("A", size) * 10 / 11;
    f.font.drawText("#", size, 100 + spacing, 200 + size, 0, 1, 1, 1, 1);
    // Tolerance 2 lets fractional positions round slightly differently.
    EXPECT_TRUE(sameImage(context_->readPixels(), twoLines, 2));
}

TEST_F(GlText, OutlinedTextAndNumbersLeaveTheStateLikePlainText)
{
    FontOnCanvas f;
    f.font.drawTextOutlined("AB", 30, 100, 200, 0, 1, 1, 0, 1);
    f.font.drawNumber(-1234, 30, 100, 300, 0, 0, 1, 0, 1);
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The outline darkens the canvas just outside the letters.
    const auto number = context_->readPixels();
    int darkened = 0;
    for (int x = 95; x < 160; ++x)
        for (int y = 160; y < 205; ++y) {
            // Blue channel of the 800-wide RGBA readback. The background has blue 255 and the
            // yellow letters blue 0, so a value strictly between 0 and 250 marks an outline pixel
            // around "AB".
            const uint8_t blue = number[(static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 4 + 2];
            darkened += blue > 0 && blue < 250;
        }
    EXPECT_GT(darkened, 10);
    // The number is drawn as the text "-1234" would be.
    context_->clear(0, 0, 1);
    f.font.drawTextOutlined("AB", 30, 100, 200, 0, 1, 1, 0, 1);
    f.font.drawTextOutlined("-1234", 30, 100, 300, 0, 0, 1, 0, 1);
    // An exact match shows that drawNumber(-1234) draws outlined text exactly as
    // drawTextOutlined("-1234") does.
    EXPECT_TRUE(context_->readPixels() == number);
}

// A mipmapped picture of any size keeps its own pixels: level 0 is the
// picture as it is (not stretched to a power of two, which softened the
// sprite sheets drawn at twice the pixels), and each level below halves the
// one before down to 1 x 1.
TEST_F(GlDraw, AMipmappedPictureOfAnySizeKeepsItsOwnPixels)
{
    // Six columns, one pixel each: white, black, white ...; four rows.
    std::vector<Rgba> stripes;
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 6; ++x)
            stripes.push_back(x % 2 == 0 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255});
    // A 6 x 4 picture, not a power of two in either side.
    const auto file = fixtures::tga(6, 4, 32, stripes);
    Texture texture;
    texture.loadFromMemory("stripes.tga", file.data(), file.size(), false, true);
    ASSERT_NE(texture.glName(), 0u);
    texture.bind();
    auto levelSize = [](int level) {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
        return std::pair<int, int>{w, h};
    };
    EXPECT_EQ(levelSize(0), (std::pair<int, int>{6, 4}));
    EXPECT_EQ(levelSize(1), (std::pair<int, int>{3, 2}));
    // Halving rounds down and stops at 1, so 3 x 2 goes straight to 1 x 1.
    EXPECT_EQ(levelSize(2), (std::pair<int, int>{1, 1}));
    std::vector<uint8_t> half(3 * 2 * 4);
    glGetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, half.data());
    // Each level-1 texel averages one white and one black column, so red comes out near 128.
    for (size_t i = 0; i < half.size(); i += 4) EXPECT_NEAR(half[i], 128, 1) << "a white and a black column mixed";

    // Drawn at its own size, every column stays a clean stripe.
    texture.drawAt(100, 100, 0);
    for (int x = 0; x < 6; ++x)
        EXPECT_TRUE(near(at(100 + x, 102), x % 2 == 0 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255}, 8)) << x;
}
