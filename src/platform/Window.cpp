#include "platform/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace platform {

Window::~Window() { destroy(); }

bool Window::create(const std::string& title, int left, int top, int width, int height, bool fullScreen)
{
    destroy();
    // A desktop window: resizable, drawn at the output's full resolution on
    // scaled outputs.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Full screen is the window manager's job; without one the window
        // must cover the monitor by its own geometry: the one the window's
        // place lies on.
        const SDL_Rect place{left, top, width, height};
        int display = SDL_GetRectDisplayIndex(&place);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0) {
            left = bounds.x;
            top = bounds.y;
            width = bounds.w;
            height = bounds.h;
        }
    }
    // The attributes belong to the window's visual, so they are set before it exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    window_ = SDL_CreateWindow(title.c_str(), left, top, width, height, flags);
    return window_ != nullptr;
}

bool Window::createContext()
{
    if (!window_) return false;
    if (!context_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;
    SDL_GL_MakeCurrent(window_, context_);
    // Pace frames by the display where the driver allows it.
    swapInterval_ = SDL_GL_SetSwapInterval(1) == 0;
    findPartCopy();
    return true;
}

void Window::findPartCopy()
{
    // On X11 with a GLX context the MESA copy of a part of the back buffer
    // leaves the back buffer whole, so a frame may redraw and present only
    // what changed. Other window systems (and EGL contexts) swap whole frames.
    copyPart_ = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
    using CurrentContext = void* (*)();
    using Extensions = const char* (*)(void*, int);
    auto currentContext = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!currentContext || !extensions || !currentContext()) return;
    Display* display = info.info.x11.display;
    const char* names = extensions(display, DefaultScreen(display));
    if (!names || !std::strstr(names, "GLX_MESA_copy_sub_buffer")) return;
    queryDrawable_ = reinterpret_cast<decltype(queryDrawable_)>(SDL_GL_GetProcAddress("glXQueryDrawable"));
    if (!queryDrawable_) return;
    copyPart_ = reinterpret_cast<decltype(copyPart_)>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    display_ = display;
    drawable_ = info.info.x11.window;
}

bool Window::presentParts(const std::vector<Part>& parts, int width, int height)
{
    if (!window_ || !context_) return false;
    // A part copied from a back buffer of another size than the drawable
    // reaches outside it: the window system refuses that with an error.
    constexpr int kGlxWidth = 0x801D;
    constexpr int kGlxHeight = 0x801E;
    unsigned int nowWidth = 0;
    unsigned int nowHeight = 0;
    if (copyPart_) {
        queryDrawable_(display_, drawable_, kGlxWidth, &nowWidth);
        queryDrawable_(display_, drawable_, kGlxHeight, &nowHeight);
    }
    if (!copyPart_ || static_cast<int>(nowWidth) != width || static_cast<int>(nowHeight) != height) {
        swap();
        return false;
    }
    for (const Part& p : parts)
        if (p.width > 0 && p.height > 0) copyPart_(display_, drawable_, p.x, p.y, p.width, p.height);
    return true;
}

void Window::destroy()
{
    if (context_) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        swapInterval_ = false;
        copyPart_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

int Window::refreshRate() const
{
    if (!window_) return 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

std::uint32_t Window::id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

bool Window::isFullScreen() const
{
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Window::hasFocus() const
{
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool Window::show()
{
    if (!window_) return false;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    // The focus arrives a moment after the window appears; the game should
    // start out knowing whether it has it. Without a window manager nobody
    // hands it over, so after a short wait the window takes it itself.
    // Events stay queued meanwhile.
    auto waitForFocus = [this](Uint32 ms) {
        Uint32 start = SDL_GetTicks();
        while (!hasFocus() && SDL_GetTicks() - start < ms) {
            SDL_Delay(2);
            SDL_PumpEvents();
        }
        return hasFocus();
    };
    if (waitForFocus(100)) return true;
    SDL_SetWindowInputFocus(window_);
    return waitForFocus(250);
}

bool Window::setFullScreen(bool fullScreen)
{
    if (!window_) return false;
    return SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void Window::extent(int& width, int& height) const
{
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void Window::setSize(int width, int height)
{
    if (window_) SDL_SetWindowSize(window_, width, height);
}

void Window::setIcon(const unsigned char* rgba, int width, int height)
{
    if (!window_ || !rgba || width <= 0 || height <= 0) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void Window::hide()
{
    if (window_) SDL_HideWindow(window_);
}

void Window::minimize()
{
    if (window_) SDL_MinimizeWindow(window_);
}

void Window::swap()
{
    if (window_ && context_) SDL_GL_SwapWindow(window_);
}

void Window::position(int& left, int& top) const
{
    left = top = 0;
    if (window_) SDL_GetWindowPosition(window_, &left, &top);
}

void Window::setPosition(int left, int top)
{
    if (window_) SDL_SetWindowPosition(window_, left, top);
}

void Window::size(int& width, int& height) const
{
    width = height = 0;
    if (!window_) return;
    // A window switched to full screen learns its new size only from a later
    // event; the display it covers is known at once.
    if (isFullScreen()) {
        SDL_DisplayMode mode;
        int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0) {
            width = mode.w;
            height = mode.h;
            return;
        }
    }
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

} // namespace platform
