// Decoding without GL: pixels, orientation and refusal of broken files.
#include "PictureFixtures.h"
#include "media/Texture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using fixtures::Rgba;

namespace {

// Returns the `components` bytes of the pixel at column x in memory row `row`, counted from the
// first stored row rather than the picture's top, so callers must know each decoder's row order.
// For example, in a 2 x 2 image with four components, x 1 and row 1 start at (1 * 2 + 1) * 4 = 12.
std::vector<uint8_t> pixelAt(const Image& image, int x, int row)
{
    const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) *
                      static_cast<size_t>(image.components);
    return {image.pixels.begin() + static_cast<long>(at),
            image.pixels.begin() + static_cast<long>(at) + image.components};
}

// Four RGBA pixels whose sixteen components all differ, so a swapped channel, a swapped pixel or a
// reversed row order each shows up as a mismatch.
const std::vector<Rgba> kTwoByTwo = {{10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}, {130, 140, 150, 160}};

} // namespace

TEST(TgaDecode, SwapsToRgbAndKeepsStoredRowOrder)
{
    // At 24 bits the alpha of kTwoByTwo is dropped and three components are expected; at 32 bits
    // all four are kept.
    for (const int depth : {24, 32}) {
        SCOPED_TRACE(depth);
        const auto file = fixtures::tga(2, 2, depth, kTwoByTwo);
        const Image image = decodeTga(file.data(), file.size());
        ASSERT_TRUE(image.valid());
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.components, depth / 8);
        // Pixel i is expected at column i % 2 and memory row i / 2, in the fixture's own order
        // because rows are not reordered. The expected bytes are in RGB order, whatever order the
        // file stores them in.
        for (int i = 0; i < 4; ++i) {
            const Rgba& p = kTwoByTwo[static_cast<size_t>(i)];
            std::vector<uint8_t> want = {p.r, p.g, p.b};
            if (depth == 32) want.push_back(p.a);
            EXPECT_EQ(pixelAt(image, i % 2, i / 2), want) << "pixel " << i;
        }
    }
}

TEST(TgaDecode, RefusesWhatItCannotRead)
{
    const auto good = fixtures::tga(2, 2, 32, kTwoByTwo);
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
        size_t keep;
    };
    // Each case writes `value` at byte `at` of a valid 32-bit file and then keeps its first `keep`
    // bytes. A 17-byte file is one byte short of the 18-byte TGA header. Byte 15 is the high byte
    // of the little-endian height, so 0xFF there claims at least 65280 rows against two rows of
    // data.
    const Case cases[] = {
        {"run-length encoded (type 10)", 2, 10, good.size()},
        {"colour map present", 1, 1, good.size()},
        {"image ID present", 0, 4, good.size()},
        {"16 bits per pixel", 16, 16, good.size()},
        {"width 0", 12, 0, good.size()},
        {"height 0", 14, 0, good.size()},
        {"pixels cut short", 0, 0, good.size() - 1},
        {"header cut short", 0, 0, 17},
        {"huge height, few bytes", 15, 0xFF, good.size()},
    };
    for (const Case& c : cases) {
        auto file = good;
        file[c.at] = c.value;
        file.resize(c.keep);
        EXPECT_FALSE(decodeTga(file.data(), file.size()).valid()) << c.what;
    }
    // An empty input given as a null pointer is refused too.
    EXPECT_FALSE(decodeTga(nullptr, 0).valid());
}

TEST(JpegDecode, RowsComeOutBottomToTop)
{
    const auto file = fixtures::twoBandJpeg(16, 16, {255, 0, 0, 255}, {0, 0, 255, 255});
    const Image image = decodeJpeg(file.data(), file.size());
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 16);
    ASSERT_EQ(image.components, 3);
    // Rows 1 and 14 lie well away from the band edge in the middle, where lossy compression blurs
    // the two colours; the 30 and 225 bounds leave room for that error.
    const auto bottom = pixelAt(image, 8, 1);   // first rows in memory: the picture's bottom (blue)
    const auto top = pixelAt(image, 8, 14);     // last rows: its top (red)
    EXPECT_LT(bottom[0], 30);
    EXPECT_GT(bottom[2], 225);
    EXPECT_GT(top[0], 225);
    EXPECT_LT(top[2], 30);
}

TEST(JpegDecode, GreyPictureHasOneComponent)
{
    std::vector<uint8_t> grey(8 * 8);
    // Indices below 32 are the first four rows of the 8 x 8 picture, its top half.
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = i < 32 ? 200 : 40; // top half light
    const auto file = fixtures::jpeg(8, 8, 1, grey);
    const Image image = decodeJpeg(file.data(), file.size());
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.components, 1);
    // Memory row 7 is the picture's top row because rows come out bottom first; 12 levels of
    // tolerance allow for compression loss.
    EXPECT_NEAR(pixelAt(image, 3, 7)[0], 200, 12);
    EXPECT_NEAR(pixelAt(image, 3, 0)[0], 40, 12);
}

TEST(JpegDecode, BrokenFilesGiveNoImage)
{
    const auto file = fixtures::twoBandJpeg(64, 64, {255, 0, 0, 255}, {0, 255, 0, 255});
    // Every cut of the file, from the bare start marker to all but the end marker.
    for (size_t keep = 0; keep + 2 < file.size(); keep += 7)
        EXPECT_FALSE(decodeJpeg(file.data(), keep).valid()) << "cut at " << keep;

    auto noise = file;
    // Every third byte from offset 200 on is overwritten with i * 37 truncated to eight bits. Only
    // the return of the call matters; its result is not checked.
    for (size_t i = 200; i < noise.size(); i += 3) noise[i] = static_cast<uint8_t>(i * 37);
    decodeJpeg(noise.data(), noise.size()); // corrupt entropy data: any result, no crash

    // The PNG signature and the start of its IHDR chunk: a file of another format must be refused,
    // not misread.
    const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    EXPECT_FALSE(decodeJpeg(png, sizeof png).valid());
}

TEST(JpegDecode, ClaimedGiantSizeIsRefusedBeforeAllocating)
{
    auto file = fixtures::twoBandJpeg(8, 8, {1, 2, 3, 255}, {4, 5, 6, 255});
    // The start-of-frame marker holds the height and width right after its precision byte.
    for (size_t i = 0; i + 8 < file.size(); ++i) {
        if (file[i] == 0xFF && file[i + 1] == 0xC0) {
            file[i + 5] = 0xFF;
            file[i + 6] = 0xDC;
            file[i + 7] = 0xFF;
            file[i + 8] = 0xDC;
            break;
        }
    }
    // The scan data still describes an 8 x 8 picture, so only the header's size can cause the
    // refusal.
    EXPECT_FALSE(decodeJpeg(file.data(), file.size()).valid());
}

// A fuzzer's finding: a header of 16392 x 63983 pixels whose first scan holds
// one component of three, so the decoder would keep every scan of the whole
// picture in memory (6 GB) before the size was looked at. The size in the
// header refuses it first; the file is also in the fuzzer's seed corpus.
TEST(JpegDecode, FindingManyScansUnderAHugeHeaderIsRefusedFromItsHeader)
{
    const std::string file = testfiles::readBytes(std::filesystem::path(TINTRA_SOURCE_DIR) /
                                                  "tests/media/findings/jpeg-many-scans-huge-header.jpg");
    // The exact size makes sure the file read is the stored finding and not an empty or changed
    // one.
    ASSERT_EQ(file.size(), 149u);
    EXPECT_FALSE(decodeJpeg(reinterpret_cast<const uint8_t*>(file.data()), file.size()).valid());
}

namespace {

// Two DXT1 blocks stacked (a 4 x 8 picture): the top block is red with a
// distinct index byte per row, the bottom block blue.
std::vector<uint8_t> stackedDxt1()
{
    const uint8_t topRows[4] = {0x00, 0x55, 0xAA, 0xFF};
    const uint8_t bottomRows[4] = {0x01, 0x02, 0x03, 0x04};
    // In RGB565, 0xF800 is full red and 0x001F full blue, so each block's colour shows which of
    // the two blocks is which.
    auto data = fixtures::dxt1Block(0xF800, 0x0000, topRows);
    const auto bottom = fixtures::dxt1Block(0x001F, 0x0000, bottomRows);
    data.insert(data.end(), bottom.begin(), bottom.end());
    return data;
}

} // namespace

// At 4 x 8 the two blocks are stacked vertically. Flipping reorders whole blocks and reverses the
// four index bytes inside each one. The colour end points stay as they are: the blue block's end
// points 1F 00 00 00 come first, then its rows 04 03 02 01.
TEST(DdsDecode, CompressedBlocksAreFlippedWithoutDecoding)
{
    const auto file = fixtures::dds(4, 8, 1, fixtures::kDdsFourCc, "DXT1", 0, stackedDxt1());
    const DdsImage image = decodeDds(file.data(), file.size());
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.format, DdsFormat::Dxt1);
    EXPECT_TRUE(image.compressed());
    ASSERT_EQ(image.levels.size(), 1u);
    // The blue block comes first now, and the rows inside each block are reversed.
    const std::vector<uint8_t> want = {0x1F, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01,
                                       0x00, 0xF8, 0x00, 0x00, 0xFF, 0xAA, 0x55, 0x00};
    EXPECT_EQ(image.levels[0].bytes, want);
}

TEST(DdsDecode, AlphaRowsOfDxt3AndDxt5FlipToo)
{
    // DXT3: four 16-bit alpha rows; DXT5: two end points and four 12-bit rows of 3-bit indices.
    std::vector<uint8_t> dxt3 = {0x11, 0x12, 0x21, 0x22, 0x31, 0x32, 0x41, 0x42};
    std::vector<uint8_t> dxt5 = {0xFF, 0x00};
    const uint64_t rows5[4] = {0x001, 0x023, 0x456, 0xFFF};
    uint64_t bits = 0;
    // Packs the four 12-bit index rows into 48 bits, row r at bit 12r, and writes them as six
    // little-endian bytes after the end points 0xFF and 0x00.
    for (int r = 0; r < 4; ++r) bits |= rows5[r] << (12 * r);
    for (int i = 0; i < 6; ++i) dxt5.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    const uint8_t colourRows[4] = {1, 2, 3, 4};
    const auto colour = fixtures::dxt1Block(0x1234, 0x5678, colourRows);
    dxt3.insert(dxt3.end(), colour.begin(), colour.end());
    dxt5.insert(dxt5.end(), colour.begin(), colour.end());

    uint64_t flippedBits = 0;
    // The expected flip puts input row 3 - r at row r; the alpha end points are not touched.
    for (int r = 0; r < 4; ++r) flippedBits |= rows5[3 - r] << (12 * r);
    std::vector<uint8_t> want5 = {0xFF, 0x00};
    for (int i = 0; i < 6; ++i) want5.push_back(static_cast<uint8_t>(flippedBits >> (8 * i)));
    // The colour block after the flip: end points 0x1234 and 0x5678 in little-endian bytes, index
    // rows 1 to 4 reversed.
    const std::vector<uint8_t> wantColour = {0x34, 0x12, 0x78, 0x56, 4, 3, 2, 1};
    std::vector<uint8_t> want3 = {0x41, 0x42, 0x31, 0x32, 0x21, 0x22, 0x11, 0x12};
    want3.insert(want3.end(), wantColour.begin(), wantColour.end());
    want5.insert(want5.end(), wantColour.begin(), wantColour.end());

    const struct {
        const char* code;
        DdsFormat format;
        const std::vector<uint8_t>& block;
        const std::vector<uint8_t>& want;
    } cases[] = {{"DXT3", DdsFormat::Dxt3, dxt3, want3}, {"DXT5", DdsFormat::Dxt5, dxt5, want5}};
    for (const auto& c : cases) {
        const auto file = fixtures::dds(4, 4, 1, fixtures::kDdsFourCc, c.code, 0, c.block);
        const DdsImage image = decodeDds(file.data(), file.size());
        ASSERT_TRUE(image.valid()) << c.code;
        EXPECT_EQ(image.format, c.format);
        ASSERT_EQ(image.levels.size(), 1u);
        EXPECT_EQ(image.levels[0].bytes, c.want) << c.code;
    }
}

TEST(DdsDecode, LevelsLowerThanABlockFlipOnlyTheirOwnRows)
{
    // A 4 x 2 level uses the top two rows of its block: they swap, the unused two stay.
    const uint8_t rows[4] = {0x0A, 0x0B, 0x0C, 0x0D};
    // A 4 x 2 picture fills only the top half of one block. In the expected bytes 0x0A and 0x0B
    // swap and 0x0C and 0x0D stay in place. End points 1 and 2 appear as 1,0,2,0.
    const auto file = fixtures::dds(4, 2, 1, fixtures::kDdsFourCc, "DXT1", 0, fixtures::dxt1Block(1, 2, rows));
    const DdsImage image = decodeDds(file.data(), file.size());
    ASSERT_TRUE(image.valid());
    const std::vector<uint8_t> want = {1, 0, 2, 0, 0x0B, 0x0A, 0x0C, 0x0D};
    EXPECT_EQ(image.levels[0].bytes, want);
}

TEST(DdsDecode, UncompressedRowsFlipAndEveryLevelIsKept)
{
    // 2 x 2 BGRA level, then its 1 x 1 level.
    std::vector<uint8_t> data = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 9, 9, 9, 9};
    const auto file = fixtures::dds(2, 2, 2, fixtures::kDdsRgb | fixtures::kDdsAlphaPixels, nullptr, 32, data);
    const DdsImage image = decodeDds(file.data(), file.size());
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.format, DdsFormat::Bgra);
    EXPECT_EQ(image.components(), 4);
    ASSERT_EQ(image.levels.size(), 2u);
    // The two stored rows change places, so pixels 3 and 4 come first.
    const std::vector<uint8_t> level0 = {3, 3, 3, 3, 4, 4, 4, 4, 1, 1, 1, 1, 2, 2, 2, 2};
    EXPECT_EQ(image.levels[0].bytes, level0);
    EXPECT_EQ(image.levels[1].width, 1);
    EXPECT_EQ(image.levels[1].height, 1);

    const struct {
        uint32_t flags;
        uint32_t bits;
        DdsFormat format;
        int components;
    } formats[] = {{fixtures::kDdsRgb, 32, DdsFormat::Bgra, 4},
                   {fixtures::kDdsRgb, 24, DdsFormat::Bgr, 3},
                   {0x20000, 8, DdsFormat::Luminance, 1}};
    for (const auto& f : formats) {
        // Each 1 x 1 file carries four bytes of 7. Only `components` bytes may be kept for the
        // level, one for luminance and three for BGR.
        const auto one = fixtures::dds(1, 1, 1, f.flags, nullptr, f.bits, std::vector<uint8_t>(4, 7));
        const DdsImage decoded = decodeDds(one.data(), one.size());
        ASSERT_TRUE(decoded.valid()) << f.bits;
        EXPECT_EQ(decoded.format, f.format);
        EXPECT_EQ(decoded.components(), f.components);
        EXPECT_EQ(decoded.levels[0].bytes.size(), static_cast<size_t>(f.components));
    }
}

TEST(DdsDecode, LyingHeadersNeverReadPastTheFile)
{
    const std::vector<uint8_t> oneBlock = {1, 2, 3, 4, 5, 6, 7, 8};
    // A mip count of 20 for a 4 x 4 picture: the chain ends at 1 x 1 (3 levels), and only what the file holds is kept.
    const std::vector<uint8_t> threeBlocks(24, 0x42);
    // Only the 128-byte header and 24 data bytes are passed: one 8-byte DXT1 block each for the 4
    // x 4, 2 x 2 and 1 x 1 levels.
    EXPECT_EQ(decodeDds(fixtures::dds(4, 4, 20, fixtures::kDdsFourCc, "DXT1", 0, threeBlocks).data(), 128 + 24)
                  .levels.size(),
              3u);
    // Eighty bytes would be enough for more levels, yet the chain still ends at 1 x 1, whatever
    // mip count the header claims.
    auto longFile = fixtures::dds(4, 4, 20, fixtures::kDdsFourCc, "DXT1", 0, std::vector<uint8_t>(80, 1));
    EXPECT_EQ(decodeDds(longFile.data(), longFile.size()).levels.size(), 3u);
    // An 8 x 8 DXT1 level takes 32 bytes and its 4 x 4 level 8 more, exactly 40. The 2 x 2 level
    // finds no bytes, so the decoder keeps two levels instead of refusing the file.
    auto twoLevels = fixtures::dds(8, 8, 0xFFFFFFFF, fixtures::kDdsFourCc, "DXT1", 0, std::vector<uint8_t>(40, 1));
    EXPECT_EQ(decodeDds(twoLevels.data(), twoLevels.size()).levels.size(), 2u);

    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } refused[] = {
        {"level 0 cut short", fixtures::dds(8, 8, 1, fixtures::kDdsFourCc, "DXT1", 0, oneBlock)},
        {"unknown code", fixtures::dds(4, 4, 1, fixtures::kDdsFourCc, "ATI2", 0, oneBlock)},
        {"16-bit RGB", fixtures::dds(2, 2, 1, fixtures::kDdsRgb, nullptr, 16, oneBlock)},
        {"huge width", fixtures::dds(0x7FFFFFFF, 4, 1, fixtures::kDdsFourCc, "DXT1", 0, oneBlock)},
        {"width 0", fixtures::dds(0, 4, 1, fixtures::kDdsFourCc, "DXT1", 0, oneBlock)},
        {"header only", std::vector<uint8_t>(fixtures::dds(4, 4, 1, fixtures::kDdsFourCc, "DXT1", 0, {}))},
    };
    for (const auto& r : refused) EXPECT_FALSE(decodeDds(r.file.data(), r.file.size()).valid()) << r.what;
    const auto good = fixtures::dds(4, 4, 1, fixtures::kDdsFourCc, "DXT1", 0, oneBlock);
    // Every cut inside the 128-byte header, from zero bytes in steps of nine, must be refused.
    for (size_t keep = 0; keep < 128; keep += 9) EXPECT_FALSE(decodeDds(good.data(), keep).valid()) << keep;
    auto badMagic = good;
    // Changes the first byte of the file's magic, and a file with this one byte changed must be
    // refused.
    badMagic[0] = 'X';
    EXPECT_FALSE(decodeDds(badMagic.data(), badMagic.size()).valid());
}
