// Sprite animation, grid and ownership, without GL.
#include "core/FileSystem.h"
#include "core/PropertyFile.h"
#include "media/PictureSet.h"
#include "media/Sprite.h"
#include "media/Texture.h"

#include <gtest/gtest.h>


// The frame time is 50 ms, as the next test asserts. Each case lists the frame expected after
// every update in turn: 30 ms steps and 50 ms steps both move one frame every second update, and a
// 500 ms step still moves only one frame.
TEST(SpriteTiming, FramesAdvanceWhenElapsedExceedsTheFrameTime)
{
    const struct {
        const char* what;
        bool reverse;
        int dt;
        std::vector<int> frames; // frame after each update
    } cases[] = {
        {"30 ms steps: every second update", false, 30, {0, 1, 1, 2, 2, 3, 3, 0}},
        {"exactly the frame time: every second update", false, 50, {0, 1, 1, 2}},
        {"long steps: one frame at most", false, 500, {1, 2, 3, 0, 1}},
        {"reversed, wrapping below 0", true, 30, {0, 3, 3, 2}},
    };
    for (const auto& c : cases) {
        Sprite s;
        // One group of four frames and no texture: the timing needs no picture.
        s.setSheet(nullptr, 1, 4);
        s.setReverse(c.reverse);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            s.update(c.dt);
            EXPECT_EQ(s.frame(), c.frames[i]) << c.what << ", update " << i + 1;
        }
    }
}

// setFrame(2) sets elapsed to 2 × 50 = 100. After that, a single millisecond is enough to reach
// frame 3.
TEST(SpriteTiming, SetFrameCarriesItsElapsedTime)
{
    Sprite s;
    s.setSheet(nullptr, 1, 4);
    ASSERT_EQ(s.frameTime(), 50);
    s.setFrame(2);
    EXPECT_EQ(s.elapsed(), 100);
    s.update(1);
    EXPECT_EQ(s.frame(), 3);
    // A frame past the last one falls back to frame 0 with elapsed 0.
    s.setFrame(4); // out of range
    EXPECT_EQ(s.frame(), 0);
    EXPECT_EQ(s.elapsed(), 0);
    s.setReverse(true);
    // A reversed rewind puts elapsed at 200, the full cycle of 4 × 50 ms, rather than at 0.
    s.rewind();
    EXPECT_EQ(s.elapsed(), 200);
}

// A damaged description may give a grid of billions of frames: the times
// stop at the largest int and the animation keeps stepping.
TEST(SpriteTiming, HugeGridsNeverOverflowTheElapsedTime)
{
    PropertyFile desc;
    desc.setString("frames", "99999999999");
    // The digits are more than an int holds, so readDescription clamps them to 2147483647.
    const Sprite::Description d = Sprite::readDescription(desc);
    ASSERT_EQ(d.frames, 2147483647);
    Sprite s;
    s.setSheet(nullptr, 1, d.frames);
    // (2147483647 − 1) × 50 would overflow an int, so the elapsed time stops at the largest int
    // instead.
    s.setFrame(d.frames - 1);
    EXPECT_EQ(s.elapsed(), 2147483647);
    // From the last frame one step wraps to frame 0, so the saturated time does not stall the
    // animation.
    s.update(50);
    EXPECT_EQ(s.frame(), 0);
    s.setReverse(true);
    s.rewind();
    EXPECT_EQ(s.elapsed(), 2147483647);
    s.update(50);
    // Reversed, the step from frame 0 wraps back to the last frame.
    EXPECT_EQ(s.frame(), d.frames - 1);
}

// Zero, negative, non-numeric and empty values all become a 1 × 1 grid. setGroup with one past the
// last row, or with −1, selects row 0. The cell coordinates stay within the picture.
TEST(SpriteGrid, DescriptionClampsTheGridAndOutOfRangeGroupsSelectRowZero)
{
    FileSystem files;
    FileSystem* fs = &files;
    // A default set with nothing offered, so the description is read from the main file system
    // only.
    const PictureSet pictures;
    const struct {
        const char* groups;
        const char* frames;
        int wantGroups, wantFrames;
    } cases[] = {{"0", "0", 1, 1}, {"-3", "-7", 1, 1}, {"2", "4", 2, 4}, {"x", "", 1, 1}};
    for (const auto& c : cases) {
        PropertyFile desc;
        desc.setString("groups", c.groups);
        desc.setString("frames", c.frames);
        Sprite s;
        s.applyDescription(*fs, desc, pictures);
        EXPECT_EQ(s.groups(), c.wantGroups) << c.groups;
        EXPECT_EQ(s.frames(), c.wantFrames) << c.frames;
        s.setGroup(c.wantGroups); // one past the last row
        EXPECT_EQ(s.group(), 0);
        s.setGroup(-1);
        EXPECT_EQ(s.group(), 0);
        float u0, u1, v0, v1;
        s.cellCoordinates(u0, u1, v0, v1);
        EXPECT_LE(u1, 1.0f);
        EXPECT_LE(v1, 1.0f);
    }
}

TEST(SpriteGrid, CellCoordinatesOfEveryCell)
{
    // A default Texture is used only as a pointer, so the grid has a sheet.
    Texture sheet; // no picture needed for the coordinates
    Sprite s;
    s.setSheet(&sheet, 2, 4);
    for (int g = 0; g < 2; ++g)
        for (int f = 0; f < 4; ++f) {
            s.setGroup(g);
            s.setFrame(f);
            float u0, u1, v0, v1;
            s.cellCoordinates(u0, u1, v0, v1);
            // Frames split u into quarters and groups split v into halves; group 0 starts at v 0.
            EXPECT_FLOAT_EQ(u0, f * 0.25f);
            EXPECT_FLOAT_EQ(u1, (f + 1) * 0.25f);
            EXPECT_FLOAT_EQ(v0, g * 0.5f);
            EXPECT_FLOAT_EQ(v1, (g + 1) * 0.5f);
        }
}

// The prototype owns the texture its description loads. A copy shares that pointer without owning
// it, so the copy's releaseTexture leaves the texture alone.
TEST(SpriteOwnership, CopiesShareThePrototypesTextureAndNeverOwnIt)
{
    FileSystem files;
    FileSystem* fs = &files;
    const PictureSet pictures;
    PropertyFile desc;
    desc.setString("frames", "3");
    Sprite prototype;
    prototype.applyDescription(*fs, desc, pictures);
    prototype.setPosition(5, 6, 7);
    prototype.setBlend(true);
    Texture* shared = prototype.texture();
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(prototype.ownsTexture());
    {
        Sprite copy(prototype);
        EXPECT_EQ(copy.texture(), shared);
        EXPECT_FALSE(copy.ownsTexture());
        EXPECT_EQ(copy.frames(), 3);
        EXPECT_EQ(copy.position().z, 7.0f);
        copy.releaseTexture(); // not its texture: nothing happens
    }
    {
        // A copy given a description of its own loads into a texture of its own.
        Sprite copy(prototype);
        copy.applyDescription(*fs, desc, pictures);
        EXPECT_NE(copy.texture(), shared);
        EXPECT_TRUE(copy.ownsTexture());
    }
    EXPECT_EQ(prototype.texture(), shared);
    // After both copies are gone the prototype keeps the same texture, which holds no GL name in
    // this test.
    EXPECT_EQ(shared->glName(), 0u);
}
