// The registry of textures and sprite prototypes: lookups by key, and a
// context re-creation (release everything, upload everything) that keeps
// every object and pointer while the pictures come back.
#include "GlCanvas.h"
#include "PictureFixtures.h"
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "media/Sprite.h"
#include "media/Texture.h"
#include "media/PictureSet.h"
#include "media/TextureManager.h"
#include "media/TextureUse.h"

namespace {

// Gives the bytes of a sprite description in the text form PropertyFile writes.
std::vector<uint8_t> descriptionFile(const std::vector<std::pair<std::string, std::string>>& keys)
{
    PropertyFile desc;
    for (const auto& [key, value] : keys) desc.setString(key, value);
    const std::string text = desc.text();
    return {text.begin(), text.end()};
}

// One opaque colour (200, 100, 50) over the whole picture; the draw check at the end of the
// release test looks for it.
std::vector<uint8_t> plainTga(int width, int height)
{
    return fixtures::tga(width, height, 32,
                         std::vector<fixtures::Rgba>(static_cast<size_t>(width * height), {200, 100, 50, 255}));
}

class TextureManagerTest : public GlCanvas {
protected:
    void SetUp() override
    {
        GlCanvas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fs_ = std::make_unique<FileSystem>();
        fs_->addData("pics/a.tga", plainTga(8, 8), false);
        // If an entry held in memory cannot be read back, every test here would fail for that
        // reason alone, so it skips instead.
        if (!fs_->read("pics/a.tga").found) GTEST_SKIP() << "the file system cannot serve entries held in memory";
        // At 2 groups × 4 frames, 256 × 128 pixels give 64 × 64 cells.
        fs_->addData("pics/sheet.tga", plainTga(256, 128), false);
        fs_->addData("dat/ball.spr",
                     descriptionFile({{"file_name", "pics/sheet.tga"}, {"groups", "2"}, {"frames", "4"}}), false);
        fs_->addData("dat/whole.spr", descriptionFile({{"file_name", "pics/a.tga"}}), false);
        const auto colour = fixtures::twoBandJpeg(16, 8, {255, 0, 0, 255}, {0, 255, 0, 255});
        fs_->addData("pics/photo.jpg", colour, false);
        // A grey 16 × 8 picture of value 128 used as the alpha of photo.jpg, which makes the
        // sprite's texture 4-component.
        fs_->addData("pics/photo_a.jpg", fixtures::jpeg(16, 8, 1, std::vector<uint8_t>(128, 128)), false);
        fs_->addData("dat/photo.spr",
                     descriptionFile({{"file_name", "pics/photo.jpg"}, {"file_alpha", "pics/photo_a.jpg"}}), false);
        // The picture set has no finer set offered, so every picture is read from fs_.
        manager_ = std::make_unique<TextureManager>(fs_.get(), pictures_);
    }
    void TearDown() override
    {
        // The manager was given a raw pointer to the file system, so it is reset before fs_.
        manager_.reset();
        fs_.reset();
        GlCanvas::TearDown();
    }

    std::unique_ptr<FileSystem> fs_;
    PictureSet pictures_;
    std::unique_ptr<TextureManager> manager_;
};

} // namespace

TEST_F(TextureManagerTest, FindsByKeyTheFirstEntryAdded)
{
    Texture* a = manager_->addTexture("pics/a.tga", "a", false, false);
    // A second add under the same key makes a new texture, but lookups return the first one. A
    // picture that cannot be read still gets a texture, with GL name 0, and is found under its
    // key.
    Texture* again = manager_->addTexture("pics/sheet.tga", "a", false, false);
    Texture* missing = manager_->addTexture("pics/none.tga", "none", false, false);
    EXPECT_NE(a->glName(), 0u);
    EXPECT_NE(again, a);
    EXPECT_EQ(missing->glName(), 0u);
    EXPECT_EQ(manager_->findTexture("a"), a);
    EXPECT_EQ(manager_->findTexture("none"), missing);
    EXPECT_EQ(manager_->findTexture("b"), nullptr);
    Sprite* ball = manager_->addSprite("dat/ball.spr", "ball");
    EXPECT_EQ(manager_->findSprite("ball"), ball);
    EXPECT_EQ(manager_->findSprite("a"), nullptr);
}

TEST_F(TextureManagerTest, SpriteDescriptionsCutTheSheetIntoCells)
{
    Sprite* ball = manager_->addSprite("dat/ball.spr", "ball");
    EXPECT_EQ(ball->groups(), 2);
    EXPECT_EQ(ball->frames(), 4);
    EXPECT_EQ(ball->frameWidth(), 64.0f);
    EXPECT_EQ(ball->frameHeight(), 64.0f);
    EXPECT_TRUE(ball->ownsTexture());
    ball->setGroup(1);
    ball->setFrame(3);
    float u0, u1, v0, v1;
    // Group 1, frame 3 is the last cell: u runs from 0.75 to 1 and v from 0.5 to 1.
    ball->cellCoordinates(u0, u1, v0, v1);
    EXPECT_FLOAT_EQ(u0, 0.75f);
    EXPECT_FLOAT_EQ(u1, 1.0f);
    EXPECT_FLOAT_EQ(v0, 0.5f);
    EXPECT_FLOAT_EQ(v1, 1.0f);

    // Without groups or frames the description gives a 1 × 1 grid whose cell is the whole 8 × 8
    // picture.
    Sprite* whole = manager_->addSprite("dat/whole.spr", "whole");
    EXPECT_EQ(whole->groups(), 1);
    EXPECT_EQ(whole->frames(), 1);
    EXPECT_EQ(whole->frameWidth(), 8.0f);
    EXPECT_EQ(whole->frameHeight(), 8.0f);

    Sprite* photo = manager_->addSprite("dat/photo.spr", "photo");
    ASSERT_NE(photo->texture(), nullptr);
    EXPECT_EQ(photo->texture()->components(), 4);
    EXPECT_EQ(photo->frameWidth(), 16.0f);
}

TEST_F(TextureManagerTest, ReleaseAndUploadAllKeepObjectsAndBringPicturesBack)
{
    Texture* a = manager_->addTexture("pics/a.tga", "a", true, true);
    Sprite* ball = manager_->addSprite("dat/ball.spr", "ball");
    Sprite copy(*ball);
    Texture* sheet = ball->texture();
    // A second manager is handled as well, until it goes.
    auto other = std::make_unique<TextureManager>(fs_.get(), pictures_);
    Texture* b = other->addTexture("pics/a.tga", "b", false, false);

    // releaseAll and uploadAll are static and reach every live manager, here both.
    TextureManager::releaseAll();
    EXPECT_EQ(a->glName(), 0u);
    EXPECT_EQ(sheet->glName(), 0u);
    EXPECT_EQ(b->glName(), 0u);

    TextureManager::uploadAll();
    EXPECT_NE(a->glName(), 0u);
    EXPECT_NE(b->glName(), 0u);
    EXPECT_EQ(ball->texture(), sheet);
    EXPECT_EQ(copy.texture(), sheet);
    EXPECT_NE(sheet->glName(), 0u);
    EXPECT_EQ(a->width(), 8);
    a->bind();
    // The flags given at addTexture (true, true) are applied again on upload, as the minification
    // filter shows.
    EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST); // the record's flags again

    copy.setPosition(100, 100, 0);
    // The copy draws with the re-uploaded sheet without being touched, since it shares the sheet
    // pointer.
    copy.draw();
    EXPECT_TRUE(near(at(100, 100), {200, 100, 50, 255}));

    // After the second manager is destroyed, release and upload still cover the one that is left.
    other.reset();
    TextureManager::releaseAll();
    TextureManager::uploadAll();
    EXPECT_NE(a->glName(), 0u) << "the managers left come back whole";
}

// A large picture needed only now and then holds its pixels only while
// someone uses it; a new context brings back only the pictures in use.
TEST_F(TextureManagerTest, AnOnDemandTextureHoldsItsPictureOnlyWhileItIsUsed)
{
    Texture* back = manager_->addTextureOnDemand("pics/sheet.tga", "back", false, false);
    EXPECT_EQ(back->glName(), 0u) << "nothing is loaded before the first use";
    EXPECT_EQ(manager_->findTexture("back"), back);
    {
        // A TextureUse loads an on-demand texture and counts as one user of it.
        TextureUse first(*manager_, back);
        ASSERT_NE(back->glName(), 0u);
        EXPECT_EQ(back->width(), 256);
        {
            TextureUse second(*manager_, back);
            // Moving the hold passes the use to the new one; the moved-from hold drops its pointer
            // and lets nothing go when destroyed.
            TextureUse moved = std::move(second);
            EXPECT_EQ(moved.texture(), back);
            EXPECT_EQ(second.texture(), nullptr);
        }
        EXPECT_NE(back->glName(), 0u) << "one user is left";

        // A new context brings the picture back only because a hold is still live.
        TextureManager::releaseAll();
        TextureManager::uploadAll();
        EXPECT_NE(back->glName(), 0u) << "in use: back with the new context";
    }
    EXPECT_EQ(back->glName(), 0u) << "the last user let go";
    TextureManager::releaseAll();
    TextureManager::uploadAll();
    EXPECT_EQ(back->glName(), 0u) << "not in use: stays away with a new context";

    // Holding a picture of another manager, or none at all, changes nothing;
    // a hold may outlive its manager.
    Texture* plain = manager_->addTexture("pics/a.tga", "plain", false, false);
    {
        TextureManager elsewhere(fs_.get(), pictures_);
        // A hold through the wrong manager, or on a texture that was loaded at once, neither loads
        // nor releases anything.
        TextureUse useless(*manager_, plain);
        TextureUse wrongManager(elsewhere, back);
        EXPECT_EQ(back->glName(), 0u);
    }
    EXPECT_NE(plain->glName(), 0u) << "a texture loaded at once is never released by a hold";
    TextureUse outliving(*manager_, back);
    EXPECT_NE(back->glName(), 0u);
    // outliving is destroyed after its manager has been reset.
    manager_.reset();
}
