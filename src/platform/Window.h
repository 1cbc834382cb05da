#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

// The game's one top-level window with its OpenGL context.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window hidden and resizable; with fullScreen it covers the
    // monitor its place lies on. False (and no window) when it cannot be made.
    bool create(const std::string& title, int left, int top, int width, int height, bool fullScreen);
    // Creates a double-buffered RGBA context with a depth buffer and makes it current.
    bool createContext();
    // Deletes the context (if any), then the window.
    void destroy();

    bool exists() const { return window_ != nullptr; }
    bool hasContext() const { return context_ != nullptr; }
    // The id that events from this window carry.
    std::uint32_t id() const;
    // Whether the window covers the desktop now.
    bool isFullScreen() const;
    // Whether the window has the keyboard focus.
    bool hasFocus() const;

    // Shows the window and brings it to the front; true when it got the
    // keyboard focus (waits a moment for it).
    bool show();
    void hide();
    void minimize();
    // Switches the window itself between full screen on its monitor and a
    // window; the context stays. False when the window system refused.
    bool setFullScreen(bool fullScreen);
    // Size of the window on the desktop in the window system's units (on a
    // scaled output fewer than its pixels); mouse events count in them.
    void extent(int& width, int& height) const;
    // Sets the size extent() reports (in a window, not full screen).
    void setSize(int width, int height);
    // The picture the desktop shows for the window: RGBA rows top to bottom.
    void setIcon(const unsigned char* rgba, int width, int height);
    // Presents the back buffer.
    void swap();
    // A rectangle of the drawable in pixels, counted from its bottom-left corner.
    struct Part {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // Whether parts of the back buffer can be copied to the screen, the back
    // buffer keeping its picture (set with the context): frames may then redraw
    // only what changed.
    bool presentsParts() const { return copyPart_ != nullptr; }
    // Copies these parts of the back buffer, drawn for a drawable of
    // width x height pixels, to the screen; the back buffer stays as it is.
    // When the drawable has another size by now, the whole back buffer is
    // swapped instead (its picture is then undefined) and the answer is false.
    bool presentParts(const std::vector<Part>& parts, int width, int height);
    // Whether the driver accepted a swap that waits for the display (set with the context).
    bool swapIntervalAccepted() const { return swapInterval_; }
    // The refresh rate of the display the window is on, in Hz; 0 when unknown.
    int refreshRate() const;

    // Top-left corner on the desktop.
    void position(int& left, int& top) const;
    void setPosition(int left, int top);
    // Size of the drawable area in pixels.
    void size(int& width, int& height) const;

private:
    void findPartCopy();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool swapInterval_ = false;
    // The window system's copy of a part of the back buffer, or null.
    void (*copyPart_)(void* display, unsigned long drawable, int x, int y, int width, int height) = nullptr;
    int (*queryDrawable_)(void* display, unsigned long drawable, int attribute, unsigned int* value) = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};

} // namespace platform
