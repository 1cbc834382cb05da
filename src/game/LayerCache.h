#pragma once
#include "core/View.h"

#include <functional>
#include <vector>

// The lower layers of a screen (background, HUD and the resting board) kept
// as one picture while they do not change. A software renderer spends most
// of a frame on two thousand small blended flowers; drawing their picture
// back costs a fraction of that. Layers are described by a key, a list of
// numbers the caller builds from everything they show: equal keys, equal
// pictures. The picture is a copy of the back buffer's viewport, drawn back
// texel for pixel, so a frame from it is identical to one drawn afresh. When
// only some items of the layers change, the caller redraws just their areas
// into the back buffer over the kept picture and patches the picture there.
class LayerCache {
public:
    // A rectangle of the canvas, in canvas units.
    using Area = View::CanvasArea;
    // The side of the squares changed areas are gathered into, in canvas units.
    static constexpr float kTile = 40.0f;

    LayerCache() = default;
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Draws the kept picture over the canvas (canvasWidth x canvasHeight
    // units) when it shows `key` in the current viewport; false when the
    // layers must be drawn afresh.
    bool draw(const std::vector<float>& key, int canvasWidth, int canvasHeight) const;
    // Whether the kept picture shows `key` (draw() also wants the viewport it was taken in).
    bool shows(const std::vector<float>& key) const { return captured_ && key == key_; }
    // Keeps a picture of the layers just drawn afresh, described by `key`, at once.
    void capture(const std::vector<float>& key);
    // After draw(): for each area, limits drawing to its pixels, calls
    // `redraw` (which draws the layers as they are now) and copies the result
    // into the kept picture. The key stays: the caller keeps what else changed.
    void patch(const std::vector<Area>& areas, int canvasWidth, int canvasHeight,
               const std::function<void(const Area&)>& redraw);
    // Draws over the current frame within each area only (whole pixels of
    // the current viewport covering it, and within the clip that stands):
    // `redraw` draws the layers there again, over whatever the frame put on
    // them. The kept picture stays.
    static void drawWithin(const std::vector<Area>& areas, int canvasWidth, int canvasHeight,
                           const std::function<void(const Area&)>& redraw);
    // Gathers rectangles into squares of kTile units on a canvas of
    // canvasWidth x canvasHeight and returns them as few areas: runs of
    // squares in a row, joined with the same run of the rows below.
    static std::vector<Area> gather(const std::vector<Area>& rectangles, int canvasWidth, int canvasHeight);
    // Forgets the picture.
    void clear();
    // Whether a picture is kept.
    bool holdsPicture() const { return captured_; }

private:
    // Calls `draw` for each area with drawing limited to the pixels of
    // `viewport` covering it (passed as glScissor takes them), and
    // `withinClip` also to the clip that stands; that clip stands again afterwards.
    static void clipToEach(const std::vector<Area>& areas, const int viewport[4], int canvasWidth, int canvasHeight,
                           bool withinClip, const std::function<void(const Area&, const int pixels[4])>& draw);
    // The pixels of `viewport` that cover an area, as glScissor takes them; false when none do.
    static bool pixelsOf(const Area& a, const int viewport[4], int canvasWidth, int canvasHeight, int pixels[4]);

    std::vector<float> key_;
    bool captured_ = false;
    unsigned texture_ = 0;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int viewport_[4] = {0, 0, 0, 0};
};
