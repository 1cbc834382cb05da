// Drawing again within areas of the frame (into the kept picture or over the
// frame) clips to each area only while it draws: the clip the frame stood
// under before (a letterboxed window keeps drawing off its bars) stands again.
#include "game/LayerCache.h"
#include "media/GlCanvas.h"

namespace {

class LayerCacheClip : public GlCanvas {
protected:
    // Red over the whole canvas, as a later layer of the frame would draw.
    static void paintEverything()
    {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glColor4f(1, 0, 0, 1);
        glBegin(GL_QUADS);
        glVertex2f(0, 0);
        glVertex2f(800, 0);
        glVertex2f(800, 600);
        glVertex2f(0, 600);
        glEnd();
        glColor4f(1, 1, 1, 1);
    }
};

}  // namespace

TEST_F(LayerCacheClip, TheFramesOwnClipStandsAgainAfterTheAreasAreDrawn)
{
    const std::vector<LayerCache::Area> areas{{10, 10, 50, 50}, {400, 300, 440, 340}};
    struct Case {
        const char* what;
        bool framed;  // the frame keeps drawing inside x 100..700 (bars at the sides)
        bool patch;   // into the kept picture, else over the frame
    };
    const Case cases[] = {{"patched, framed", true, true},
                          {"patched, whole window", false, true},
                          {"drawn within, framed", true, false},
                          {"drawn within, whole window", false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        glDisable(GL_SCISSOR_TEST);
        context_->clear(0, 0, 1);
        glScissor(100, 0, 600, 600);
        if (k.framed) glEnable(GL_SCISSOR_TEST);
        int redraws = 0;
        const auto redraw = [&](const LayerCache::Area&) { ++redraws; };
        LayerCache cache;
        if (k.patch) {
            cache.capture({1.0f});
            ASSERT_TRUE(cache.holdsPicture());
            cache.patch(areas, 800, 600, redraw);
        } else {
            LayerCache::drawWithin(areas, 800, 600, redraw);
        }
        // Drawn over the frame, an area wholly outside the frame's clip is not drawn at all.
        EXPECT_EQ(redraws, k.framed && !k.patch ? 1 : 2);
        paintEverything();
        // Left of the frame's clip, right of it, and inside it.
        EXPECT_TRUE(near(at(50, 300), k.framed ? kBackground : Pixel{255, 0, 0, 255}));
        EXPECT_TRUE(near(at(750, 300), k.framed ? kBackground : Pixel{255, 0, 0, 255}));
        EXPECT_TRUE(near(at(400, 100), Pixel{255, 0, 0, 255}));
        glDisable(GL_SCISSOR_TEST);
    }
}

// A frame drawn in parts draws each part under a clip of its own: drawing
// again within an area that reaches out of that clip stays inside it (what
// lies outside belongs to a part drawn before or to none).
TEST_F(LayerCacheClip, DrawingWithinAreasStaysInsideTheClipThatStands)
{
    glScissor(100, 0, 600, 600);
    glEnable(GL_SCISSOR_TEST);
    LayerCache::drawWithin({{50, 0, 150, 600}}, 800, 600, [](const LayerCache::Area&) { paintEverything(); });
    glDisable(GL_SCISSOR_TEST);
    EXPECT_TRUE(near(at(75, 300), kBackground)) << "outside the clip";
    EXPECT_TRUE(near(at(125, 300), Pixel{255, 0, 0, 255})) << "inside the clip and the area";
    EXPECT_TRUE(near(at(175, 300), kBackground)) << "inside the clip, outside the area";
}
