#pragma once
#include "core/FramePacer.h"
#include "core/FrameTimer.h"
#include "core/Input.h"
#include "core/MusicControl.h"
#include "core/View.h"
#include "platform/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class WindowSlots;
namespace platform { struct Event; }

// The one application object: the window and its OpenGL context, input, the
// frame timer, the canvas, and the two stacks everything on screen lives on:
// screens (the top one is the current view) and dialogs over the top screen.
// Element 0 of each stack is its top. Pushing does not hand over ownership:
// whoever receives a popped screen or dialog (onScreenPopped, onChildClosed)
// deletes or keeps it.
class Application {
public:
    using Hook = std::function<void()>;

    // The client area: the canvas's part of the window, in pixels, left and
    // top always 0: the largest area of the canvas's shape centred in the
    // window or the screen. Mouse coordinates are relative to it.
    struct ClientRect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
    };

    // Starts the video system and the game pads and reads the desktop size.
    // SDL keeps both for the whole process, so one application lives at a
    // time: the program makes it and hands it to whatever needs it.
    Application();
    // Destroys the window and closes the video system and the game pads.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The picture the desktop shows for every window the program opens: RGBA
    // rows top to bottom.
    void setIcon(std::vector<unsigned char> rgba, int width, int height);
    // Sets the size of the virtual drawing area (800 by 600 in the game).
    void setCanvasSize(int width, int height);

    // Creates the borderless window at this place and size with its OpenGL
    // context, starts input, runs the after-create hook and shows the window.
    bool createWindow(const std::string& title, int left, int top, int width, int height);
    // Stores the geometry and creates the window only (hidden, no context).
    bool createBareWindow(const std::string& title, int left, int top, int width, int height);
    // Full screen over the desktop, showing the canvas letterboxed. False for
    // widths 320, 400 and 640 (nothing changes) and when the desktop size
    // cannot be read; true otherwise, also when the window system refused full
    // screen (the program then runs in a window of that size at the top left).
    bool setFullScreen(int width, int height);
    // Back to a window at the geometry it had before full screen; a window that
    // was at the desktop's top or left edge is centred on the desktop.
    void leaveFullScreen();
    // Full screen at the canvas size from a window, or back to the window.
    void toggleFullScreen();
    // Leaves full screen if needed and asks the window system to minimise the
    // window; the minimised state follows its Minimized and Restored events.
    void minimize();
    // Runs the before-destroy hook, stops input, deletes the context and the window.
    void destroyWindow();
    // Shows or hides the window.
    void showWindow(bool show);
    // Ends a frame drawn outside the frame loop (the start-up picture).
    void swapBuffers();

    // Activates the screen, then puts it on top of the screen stack.
    void pushScreen(WindowSlots* screen);
    // Puts the dialog on top of the dialog stack, activates it, then the top screen.
    void pushWindow(WindowSlots* window);
    // Closes the top dialog, else the top screen unless it is the last one.
    // Deferred (the default) happens at the start of the next update, and
    // asking twice before then pops once.
    void pop(bool immediate = false);
    // Takes a screen off the screen stack without telling anyone (start-up
    // replaces its picture screen with the main menu this way).
    bool removeScreen(WindowSlots* screen);
    WindowSlots* topScreen() const;
    WindowSlots* topWindow() const;
    int screenCount() const { return static_cast<int>(screens_.size()); }
    int windowCount() const { return static_cast<int>(windows_.size()); }

    // The frame loop: realtime runs a frame whenever no event waits; otherwise
    // it only handles events. Returns the exit code when the program closes.
    int run(bool realtime = true);
    // One pass of the realtime loop: one event, or a frame when none waits
    // (then a wait for the display's pace), then the focus check of the
    // music. False once the program closes.
    bool runPass();
    // Takes and handles one waiting event; false when there was none.
    bool handleNextEvent();
    // One frame: frame time (at most 30 ms), update, render, present. Where
    // the back buffer keeps its picture between frames and the swap does not
    // wait for the display, a frame after which only time passed redraws and
    // presents only the areas the top screen says changed (none: nothing).
    void runFrame();
    // How many frames since the window was made drew only some areas, or nothing.
    unsigned partialFrames() const { return partialFrames_; }
    // Deferred pop, pending close report, then update of the top dialog or else
    // the top screen; 100 ms sleeps while inactive or minimised; the music's
    // turn (once a frame, whatever is on screen); the frame hook.
    void update(float dt);
    // Draws the top screen, then every dialog from the oldest to the newest.
    void render();

    // Asks the program to end, as the window's close button does.
    void postClose();
    // Whether the program is closing, and with which exit code.
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }

    // Called before the OpenGL context goes away and after a new one exists
    // (textures are released and uploaded again around them).
    void setContextHooks(Hook beforeDestroy, Hook afterCreate);
    // Called at the end of every update (the sound effects' housekeeping).
    void setFrameHook(Hook hook);
    // Called for the desktop's full-screen shortcut (Alt+Enter) instead of
    // toggleFullScreen, so the screens can take part in the switch.
    void setFullScreenKeyHook(Hook hook);
    // Where a screen hears the pointer is while it is off the window (window pixels).
    static constexpr int kOutside = -32768;

    // The client area, as mouse coordinates and the canvas scaling see it.
    const ClientRect& clientRect() const { return client_; }
    // The client area's size in pixels: what setOrtho wants.
    int windowWidth() const { return client_.width(); }
    int windowHeight() const { return client_.height(); }
    // The window's rectangle on the desktop; false without a window.
    bool windowRect(int& left, int& top, int& right, int& bottom) const;
    // The window's size on the desktop as the player made it; in full screen
    // the size it returns to.
    void windowedSize(int& width, int& height) const;
    // Moves the window on the desktop, keeping its size.
    void moveWindow(int left, int top);

    bool isActive() const { return active_; }
    bool isFullScreen() const { return fullScreen_; }
    bool isMinimized() const { return minimized_; }
    bool hasWindow() const { return window_.exists(); }
    const std::string& title() const { return title_; }

    View& view() { return view_; }
    const View& view() const { return view_; }
    Input& input() { return input_; }
    FrameTimer& frameTimer() { return timer_; }
    // What keeps the frames of run() at the display's refresh rate.
    const FramePacer& framePacer() const { return pacer_; }
    // The music player: a silent stand-in until one is handed over. The
    // application gives it its turn once a frame and stops it while the
    // window is in the background.
    MusicControl& music();
    // Hands the music player over; null puts the silent stand-in back.
    void setMusic(std::unique_ptr<MusicControl> player);

private:
    void storeGeometry(const std::string& title, int left, int top, int width, int height);
    bool openWindow(bool fullScreen, bool complete);
    void refreshClientRect();
    // A window that had to be made again could not be: message box, then the normal end.
    void giveUp();
    void dispatch(const platform::Event& event);
    // Draws and presents a frame in parts where that is possible; false when
    // the frame must be drawn whole and swapped.
    bool presentChangedParts();
    // The canvas area's rectangles in window pixels (from the bottom-left
    // corner) covering these canvas areas, overlapping ones joined.
    std::vector<platform::Window::Part> pixelParts(const std::vector<View::CanvasArea>& areas) const;
    void setActive(bool active);
    void popNow();
    void checkFocus();
    WindowSlots* target() const;

    platform::Window window_;
    Input input_;
    View view_;
    std::vector<WindowSlots*> screens_;
    std::vector<WindowSlots*> windows_;
    WindowSlots* closed_ = nullptr;
    bool closePending_ = false;
    bool popRequested_ = false;
    std::string title_;
    bool videoOpen_ = false;
    bool active_ = false;
    bool fullScreen_ = false;
    bool minimized_ = false;
    bool quit_ = false;
    int exitCode_ = 0;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    int savedLeft_ = 0;
    int savedTop_ = 0;
    int savedWidth_ = 0;
    int savedHeight_ = 0;
    int desktopWidth_ = 0;
    int desktopHeight_ = 0;
    ClientRect client_;
    View::Area canvasArea_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    int extentWidth_ = 0;
    int extentHeight_ = 0;
    FrameTimer timer_;
    FramePacer pacer_;
    // What the back buffer holds: nothing known (an event came, the geometry
    // changed), the frame just swapped (the swap also tells the driver the
    // drawable's size), or the picture on screen, drawn for keptScreen_.
    enum class Kept { kNothing, kSwapped, kPicture };
    Kept kept_ = Kept::kNothing;
    WindowSlots* keptScreen_ = nullptr;
    unsigned partialFrames_ = 0;
    bool focus_ = true;
    bool focusSeen_ = false;
    bool musicWasPlaying_ = false;
    std::unique_ptr<MusicControl> music_;
    Hook beforeDestroy_;
    Hook afterCreate_;
    Hook frameHook_;
    Hook fullScreenKeyHook_;
    std::vector<unsigned char> icon_;
    int iconWidth_ = 0;
    int iconHeight_ = 0;
};
