#pragma once

namespace platform {

// The OpenGL state calls the layers without GL of their own need.
namespace GlState {
// Viewport at (x, y) from the window's bottom-left corner with the given size;
// an orthographic projection over the canvas, one unit per canvas pixel, y
// downward (with flip, upward: bottom at -canvasHeight); modelview current and reset.
void setOrtho(int x, int y, int width, int height, double canvasWidth, double canvasHeight,
              bool flip, double zNear, double zFar);
// The state every 2D screen starts from: white clear colour, depth test and
// texturing on, best perspective correction.
void standard2D();
// Points the viewport at the canvas area (x, y from the bottom-left, width,
// height), paints the window black outside it and keeps later drawing and
// clearing inside it. When the area covers the whole window nothing is
// painted and drawing is unrestricted.
void frameCanvas(int windowWidth, int windowHeight, int x, int y, int width, int height);
// The viewport over the canvas area (x, y, width, height, from the window's
// bottom-left corner) with drawing and clearing kept inside one part of the
// window (px, py, pwidth, pheight, in the same pixels).
void framePart(int x, int y, int width, int height, int px, int py, int pwidth, int pheight);
// Drawing reaches every pixel again.
void unrestrict();
// Keeps the clip that stands when it is made (the scissor test and its box)
// and puts it back when it goes, whatever was clipped in between.
class ClipKeeper {
public:
    ClipKeeper();
    ~ClipKeeper();
    ClipKeeper(const ClipKeeper&) = delete;
    ClipKeeper& operator=(const ClipKeeper&) = delete;

private:
    bool wasOn_ = false;
    int box_[4] = {};
};
// Sends the queued drawing to the driver.
void flush();
// The colour of one pixel of the back buffer, x and y from the bottom-left.
void readPixel(int x, int y, unsigned char rgb[3]);
}

} // namespace platform
