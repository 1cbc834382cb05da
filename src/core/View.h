#pragma once

// The virtual 2D drawing area every screen draws in (800 by 600 units in the
// game) and how it lies in the window's pixels.
class View {
public:
    // Where the canvas lies in a window: top-left corner and size in pixels.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // The largest area of the canvas's shape centred in a window of the given
    // size (black bars fill the rest): how full screen shows the canvas.
    static Area letterbox(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight);
    // A rectangle of the canvas, in canvas units.
    struct CanvasArea {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        bool operator==(const CanvasArea&) const = default;
    };

    void setCanvasSize(int width, int height);
    int canvasWidth() const { return canvasWidth_; }
    int canvasHeight() const { return canvasHeight_; }

    // Where the canvas area starts, from the window's bottom-left corner in
    // pixels (the Application keeps it current).
    void setViewportOrigin(int x, int y);

    // Viewport over the canvas area of the given size, orthographic projection
    // with one unit per canvas pixel and y downward (with flip: upward), and a
    // reset modelview matrix.
    void setOrtho(int windowWidth, int windowHeight, bool flip = false) const;
    // The state a 2D screen starts from, then setOrtho over the given size.
    void setStandard2D(int windowWidth, int windowHeight) const;

    static constexpr double kOrthoNear = -50.0;
    static constexpr double kOrthoFar = 50.0;

private:
    int canvasWidth_ = 1024;
    int canvasHeight_ = 768;
    int originX_ = 0;
    int originY_ = 0;
};
