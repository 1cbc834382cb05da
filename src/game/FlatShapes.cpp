/*
 * Draws flat shapes in OpenGL immediate mode, each shape in its own glBegin/glEnd pair. The colour
 * and texture state are left exactly as the caller set them.
 */
#include "game/FlatShapes.h"

#include <GL/gl.h>

#include <cmath>

void FlatShapes::rect(float x0, float y0, float x1, float y1)
{
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

void FlatShapes::band(float x0, float y0, float x1, float y1, float half)
{
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.0f) return;
    // The line's unit normal scaled by `half` gives the band's width to each side. A zero-length
    // line draws nothing.
    const float nx = -dy / length * half, ny = dx / length * half;
    glBegin(GL_QUADS);
    glVertex2f(x0 + nx, y0 + ny);
    glVertex2f(x1 + nx, y1 + ny);
    glVertex2f(x1 - nx, y1 - ny);
    glVertex2f(x0 - nx, y0 - ny);
    glEnd();
}

void FlatShapes::ring(float x, float y, float r, float half)
{
    constexpr int kSteps = 28;
    constexpr float kTurn = 2.0f * 3.14159265f;
    glBegin(GL_QUAD_STRIP);
    // 29 pairs of inner and outer points make the ring; the last pair repeats the first angle,
    // which closes it.
    for (int i = 0; i <= kSteps; ++i) {
        const float a = kTurn * static_cast<float>(i) / kSteps;
        glVertex2f(x + std::cos(a) * (r - half), y + std::sin(a) * (r - half));
        glVertex2f(x + std::cos(a) * (r + half), y + std::sin(a) * (r + half));
    }
    glEnd();
}
