#pragma once
#include <vector>

// The lower layers of a screen (background, HUD and the resting board) kept
// as one picture while they do not change. A software renderer spends most
// of a frame on two thousand small blended flowers; drawing their picture
// back costs a fraction of that. Layers are described by a key, a list of
// numbers the caller builds from everything they show: equal keys, equal
// pictures. The picture is a copy of the back buffer's viewport, drawn back
// texel for pixel, so a frame from it is identical to one drawn afresh.
class LayerCache {
public:
    LayerCache() = default;
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Draws the kept picture over the canvas (canvasWidth x canvasHeight
    // units) when it shows `key` in the current viewport; false when the
    // layers must be drawn afresh.
    bool draw(const std::vector<float>& key, int canvasWidth, int canvasHeight) const;
    // The layers described by `key` were just drawn afresh: once the same
    // key comes twice in a row (the layers rest), keeps a picture of them.
    void offer(const std::vector<float>& key);
    // Forgets the picture.
    void clear();
    // Whether a picture is kept.
    bool holdsPicture() const { return captured_; }

private:
    std::vector<float> key_;
    bool captured_ = false;
    unsigned texture_ = 0;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int viewport_[4] = {0, 0, 0, 0};
};
