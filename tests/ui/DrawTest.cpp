// What the controls, dialogs and menu resources put on the canvas.
#include "UiFixtures.h"

#include "core/FileSystem.h"
#include "media/PictureFixtures.h"
#include "media/Sprite.h"
#include "media/PictureSet.h"
#include "media/TextureManager.h"
#include "widgets/UiButton.h"
#include "widgets/UiCheckBox.h"
#include "widgets/UiEditBox.h"
#include "widgets/UiResources.h"
#include "widgets/UiTrackBar.h"

#include <string>

using namespace uitest;

// Shares the WindowCanvas fixture under its own name so the drawing tests read back pixels with
// at().
class DrawTest : public WindowCanvas {};

// States 1 to 4 pick bands 0 to 3 of the four-band picture; each step samples the middle and two
// inner corners, plus points just past the right and bottom edges that must stay background.
TEST_F(DrawTest, ButtonDrawsTheBandOfItsStateOverItsRectangle)
{
    UiButton& button = addButton(100, 50);
    struct Step { const char* what; std::function<void()> act; int state; };
    const Step steps[] = {
        {"normal", [] {}, 1},
        {"hover", [&] { player.move(120, 58); }, 2},
        {"pressed", [&] { player.press(120, 58); }, 3},
        {"disabled", [&] { button.setDisabled(true); }, 4},
    };
    for (const Step& s : steps) {
        s.act();
        // Clearing before each render keeps the previous state's drawing from passing the check.
        context_->clear(0, 0, 1);
        window.render();
        EXPECT_TRUE(near(at(130, 58), kBandColours[s.state - 1])) << s.what;
        EXPECT_TRUE(near(at(101, 51), kBandColours[s.state - 1])) << s.what;
        EXPECT_TRUE(near(at(162, 64), kBandColours[s.state - 1])) << s.what;
        EXPECT_TRUE(near(at(165, 58), kBackground)) << s.what;
        EXPECT_TRUE(near(at(130, 67), kBackground)) << s.what;
    }
    button.setVisible(false);
    context_->clear(0, 0, 1);
    window.render();
    EXPECT_TRUE(near(at(130, 58), kBackground)) << "hidden";
}

TEST_F(DrawTest, TrackBarThumbFollowsTheValueAndShowsTheDrag)
{
    auto thumb = bandTexture(10, 20, 2);
    UiTrackBar bar(&window, thumb.get());
    bar.setPosition(100, 300);
    window.addControl(&bar);
    // With 10 units per level, the 10-wide thumb covers 150 to 159, so 148 must stay background.
    window.render();
    EXPECT_TRUE(near(at(155, 310), kBandColours[0])) << "value 5 of 0..10 over 100 units: thumb at 150";
    EXPECT_TRUE(near(at(148, 310), kBackground));
    player.press(155, 310);
    player.move(105, 310);
    context_->clear(0, 0, 1);
    window.render();
    EXPECT_TRUE(near(at(105, 310), kBandColours[1])) << "dragged to the start, second band";
    // setValue is not clamped to the range: 12 places the thumb at 100 + 12 x 10 = 220, and the
    // release at 105 does not move it back.
    bar.setValue(12);
    player.release(105, 310);
    context_->clear(0, 0, 1);
    window.render();
    EXPECT_TRUE(near(at(225, 310), kBandColours[0])) << "a value past the range draws past the track";
}

TEST_F(DrawTest, EditBoxDrawsItsCaretAfterTheTextBeforeIt)
{
    // Builds the font from a fixture picture that has every glyph; the caret column below is
    // derived from its textWidth for abc.
    const fixtures::FontPicture letters = fixtures::fontPicture(Font::kGlyphCount);
    Font font;
    ASSERT_TRUE(font.build(letters.file.data(), letters.file.size(), nullptr));
    auto picture = bandTexture(200, 30, 2);
    UiEditBox box(&window, &font, 20, picture.get());
    box.setPosition(36, 122);
    window.addControl(&box);
    window.render();
    EXPECT_TRUE(near(at(200, 124), kBandColours[0])) << "unfocused band";

    player.click(40, 130);
    player.type("abc");
    player.key(36);   // Home, then End: shows the caret at once, after the text
    player.key(35);
    ASSERT_TRUE(box.caretShown());
    context_->clear(0, 0, 1);
    window.render();
    EXPECT_TRUE(near(at(200, 124), kBandColours[1])) << "focused band";
    const int caretX = 36 + 7 + static_cast<int>(font.textWidth("abc", 20)) + 2;
    EXPECT_TRUE(near(at(caretX, 137), Pixel{255, 255, 0, 255})) << "yellow caret at x " << caretX;
}

TEST_F(DrawTest, DialogDrawsRelativeToItsCornerAndDimsTheDesignArea)
{
    auto picture = bandTexture(64, 16, 4);
    RecordingDialog dialog(bare.context);
    dialog.setPosition(144, 44);
    UiButton button(&dialog, picture.get());
    button.setPosition(10, 10);
    dialog.addControl(&button);

    // Dimming is drawn only once setDimBackground is on; black at half alpha over the blue
    // background leaves 128 in blue, even at the far corner 799,599.
    dialog.drawDim(0, 0, 0, 0.5f);
    EXPECT_TRUE(near(at(5, 5), kBackground)) << "no dimming unless asked";
    dialog.setDimBackground(true);
    dialog.drawDim(0, 0, 0, 0.5f);
    EXPECT_TRUE(near(at(799, 599), Pixel{0, 0, 128, 255}));

    context_->clear(0, 0, 1);
    dialog.render();
    // The button at 10,10 inside the dialog lands at 154,54 on the canvas, so 160,60 is on it, and
    // 20,20, where the button would sit without the shift, is background.
    EXPECT_TRUE(near(at(160, 60), kBandColours[0]));
    EXPECT_TRUE(near(at(20, 20), kBackground));
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 0.0f) << "the dialog's shift does not outlive its drawing";
    EXPECT_EQ(m[13], 0.0f);

    // Without an Application the client size is the design size: only the corner is subtracted.
    dialog.onLButtonDown(160, 60, 0);
    // 160,60 less the corner is 16,16, which lies on the button at 10,10, hence one report.
    EXPECT_EQ(dialog.reports.size(), 1u);
}

namespace {

// Copies the characters of s as bytes for FileSystem::addData.
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// A 32-bit TGA of the given size filled with one opaque grey, enough to check loaded sizes.
std::vector<uint8_t> plainTga(int width, int height)
{
    return fixtures::tga(width, height, 32,
                         std::vector<fixtures::Rgba>(static_cast<size_t>(width * height), {9, 9, 9, 255}));
}

}  // namespace

// The in-memory file system holds the resource list with two picture keys and a site entry, their
// pictures, the font picture, the locked picture and the cursor sprite file; every key missing
// from the list still gets a picture, with width 0.
TEST_F(DrawTest, ResourcesLoadEveryPictureKeyTheFontAndTheSprites)
{
    FileSystem fs;
    PictureSet pictureSet;
    TextureManager textures(&fs, pictureSet);
    const fixtures::FontPicture letters = fixtures::fontPicture(Font::kGlyphCount);
    fs.addData("mui/font.tga", letters.file, false);
    fs.addData("mui/resourses.txt",
               bytesOf("m_back_btn mui/back.tga\nm_top_window_back mui/top.tga\nm_site_url example.com/x\n"), false);
    fs.addData("mui/back.tga", plainTga(8, 32), false);
    fs.addData("mui/top.tga", plainTga(16, 16), false);
    fs.addData("mui/locked.tga", plainTga(4, 4), false);
    fs.addData("mui/cursor.spr", bytesOf("file_name mui/top.tga\ngroups 1\nframes 2\n"), false);

    {
        UiResources resources;
        resources.load(textures);
        EXPECT_EQ(resources.textures(), &textures);
        EXPECT_EQ(resources.picture(UiResources::kBackBtn)->width(), 8);
        EXPECT_EQ(resources.picture(UiResources::kBackBtn)->height(), 32);
        EXPECT_EQ(resources.picture(UiResources::kOkBtn)->width(), 0) << "an absent key loads the path \"0\"";
        EXPECT_EQ(resources.locked()->width(), 4);
        EXPECT_EQ(textures.findTexture("m_locked"), resources.locked());
        EXPECT_EQ(textures.findTexture("m_font_tex"), resources.fontTexture());
        EXPECT_EQ(resources.font().glyphsFound(), Font::kGlyphCount);
        for (int p = 0; p < UiResources::kPictureCount; ++p)
            EXPECT_EQ(textures.findTexture(UiResources::kPictureKeys[static_cast<size_t>(p)]),
                      resources.picture(static_cast<UiResources::Picture>(p)));

        // Controls are mipmapped, backgrounds are not. A full-screen window's
        // background is loaded only while the window holds it.
        resources.picture(UiResources::kBackBtn)->bind();
        EXPECT_NE(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        // Before use the full-screen background has no GL texture name; use() loads it with linear
        // filtering, and it is released again when the TextureUse leaves the block.
        EXPECT_EQ(resources.picture(UiResources::kTopWindowBack)->glName(), 0u);
        {
            const TextureUse top = resources.use(UiResources::kTopWindowBack);
            EXPECT_EQ(top.texture()->width(), 16);
            top.texture()->bind();
            EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        }
        EXPECT_EQ(resources.picture(UiResources::kTopWindowBack)->glName(), 0u);

        ASSERT_NE(resources.cursorSprite(), nullptr);
        EXPECT_EQ(resources.cursorSprite()->frames(), 2);
        EXPECT_EQ(textures.findSprite("menu_cursor"), resources.cursorSprite());
        EXPECT_EQ(textures.findSprite("menu_dragon"), resources.dragonSprite());
        EXPECT_EQ(resources.siteAddress(), "https://example.com/x");
        EXPECT_EQ(resources.giftsAddress(), "https://tintra.example.org/gifts");
    }
}

TEST_F(DrawTest, ControlsOfEveryKindDrawWithTheGeneratedMenuPictures)
{
    const std::string pack = std::string(TINTRA_GAME_DIR) + "/data/data.pk";
    FileSystem fs;
    fs.setPassword(FileSystem::kPackPassword);
    // Skips when the generated pack cannot be opened, so this test needs the game's built data.
    if (!fs.openPack(pack)) GTEST_SKIP() << "no generated content at " << pack;
    PictureSet pictureSet;
    TextureManager textures(&fs, pictureSet);
    {
        UiResources resources;
        resources.load(textures);
        EXPECT_GT(resources.font().glyphsFound(), 90);
        for (int p = 0; p < UiResources::kPictureCount; ++p) {
            const TextureUse held = resources.use(static_cast<UiResources::Picture>(p));
            EXPECT_GT(held.texture()->width(), 0) << UiResources::kPictureKeys[static_cast<size_t>(p)];
        }
        EXPECT_NE(resources.siteAddress().find("https://"), std::string::npos);

        UiButton button(&window, resources.picture(UiResources::kOkBtn));
        UiCheckBox box(&window, resources.picture(UiResources::kCheckBox), 100);
        UiTrackBar bar(&window, resources.picture(UiResources::kMusicTrackBar));
        UiEditBox edit(&window, &resources.font(), 20, resources.picture(UiResources::kEnterNameEditbox));
        button.setPosition(50, 50);
        box.setPosition(50, 200);
        bar.setPosition(50, 300);
        edit.setPosition(50, 400);
        for (UiControl* c : std::initializer_list<UiControl*>{&button, &box, &bar, &edit}) window.addControl(c);

        player.click(static_cast<int>(50 + button.width() / 2), static_cast<int>(50 + button.height() / 2));
        player.click(55, 205);
        player.click(60, 410);
        player.type("Nemo");
        // Only the button and the check box report; the click and the typing in the edit box
        // report nothing.
        EXPECT_EQ(window.reports, (std::vector<UiControl*>{&button, &box}));
        EXPECT_EQ(edit.text(), "Nemo");

        window.render();
        // Each control covers the middle of its place with something other than the background.
        auto drawnAround = [&](float x, float y) {
            for (int dy = -4; dy < 4; ++dy)
                for (int dx = -4; dx < 4; ++dx)
                    if (!near(at(static_cast<int>(x) + dx, static_cast<int>(y) + dy), kBackground, 8)) return true;
            return false;
        };
        // The box's side comes from its texture width, so its middle is found whatever size the
        // generated picture has.
        const float boxSide = UiControl::textureWidth(box.texture());
        EXPECT_TRUE(drawnAround(50 + button.width() / 2, 50 + button.height() / 2));
        EXPECT_TRUE(drawnAround(50 + boxSide / 2, 200 + boxSide / 2));
        EXPECT_TRUE(drawnAround(bar.thumbLeft() + 4, 305));
        EXPECT_TRUE(drawnAround(70, 410));
    }
}
