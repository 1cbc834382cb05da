#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An OpenGL context for tests and benchmarks: a hidden SDL window of the
// given size with an OpenGL 2.1 compatibility context, made current on
// construction. Drawing goes to the back buffer, which readPixels reads back,
// so nothing needs to be shown. Under Xvfb use LIBGL_ALWAYS_SOFTWARE=1.
//
//     GlTestContext gl(800, 600);
//     ASSERT_TRUE(gl.ok()) << gl.error();
//     gl.useCanvasProjection();        // 800 x 600 units, y down, like the game
//     ... draw ...
//     GlTestContext::Rgba p = gl.pixel(10, 20);
class GlTestContext {
public:
    struct Rgba {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Rgba&) const = default;
    };

    // Creates the window and the context and makes it current; check ok().
    GlTestContext(int width, int height);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    // True when the context exists and is current.
    bool ok() const { return context_ != nullptr; }
    // Why the context could not be made (empty when ok).
    const std::string& error() const { return error_; }
    // True when a display is at hand for a context (DISPLAY or WAYLAND_DISPLAY is set).
    static bool displayAvailable();

    int width() const { return width_; }
    int height() const { return height_; }

    // Makes this context current again (after another one was used).
    void makeCurrent();
    // Orthographic projection over the whole canvas, y down, depth -50..50, the
    // game's own set-up; modelview identity, viewport the window, depth test off.
    void useCanvasProjection();
    // Clears colour and depth to the given colour (components 0..1).
    void clear(float r, float g, float b, float a = 1.0f);
    // The back buffer as RGBA bytes, top row first (y down, like the canvas).
    std::vector<uint8_t> readPixels();
    // One pixel of the back buffer in canvas coordinates (x right, y down).
    Rgba pixel(int x, int y);
    // Shows the back buffer (for benchmarks that want a real frame).
    void swap();

private:
    void* window_ = nullptr;   // SDL_Window, kept opaque so callers need no SDL headers
    void* context_ = nullptr;  // SDL_GLContext
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};
