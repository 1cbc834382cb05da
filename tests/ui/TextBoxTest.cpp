// Word wrap and paragraphs of the text box, measured with a font built from a
// picture made in memory.
#include "media/Font.h"
#include "media/PictureFixtures.h"
#include "widgets/UiTextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

class TextBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fixtures::FontPicture picture = fixtures::fontPicture(Font::kGlyphCount);
        ASSERT_TRUE(font.build(picture.file.data(), picture.file.size(), nullptr));
    }
    float width(const std::string& s) const { return font.textWidth(s, kSize); }

    static constexpr float kSize = 12.0f;
    Font font;
};

TEST_F(TextBoxTest, WrapsBeforeTheWordThatWouldReachTheWidth)
{
    // Room for "aaa bbb " and the next word only if strictly narrower.
    const float fits = width("aaa bbb ") + width("cc");
    struct Case { float wrap; Lines lines; };
    const Case cases[] = {
        {fits + 0.01f, {"aaa bbb cc ", "dd "}},
        {fits, {"aaa bbb ", "cc dd "}},
    };
    for (const Case& c : cases) {
        UiTextBox box(&font, c.wrap, kSize, 10);
        box.setText("aaa bbb cc dd");
        EXPECT_EQ(box.lines(), c.lines) << c.wrap;
    }
}

TEST_F(TextBoxTest, CarriageReturnsMakeParagraphsAndLineFeedsVanish)
{
    UiTextBox box(&font, 1000.0f, kSize, 10);
    box.setText("one\r\ntwo\r\rthree");
    EXPECT_EQ(box.lines(), (Lines{"one ", "two ", " ", "three "}));
}

TEST_F(TextBoxTest, TooWideWordStandsAlone)
{
    UiTextBox box(&font, width("abcd"), kSize, 10);
    box.setText("abcdefghij xy\rabcdefghij");
    // At a paragraph's start the empty line before the wide word is kept.
    EXPECT_EQ(box.lines(), (Lines{"", "abcdefghij ", "xy ", "", "abcdefghij "}));
}
