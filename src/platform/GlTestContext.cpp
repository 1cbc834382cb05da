/*
 * Owns a hidden SDL window and its OpenGL context for tests. The constructor either ends with both
 * window_ and context_ set, or leaves both null with error_ filled and gives back everything it
 * took; the destructor undoes only the complete case. readPixels and pixel read the back buffer
 * after glFinish and turn GL's bottom-up rows into the canvas's y-down order.
 */
#include "platform/GlTestContext.h"

#include <SDL.h>
#include <GL/gl.h>

#include <cstdlib>
#include <cstring>

bool GlTestContext::displayAvailable()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

GlTestContext::GlTestContext(int width, int height) : width_(width), height_(height)
{
    // Each context holds its own reference to the video subsystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    // SDL applies these attributes when the window and context are created, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* window = SDL_CreateWindow("tintra-gl", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        error_ = std::string("SDL window: ") + SDL_GetError();
        // Each failure path releases its reference to the video subsystem, keeping the count
        // balanced.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error_ = std::string("GL context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // Assigned only once both exist, so ok() never sees half a context.
    window_ = window;
    context_ = context;
    makeCurrent();
    glViewport(0, 0, width_, height_);
}

GlTestContext::~GlTestContext()
{
    if (!context_) return;
    // The context is released from the window before it is deleted.
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlTestContext::makeCurrent()
{
    if (context_) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void GlTestContext::useCanvasProjection()
{
    glViewport(0, 0, width_, height_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width_, height_, 0.0, -50.0, 50.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void GlTestContext::clear(float r, float g, float b, float a)
{
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<uint8_t> GlTestContext::readPixels()
{
    // Four bytes per RGBA pixel: a width of 800 gives rows of 3200 bytes.
    const size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(stride * static_cast<size_t>(height_));
    // glFinish waits until all queued drawing has landed in the buffer.
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    // Row 0 of the result copies GL's last row: with height 600, output row 0 is GL row 599.
    for (int row = 0; row < height_; ++row)
        std::memcpy(&topDown[static_cast<size_t>(row) * stride],
                    &bottomUp[static_cast<size_t>(height_ - 1 - row) * stride], stride);
    return topDown;
}

GlTestContext::Rgba GlTestContext::pixel(int x, int y)
{
    Rgba p;
    // Outside the canvas the result is an Rgba with every component 0, and nothing is read.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return p;
    uint8_t rgba[4] = {};
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Canvas y is flipped to GL's bottom-up rows: y = 20 at height 600 reads GL row 579.
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    p.r = rgba[0];
    p.g = rgba[1];
    p.b = rgba[2];
    p.a = rgba[3];
    return p;
}

void GlTestContext::swap()
{
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}
