/*
 * Keeps one copy of the viewport's pixels in a power-of-two texture, labelled by a key of floats.
 * capture copies the framebuffer; draw paints the copy back as one quad only while the key and the
 * viewport still match, and otherwise returns false so the caller draws the layers itself. patch
 * redraws chosen areas and copies them into the copy; gather turns rectangles into tile-aligned
 * areas, and clipToEach with pixelsOf maps them to scissored pixel rectangles.
 */
#include "game/LayerCache.h"

#include "platform/GlState.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Rounds up to a power of two: 600 gives 1024, and 1 or less gives 1.
int powerOfTwoAtLeast(int n)
{
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

}  // namespace

LayerCache::~LayerCache() { clear(); }

bool LayerCache::draw(const std::vector<float>& key, int canvasWidth, int canvasHeight) const
{
    // A resized or moved viewport rejects the picture as well, because its pixels no longer line
    // up with the canvas.
    if (!captured_ || key != key_ || !glIsTexture(texture_)) return false;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!std::equal(viewport, viewport + 4, viewport_)) return false;
    // Rows were copied bottom up; the canvas runs top down.
    const float u = static_cast<float>(viewport_[2]) / static_cast<float>(textureWidth_);
    const float v = static_cast<float>(viewport_[3]) / static_cast<float>(textureHeight_);
    const float w = static_cast<float>(canvasWidth);
    const float h = static_cast<float>(canvasHeight);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0.0f, v);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, h);
    glTexCoord2f(u, v);
    glVertex2f(w, 0.0f);
    glTexCoord2f(u, 0.0f);
    glVertex2f(w, h);
    glEnd();
    return true;
}

void LayerCache::capture(const std::vector<float>& key)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const int width = powerOfTwoAtLeast(viewport[2]);
    const int height = powerOfTwoAtLeast(viewport[3]);
    // The key is kept even when the copy fails; captured_ stays false until the copy succeeds, so
    // draw refuses in the meantime.
    key_ = key;
    captured_ = false;
    // An empty viewport, or one larger than the largest texture the driver allows, leaves no
    // picture.
    if (viewport[2] <= 0 || viewport[3] <= 0 || width > largest || height > largest) return;
    // A new texture is made only when the needed size changes; clear() empties the key, which is
    // why it is set again.
    if (!glIsTexture(texture_) || width != textureWidth_ || height != textureHeight_) {
        clear();
        key_ = key;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        textureWidth_ = width;
        textureHeight_ = height;
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport[0], viewport[1], viewport[2], viewport[3]);
    std::copy(viewport, viewport + 4, viewport_);
    captured_ = glGetError() == GL_NO_ERROR;
}

void LayerCache::patch(const std::vector<Area>& areas, int canvasWidth, int canvasHeight,
                       const std::function<void(const Area&)>& redraw)
{
    // With no captured picture there is nothing to patch, and the caller draws as usual.
    if (!captured_ || areas.empty() || canvasWidth <= 0 || canvasHeight <= 0) return;
    clipToEach(areas, viewport_, canvasWidth, canvasHeight, false, [&](const Area& a, const int px[4]) {
        redraw(a);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Copies the freshly redrawn pixels into the picture at their offset from the viewport's
        // corner: pixel (120, 80) with the viewport at (100, 0) lands at texel (20, 80).
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, px[0] - viewport_[0], px[1] - viewport_[1], px[0], px[1], px[2], px[3]);
    });
    // A failed patch drops the whole picture, so the next draw returns false and the layers are
    // drawn afresh.
    if (glGetError() != GL_NO_ERROR) clear();
}

void LayerCache::drawWithin(const std::vector<Area>& areas, int canvasWidth, int canvasHeight,
                            const std::function<void(const Area&)>& redraw)
{
    if (areas.empty() || canvasWidth <= 0 || canvasHeight <= 0) return;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int view[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
    // Unlike patch, this uses the current viewport and stays inside any scissor the frame has
    // already set.
    clipToEach(areas, view, canvasWidth, canvasHeight, true, [&](const Area& a, const int*) { redraw(a); });
}

void LayerCache::clipToEach(const std::vector<Area>& areas, const int viewport[4], int canvasWidth, int canvasHeight,
                            bool withinClip, const std::function<void(const Area&, const int pixels[4])>& draw)
{
    // The frame's own clip (a letterboxed window keeps drawing off its bars,
    // a frame drawn in parts within the part at hand) stands again afterwards.
    const platform::GlState::ClipKeeper frameClip;
    const bool clipped = withinClip && glIsEnabled(GL_SCISSOR_TEST);
    GLint clip[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, clip);
    glEnable(GL_SCISSOR_TEST);
    for (const Area& a : areas) {
        int px[4];
        if (!pixelsOf(a, viewport, canvasWidth, canvasHeight, px)) continue;
        int x0 = px[0], y0 = px[1], x1 = px[0] + px[2], y1 = px[1] + px[3];
        if (clipped) {
            x0 = std::max(x0, clip[0]);
            y0 = std::max(y0, clip[1]);
            x1 = std::min(x1, clip[0] + clip[2]);
            y1 = std::min(y1, clip[1] + clip[3]);
            if (x1 <= x0 || y1 <= y0) continue;
        }
        glScissor(x0, y0, x1 - x0, y1 - y0);
        draw(a, px);
    }
}

bool LayerCache::pixelsOf(const Area& a, const int viewport[4], int canvasWidth, int canvasHeight, int pixels[4])
{
    // Scales canvas units to viewport pixels: on an 800 by 600 canvas with a 1600 by 1200 viewport
    // at (0, 0), the area left 10, right 20, top 0, bottom 50 becomes x 20, y 1100, width 20,
    // height 100.
    const double sx = static_cast<double>(viewport[2]) / canvasWidth;
    const double sy = static_cast<double>(viewport[3]) / canvasHeight;
    // Whole pixels covering the area; OpenGL counts rows from the bottom.
    const int x0 = std::max(0, static_cast<int>(std::floor(a.left * sx)));
    const int x1 = std::min(viewport[2], static_cast<int>(std::ceil(a.right * sx)));
    const int y0 = std::max(0, static_cast<int>(std::floor((canvasHeight - a.bottom) * sy)));
    const int y1 = std::min(viewport[3], static_cast<int>(std::ceil((canvasHeight - a.top) * sy)));
    if (x1 <= x0 || y1 <= y0) return false;
    pixels[0] = viewport[0] + x0;
    pixels[1] = viewport[1] + y0;
    pixels[2] = x1 - x0;
    pixels[3] = y1 - y0;
    return true;
}

std::vector<LayerCache::Area> LayerCache::gather(const std::vector<Area>& rectangles, int canvasWidth,
                                                 int canvasHeight)
{
    const int columns = static_cast<int>(std::ceil(canvasWidth / kTile));
    const int rows = static_cast<int>(std::ceil(canvasHeight / kTile));
    if (columns <= 0 || rows <= 0) return {};
    // Marks every tile that a rectangle touches; its right and bottom edges count, so an edge
    // lying exactly on a tile border also marks the next tile.
    std::vector<char> marked(static_cast<size_t>(columns * rows), 0);
    auto tileOf = [](float v, int count) { return std::clamp(static_cast<int>(std::floor(v / kTile)), 0, count - 1); };
    for (const Area& r : rectangles) {
        if (r.right <= 0.0f || r.bottom <= 0.0f || r.left >= canvasWidth || r.top >= canvasHeight) continue;
        for (int ty = tileOf(r.top, rows); ty <= tileOf(r.bottom, rows); ++ty)
            for (int tx = tileOf(r.left, columns); tx <= tileOf(r.right, columns); ++tx)
                marked[static_cast<size_t>(ty * columns + tx)] = 1;
    }
    // Runs of marked squares in each row; a run with the same ends as one of
    // the row above grows that area downwards.
    std::vector<Area> areas;
    std::vector<size_t> openAbove;   // areas ending at the row above
    for (int ty = 0; ty < rows; ++ty) {
        std::vector<size_t> open;
        for (int tx = 0; tx < columns;) {
            if (!marked[static_cast<size_t>(ty * columns + tx)]) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < columns && marked[static_cast<size_t>(ty * columns + tx)]) ++tx;
            const Area run{start * kTile, ty * kTile, std::min<float>(tx * kTile, canvasWidth),
                           std::min<float>((ty + 1) * kTile, canvasHeight)};
            bool joined = false;
            for (size_t i : openAbove)
                if (areas[i].left == run.left && areas[i].right == run.right) {
                    areas[i].bottom = run.bottom;
                    open.push_back(i);
                    joined = true;
                    break;
                }
            if (!joined) {
                open.push_back(areas.size());
                areas.push_back(run);
            }
        }
        openAbove = std::move(open);
    }
    return areas;
}

void LayerCache::clear()
{
    // The check for texture 0 lets an empty cache be cleared without touching GL; the emptied key
    // makes every later draw refuse until a new capture.
    if (texture_ && glIsTexture(texture_)) glDeleteTextures(1, &texture_);
    texture_ = 0;
    textureWidth_ = textureHeight_ = 0;
    captured_ = false;
    key_.clear();
}
