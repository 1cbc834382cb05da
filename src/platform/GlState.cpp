/*
 * Sets fixed-function OpenGL state on whatever context is current: the viewport and an
 * orthographic projection, the 2D defaults, and a scissor clip around the canvas that framePart
 * narrows, unrestrict lifts and ClipKeeper saves and puts back. None of these calls makes a
 * context current, so one must already be.
 */
#include "platform/GlState.h"

#include <GL/gl.h>

namespace platform::GlState {

void setOrtho(int x, int y, int width, int height, double canvasWidth, double canvasHeight,
              bool flip, double zNear, double zFar)
{
    glViewport(x, y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom edge canvasHeight and top 0 turn y downward: with canvasHeight 600, y = 600 lands on
    // the viewport's bottom row; with flip the bottom edge is -600 instead.
    glOrtho(0.0, canvasWidth, flip ? -canvasHeight : canvasHeight, 0.0, zNear, zFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void standard2D()
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void frameCanvas(int windowWidth, int windowHeight, int x, int y, int width, int height)
{
    glViewport(x, y, width, height);
    // The canvas covers the window, so there is no border to paint and clears must reach every
    // pixel.
    if (x <= 0 && y <= 0 && width >= windowWidth && height >= windowHeight) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The caller's clear colour is saved and restored around the black fill, so later clears keep
    // their colour.
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // Scissor goes off before the fill so the black reaches the whole window, not just an earlier
    // clip box.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
}

void framePart(int x, int y, int width, int height, int px, int py, int pwidth, int pheight)
{
    glViewport(x, y, width, height);
    glScissor(px, py, pwidth, pheight);
    glEnable(GL_SCISSOR_TEST);
}

void unrestrict() { glDisable(GL_SCISSOR_TEST); }

ClipKeeper::ClipKeeper()
{
    wasOn_ = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, box_);
}

ClipKeeper::~ClipKeeper()
{
    glScissor(box_[0], box_[1], box_[2], box_[3]);
    if (wasOn_) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
}

void flush() { glFlush(); }

void readPixel(int x, int y, unsigned char rgb[3])
{
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer holds the frame before it is swapped to the screen.
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

} // namespace platform::GlState
