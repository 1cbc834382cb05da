#include "game/LayerCache.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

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

void LayerCache::offer(const std::vector<float>& key)
{
    if (key != key_) {
        key_ = key;
        captured_ = false;
        return;
    }
    if (captured_) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const int width = powerOfTwoAtLeast(viewport[2]);
    const int height = powerOfTwoAtLeast(viewport[3]);
    if (viewport[2] <= 0 || viewport[3] <= 0 || width > largest || height > largest) return;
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

void LayerCache::clear()
{
    if (texture_ && glIsTexture(texture_)) glDeleteTextures(1, &texture_);
    texture_ = 0;
    textureWidth_ = textureHeight_ = 0;
    captured_ = false;
    key_.clear();
}
