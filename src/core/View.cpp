/*
 * Places the fixed-size canvas in window pixels. letterbox() fits the canvas to the window.
 * setOrtho() passes the stored canvas size and viewport origin to the GL layer, so set those
 * first.
 */
#include "core/View.h"

#include "platform/GlState.h"

View::Area View::letterbox(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight)
{
    Area area{0, 0, windowWidth, windowHeight};
    // If any size is zero or negative, the whole window is returned unchanged.
    if (windowWidth <= 0 || windowHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) return area;
    // Compares aspect ratios in 64-bit without dividing. For example, a 1920x1080 window and an
    // 800x600 canvas give wide 1152000 > tall 864000, so width becomes 864000/600 = 1440 and x =
    // 240.
    long long wide = static_cast<long long>(windowWidth) * canvasHeight;
    long long tall = static_cast<long long>(windowHeight) * canvasWidth;
    if (wide > tall) area.width = static_cast<int>(tall / canvasHeight);   // bars left and right
    else area.height = static_cast<int>(wide / canvasWidth);               // bars above and below
    area.x = (windowWidth - area.width) / 2;
    area.y = (windowHeight - area.height) / 2;
    return area;
}

void View::setCanvasSize(int width, int height)
{
    canvasWidth_ = width;
    canvasHeight_ = height;
}

void View::setViewportOrigin(int x, int y)
{
    originX_ = x;
    originY_ = y;
}

void View::setOrtho(int windowWidth, int windowHeight, bool flip) const
{
    platform::GlState::setOrtho(originX_, originY_, windowWidth, windowHeight, canvasWidth_, canvasHeight_,
                                flip, kOrthoNear, kOrthoFar);
}

void View::setStandard2D(int windowWidth, int windowHeight) const
{
    platform::GlState::standard2D();
    setOrtho(windowWidth, windowHeight);
}
