// Finding letters in the font picture and measuring text, without GL.
#include "PictureFixtures.h"
#include "media/Font.h"

#include <gtest/gtest.h>

namespace {

void expectGlyphAt(const Font& font, int index, const fixtures::FontPicture& pic, const fixtures::FontPicture::Letter& l)
{
    const float w = static_cast<float>(pic.width);
    const float h = static_cast<float>(pic.height);
    const Font::Glyph& g = font.glyph(index);
    EXPECT_FLOAT_EQ(g.vTop, static_cast<float>(l.top) / h) << "glyph " << index;
    EXPECT_FLOAT_EQ(g.vBottom, static_cast<float>(l.bottom) / h) << "glyph " << index;
    EXPECT_FLOAT_EQ(g.uLeft, static_cast<float>(l.start - 1) / w) << "glyph " << index;
    EXPECT_FLOAT_EQ(g.uRight, static_cast<float>(l.end + 1) / w) << "glyph " << index;
}

} // namespace

TEST(FontBuild, FindsEveryLetterRowAfterRowSkippingTheMarks)
{
    const auto pic = fixtures::fontPicture(Font::kGlyphCount);
    Font font;
    ASSERT_TRUE(font.build(pic.file.data(), pic.file.size(), nullptr));
    EXPECT_EQ(font.glyphsFound(), Font::kGlyphCount);
    EXPECT_EQ(font.pictureWidth(), pic.width);
    EXPECT_EQ(font.pictureHeight(), pic.height);
    // A letter row spans its rows from bottom to top: lineHeight - 1 row steps.
    EXPECT_FLOAT_EQ(font.lineRatio(), static_cast<float>(pic.lineHeight - 1) / static_cast<float>(pic.height));
    for (int i = 0; i < Font::kGlyphCount; ++i) expectGlyphAt(font, i, pic, pic.letters[static_cast<size_t>(i)]);
}

TEST(FontBuild, KeepsOnlyTheFirst94Letters)
{
    const auto pic = fixtures::fontPicture(100, 30);
    Font font;
    ASSERT_TRUE(font.build(pic.file.data(), pic.file.size(), nullptr));
    EXPECT_EQ(font.glyphsFound(), Font::kGlyphCount);
    expectGlyphAt(font, Font::kGlyphCount - 1, pic, pic.letters[Font::kGlyphCount - 1]);
}

TEST(FontBuild, PicturesWithoutLettersBuildNothing)
{
    const auto rgb = fixtures::fontPicture(10, 24, 6, 24);
    const std::vector<uint8_t> blank = fixtures::tga(8, 8, 32, std::vector<fixtures::Rgba>(64, {9, 9, 9, 0}));
    auto cut = fixtures::fontPicture(10).file;
    cut.resize(cut.size() / 2);
    const struct {
        const char* what;
        const std::vector<uint8_t>& file;
    } cases[] = {{"24 bits", rgb.file}, {"no marks", blank}, {"cut short", cut}};
    for (const auto& c : cases) {
        Font font;
        EXPECT_FALSE(font.build(c.file.data(), c.file.size(), nullptr)) << c.what;
        EXPECT_EQ(font.glyphsFound(), 0) << c.what;
        EXPECT_EQ(font.textWidth("ABC", 20.0f), 0.0f) << c.what;
        font.drawText("ABC", 20.0f, 0, 0, 0, 1, 1, 1, 1); // draws nothing, touches no GL state
    }
}

// A box after the 94 letters designs the blank: it is as wide as that box
// (measured as a letter is), letters keep a tenth of an 'A' after them, and
// the box is no letter. Without such a box the blank is as wide as 'A'.
TEST(FontMeasure, ABoxAfterTheLettersGivesTheBlankItsWidth)
{
    const auto pic = fixtures::fontPicture(Font::kGlyphCount + 1);
    Font font;
    ASSERT_TRUE(font.build(pic.file.data(), pic.file.size(), nullptr));
    EXPECT_EQ(font.glyphsFound(), Font::kGlyphCount);
    EXPECT_TRUE(font.hasDesignedBlank());
    const float size = 30.0f;
    const float scale = size / static_cast<float>(pic.lineHeight - 1);
    auto advance = [&](size_t box) {
        const auto& l = pic.letters[box];
        return static_cast<float>(l.end - l.start + 2) * scale;
    };
    const float a = advance('A' - '!');
    const float blank = advance(Font::kGlyphCount);
    ASSERT_NE(blank, a);
    EXPECT_NEAR(font.textWidth("A A", size), 2 * a + 2 * a / 10.0f + blank, 1e-3);
    EXPECT_NEAR(font.textWidth("  ", size), 2 * blank, 1e-3);

    const auto plain = fixtures::fontPicture(Font::kGlyphCount);
    Font without;
    ASSERT_TRUE(without.build(plain.file.data(), plain.file.size(), nullptr));
    EXPECT_FALSE(without.hasDesignedBlank());
}

TEST(FontMeasure, WidthFollowsLettersBlanksAndSpacing)
{
    const auto pic = fixtures::fontPicture(Font::kGlyphCount);
    Font font;
    ASSERT_TRUE(font.build(pic.file.data(), pic.file.size(), nullptr));
    const float size = 30.0f;
    const float scale = size / static_cast<float>(pic.lineHeight - 1);
    auto advance = [&](char c) {
        const auto& l = pic.letters[static_cast<size_t>(c - '!')];
        return static_cast<float>(l.end - l.start + 2) * scale; // one margin column each side
    };
    const float blank = advance('A');
    const float spacing = blank / 10.0f;

    EXPECT_NEAR(font.textWidth("A A", size), 2 * blank + 2 * spacing + blank, 1e-3);
    EXPECT_NEAR(font.textWidth("", size), 0.0f, 1e-6);
    EXPECT_NEAR(font.textWidth("!B~", size), advance('!') + advance('B') + advance('~') + 3 * spacing, 1e-3);
    // Bytes without a letter take no room; only what comes before a zero byte counts.
    EXPECT_NEAR(font.textWidth("A\x01\x7F\xC8\xFF" "A", size), font.textWidth("AA", size), 1e-4);
    EXPECT_NEAR(font.textWidth(std::string_view("AB\0CD", 5), size), font.textWidth("AB", size), 1e-4);
    // Several lines: the widest one.
    EXPECT_NEAR(font.textWidth("A\nBBB\nCC", size), font.textWidth("BBB", size), 1e-4);
    // The width scales with the size.
    EXPECT_NEAR(font.textWidth("Tintra", 2 * size), 2 * font.textWidth("Tintra", size), 1e-3);
}

// The same letters at twice the pixels, built with two pixels per canvas
// unit, take the same texture rectangles and measure the same in canvas units.
TEST(FontMeasure, APictureAtTwiceThePixelsMeasuresTheSame)
{
    const auto single = fixtures::fontPicture(Font::kGlyphCount);
    const auto twice = fixtures::fontPicture(Font::kGlyphCount, 24, 6, 32, 2);
    Font one, two;
    ASSERT_TRUE(one.build(single.file.data(), single.file.size(), nullptr));
    ASSERT_TRUE(two.build(twice.file.data(), twice.file.size(), nullptr, 2));
    EXPECT_EQ(two.pictureWidth(), 2 * one.pictureWidth());
    for (int i = 0; i < Font::kGlyphCount; ++i) {
        EXPECT_FLOAT_EQ(two.glyph(i).uLeft, one.glyph(i).uLeft) << "glyph " << i;
        EXPECT_FLOAT_EQ(two.glyph(i).uRight, one.glyph(i).uRight) << "glyph " << i;
    }
    for (const char* text : {"A", "A A", "!B~", "Tintra 1234", "W\nii"})
        for (float size : {10.0f, 24.0f, 30.0f})
            EXPECT_NEAR(two.textWidth(text, size), one.textWidth(text, size), 1e-3) << text << " at " << size;
}
