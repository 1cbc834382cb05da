/*
 * Each sprite is stored as four corner vertices of eight floats, turned about its position, and
 * the whole list is drawn with one client-array quad call; flush draws and then empties the list,
 * while draw keeps it.
 */
#include "game/SpriteBatch.h"

#include "media/Sprite.h"
#include "media/Texture.h"

#include <GL/gl.h>

#include <cmath>

namespace {
// Degrees to radians for std::cos and std::sin.
constexpr float kDegrees = 3.14159265f / 180.0f;
}  // namespace

void SpriteBatch::add(const Sprite& sprite, float size, float angle, float r, float g, float b, float a)
{
    float u0, u1, v0, v1;
    sprite.cellCoordinates(u0, u1, v0, v1);
    // Scales the frame to `size` wide; a zero-width frame keeps scale 1 rather than dividing by
    // zero. For example, a frame 64 wide at size 32 gives k = 0.5 and a half-width of 16.
    const float k = sprite.frameWidth() > 0.0f ? size / sprite.frameWidth() : 1.0f;
    const float w = sprite.frameWidth() * k / 2.0f;
    const float h = sprite.frameHeight() * k / 2.0f;
    const float cs = std::cos(angle * kDegrees);
    const float sn = std::sin(angle * kDegrees);
    const Vec3& p = sprite.position();
    // The corners go in order around the quad, as GL_QUADS needs, each paired with the matching
    // cell corner.
    const float corners[4][4] = {{-w, -h, u0, v0}, {w, -h, u1, v0}, {w, h, u1, v1}, {-w, h, u0, v1}};
    for (const auto& c : corners)
        vertices_.insert(vertices_.end(),
                         {p.x + c[0] * cs - c[1] * sn, p.y + c[0] * sn + c[1] * cs, c[2], c[3], r, g, b, a});
}

void SpriteBatch::flush(const Texture* texture)
{
    draw(texture);
    vertices_.clear();
}

void SpriteBatch::draw(const Texture* texture) const
{
    if (vertices_.empty()) return;
    if (texture) texture->bind();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_ALPHA_TEST);
    // Each vertex is eight floats: position at offset 0, texture coordinates at 2 and colour at 4.
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, stride, vertices_.data());
    glTexCoordPointer(2, GL_FLOAT, stride, vertices_.data() + 2);
    glColorPointer(4, GL_FLOAT, stride, vertices_.data() + 4);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertices_.size() / 8));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Drawing with a colour array leaves the current colour undefined, so it is reset to opaque
    // white for later drawing.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
