// The two picture sets: which one a canvas of a given pixel size wants, where
// a picture is read from while each is in use, and that pictures, sprites
// and letters of the set drawn at twice the pixels take the same place and
// size in canvas units, also after a switch between the sets.
#include "GlCanvas.h"
#include "PictureFixtures.h"
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "media/Font.h"
#include "media/PictureSet.h"
#include "media/Sprite.h"
#include "media/Texture.h"
#include "media/TextureManager.h"

#include <gtest/gtest.h>

#include <memory>

using fixtures::Rgba;

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A picture of `scale` pixels per unit, `units` units square, stored bottom-up:
// blue | white over red | green, as seen.
std::vector<uint8_t> quadrants(int units, int scale)
{
    const int side = units * scale;
    std::vector<Rgba> rows;
    for (int row = 0; row < side; ++row)
        for (int x = 0; x < side; ++x) {
            const bool right = x >= side / 2;
            if (row < side / 2) rows.push_back(right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255});
            else rows.push_back(right ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 255, 255});
        }
    return fixtures::tga(side, side, 32, rows);
}

}  // namespace

TEST(PictureSetChoice, TheFineSetFromOneAndAHalfTimesTheCanvasOnBothSides)
{
    const struct {
        int width, height, scale;
    } cases[] = {
        {800, 600, 1},   {1024, 768, 1}, {1199, 900, 1},  {1200, 899, 1}, {1200, 900, 2},
        {1600, 1200, 2}, {1440, 1080, 2}, {3072, 2304, 2}, {2400, 600, 1}, {0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureSet::scaleFor(c.width, c.height, 800, 600), c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(PictureSet::scaleFor(1600, 1200, 0, 0), 1);
}

TEST(PictureSetChoice, SelectChangesTheSetOnlyWhenOfferedAndWhenTheSizeCrossesTheLine)
{
    FileSystem base, fine;
    PictureSet set;
    EXPECT_FALSE(set.select(1600, 1200, 800, 600)) << "no finer set offered";
    EXPECT_EQ(set.scale(), 1);

    set.offer(&base, &fine, 2);
    const struct {
        int width, height;
        bool changed;
        int scale;
    } steps[] = {
        {800, 600, false, 1},  {1600, 1200, true, 2}, {1920, 1200, false, 2}, {0, 0, false, 2},
        {1024, 768, true, 1},  {1024, 768, false, 1}, {1200, 900, true, 2},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(set.select(s.width, s.height, 800, 600), s.changed) << s.width << "x" << s.height;
        EXPECT_EQ(set.scale(), s.scale) << s.width << "x" << s.height;
    }
    set.offer(&base, &fine, 2);
    EXPECT_EQ(set.scale(), 1) << "a new offer starts from the main set";
    EXPECT_FALSE(PictureSet().select(1600, 1200, 800, 600)) << "another set has its own choice";
}

TEST(PictureSetRead, PicturesComeFromTheSetInUseThroughTheMainFileSystemOnly)
{
    FileSystem base, fine, other;
    base.addData("dat/a.tga", bytesOf("main a"), false);
    base.addData("dat/b.tga", bytesOf("main b"), false);
    fine.addData("DAT/A.tga", bytesOf("fine a"), false);
    other.addData("dat/a.tga", bytesOf("other a"), false);
    const struct {
        const FileSystem* fs;
        const char* name;
        const char* text;
        int scale;
    } cases[] = {
        {&base, "dat/a.tga", "fine a", 2},    // the finer set has it
        {&base, "dat\\A.TGA", "fine a", 2},   // names as the file system matches them
        {&base, "dat/b.tga", "main b", 1},    // a picture the finer set lacks
        {&other, "dat/a.tga", "other a", 1},  // another file system is not served by the set
    };
    PictureSet set;
    set.offer(&base, &fine, 2);
    EXPECT_EQ(set.read(base, "dat/a.tga").file.text(), "main a") << "the main set until one is selected";
    ASSERT_TRUE(set.select(1600, 1200, 800, 600));
    for (const auto& c : cases) {
        const PictureSet::Picture p = set.read(*c.fs, c.name);
        EXPECT_EQ(p.file.text(), c.text) << c.name;
        EXPECT_EQ(p.scale, c.scale) << c.name;
    }
    // The partner of a picture of the main set comes from the main set.
    EXPECT_EQ(set.readFromSet(base, "dat/a.tga", 1).file.text(), "main a");
    EXPECT_EQ(PictureSet().read(base, "dat/a.tga").file.text(), "main a") << "a set never offered the finer one";
}

class PictureSetGl : public GlCanvas {
protected:
    void SetUp() override
    {
        GlCanvas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        baseFiles_ = std::make_unique<FileSystem>();
        fineFiles_ = std::make_unique<FileSystem>();
        base_ = baseFiles_.get();
        fine_ = fineFiles_.get();
        for (int scale : {1, 2}) {
            FileSystem* fs = scale == 1 ? base_ : fine_;
            fs->addData("pics/q.tga", quadrants(8, scale), false);
            fs->addData("pics/sheet.tga", quadrants(16, scale), false);
            const auto font = fixtures::fontPicture(Font::kGlyphCount, 24, 6, 32, scale);
            fs->addData("mui/font.tga", font.file, false);
        }
        if (!base_->read("pics/q.tga").found) GTEST_SKIP() << "the file system cannot serve entries held in memory";
        PropertyFile desc;
        desc.setString("file_name", "pics/sheet.tga");
        desc.setString("frames", "2");
        desc.setString("groups", "2");
        base_->addData("dat/sheet.spr", bytesOf(desc.text()), false);
        pictures_.offer(base_, fine_, 2);
        manager_ = std::make_unique<TextureManager>(base_, pictures_);
    }
    void TearDown() override
    {
        manager_.reset();
        fineFiles_.reset();
        baseFiles_.reset();
        GlCanvas::TearDown();
    }
    // Selects the set of a canvas drawn over this many pixels and loads every picture again.
    void showOn(int width, int height)
    {
        if (pictures_.select(width, height, 800, 600)) TextureManager::uploadAll();
    }
    // The quadrants as drawn at (100, 50): each colour where it belongs, nothing beyond 8 units.
    static void expectQuadrantsAt100x50()
    {
        EXPECT_TRUE(near(at(101, 51), {0, 0, 255, 255}));
        EXPECT_TRUE(near(at(106, 51), {255, 255, 255, 255}));
        EXPECT_TRUE(near(at(101, 56), {255, 0, 0, 255}));
        EXPECT_TRUE(near(at(106, 56), {0, 255, 0, 255}));
        EXPECT_TRUE(near(at(109, 51), kBackground));
        EXPECT_TRUE(near(at(101, 59), kBackground));
    }

    std::unique_ptr<FileSystem> baseFiles_;
    std::unique_ptr<FileSystem> fineFiles_;
    FileSystem* base_ = nullptr;
    FileSystem* fine_ = nullptr;
    PictureSet pictures_;
    std::unique_ptr<TextureManager> manager_;
};

TEST_F(PictureSetGl, EveryPictureKeepsItsPlaceAndSizeWhenTheSetChanges)
{
    Texture* q = manager_->addTexture("pics/q.tga", "q", false, false);
    Sprite* sheet = manager_->addSprite("dat/sheet.spr", "sheet");
    Font font;
    Texture* letters = manager_->addFont("mui/font.tga", "font", font);
    Sprite copy(*sheet);
    const float oneText = font.textWidth("Tintra 1234", 24.0f);
    ASSERT_GT(oneText, 0.0f);

    for (int scale : {2, 1, 2}) {
        SCOPED_TRACE(scale);
        showOn(scale == 2 ? 1600 : 800, scale == 2 ? 1200 : 600);
        EXPECT_EQ(q->scale(), scale);
        EXPECT_EQ(q->pixelWidth(), 8 * scale);
        EXPECT_EQ(q->width(), 8);
        EXPECT_EQ(q->height(), 8);
        EXPECT_EQ(sheet->texture()->pixelWidth(), 16 * scale);
        EXPECT_EQ(sheet->frameWidth(), 8.0f);
        EXPECT_EQ(sheet->frameHeight(), 8.0f);
        EXPECT_EQ(copy.texture(), sheet->texture());
        EXPECT_EQ(copy.frameWidth(), 8.0f);
        EXPECT_EQ(letters->scale(), scale);
        EXPECT_EQ(font.pictureWidth(), letters->pixelWidth()) << "the letters were found again in the new picture";
        EXPECT_NEAR(font.textWidth("Tintra 1234", 24.0f), oneText, 1e-3);

        context_->clear(0, 0, 1);
        q->bind();
        q->drawAt(100, 50, 0);
        expectQuadrantsAt100x50();
        // The copy's cell (group 1, frame 1: the white quadrant) centred on (200, 200), 8 units square.
        context_->clear(0, 0, 1);
        copy.setGroup(1);
        copy.setFrame(1);
        copy.setPosition(200, 200, 0);
        copy.draw();
        EXPECT_TRUE(near(at(197, 197), {255, 255, 255, 255}));
        EXPECT_TRUE(near(at(202, 202), {255, 255, 255, 255}));
        EXPECT_TRUE(near(at(205, 200), kBackground));
        EXPECT_TRUE(near(at(200, 205), kBackground));
    }
    // A font whose owner is gone is not built again.
    manager_->forgetFont(font);
    showOn(800, 600);
    EXPECT_EQ(letters->scale(), 1);
    EXPECT_EQ(font.pictureWidth(), 2 * letters->pixelWidth());
}

TEST_F(PictureSetGl, AManagerReadsFromTheSetItWasGivenOnly)
{
    PictureSet mainOnly;
    TextureManager other(base_, mainOnly);
    Texture* mine = manager_->addTexture("pics/q.tga", "q", false, false);
    Texture* theirs = other.addTexture("pics/q.tga", "q", false, false);
    showOn(1600, 1200);
    EXPECT_EQ(mine->scale(), 2);
    EXPECT_EQ(theirs->scale(), 1) << "loaded again, from the main set its own choice keeps";
    EXPECT_EQ(theirs->width(), mine->width());
}
