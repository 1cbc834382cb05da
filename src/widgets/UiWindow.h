#pragma once
#include "core/WindowSlots.h"
#include "platform/Keyboard.h"

#include <vector>

class Application;
class Texture;
class UiContext;
class UiControl;

// The base of every screen and dialog. It holds the window's controls (not
// owned: the concrete window creates and deletes them) and hands each of them
// every event, in list order, with no capture and no early stop. With a design
// size it converts client pixels into logical units before the controls see
// them. A movable window carries the desktop window along when the left
// button is held on its own surface (not on a control) and the mouse moves.
// The keys move a focus between the controls that take it: Tab and Shift+Tab
// in reading order (rows top to bottom, each left to right), the arrows to the
// nearest control that way; Enter or Space press the focused control. Its
// ring shows once such a key has been used, until the next mouse press.
// Every window holds the program's UiContext, given by whoever opens it.
class UiWindow : public WindowSlots {
public:
    // The key that closes menu windows, quits from the main menu and leaves
    // the game, and the one that minimises from the main menu. The settings
    // do not keep them: they never change.
    static constexpr int kCancelKey = platform::Keyboard::kEscape;
    static constexpr int kConfirmKey = platform::Keyboard::kEnter;

    // `context` must outlive the window.
    explicit UiWindow(UiContext& context) : context_(context) {}
    ~UiWindow() override = default;
    UiWindow(const UiWindow&) = delete;
    UiWindow& operator=(const UiWindow&) = delete;

    // Stops a drag once the pointer has left the desktop window, then updates the controls.
    void update(float dt) override;
    // Draws the controls.
    void render() override;
    // The window became the top: stops dragging, resets the controls.
    void activate() override;
    // Passes the key to the controls.
    void onKeyDown(int key) override;
    // Passes the character to the controls.
    void onChar(int ch, int repeat) override;
    // Moves the desktop window while dragging, then the controls; a hit stops the drag.
    void onMouseMove(int x, int y, int flags) override;
    // Ends a drag; the controls.
    void onLButtonUp(int x, int y, int flags) override;
    // Starts a drag at the pointer; the controls; a hit stops the drag.
    void onLButtonDown(int x, int y, int flags) override;
    // Ends a drag; the controls.
    void onRButtonUp(int x, int y, int flags) override;
    // A control of this window was activated; the base stops dragging.
    void onControl(UiControl* control) override;
    // Tab, Shift+Tab and the arrows move the focus (unless the focused control
    // keeps the key); Enter and Space press the focused control. The first
    // such key only shows the ring (or goes to the control that keeps it).
    bool onNavigationKey(int key) override;
    // The pad as the keys: D-pad and stick the arrows, A (and Start) Enter,
    // B the cancel key, the shoulders Shift+Tab and Tab. The first A only
    // shows the ring.
    void onPadButton(int button) override;
    // The result a closed dialog hands to the window below.
    int result() const override { return result_; }

    // What the window and its controls draw and read with.
    UiContext& context() const { return context_; }
    // Sets the result the window below gets when this one closes from the dialog stack.
    void setResult(int result) { result_ = result; }
    // Appends a control (not owned) to the list events go to.
    void addControl(UiControl* control);
    // The controls in the order they were added.
    const std::vector<UiControl*>& controls() const { return controls_; }
    // Whether dragging moves the desktop window (menu windows in windowed mode).
    void setMovable(bool movable) { movable_ = movable; }
    bool isMovable() const { return movable_; }
    // Whether the left button is held on the window's own surface.
    bool isDragging() const { return dragging_; }

    // The logical size the window is laid out in (800 x 600): mouse events
    // are scaled from the client size the Application stores to this size.
    // 0 (the default) leaves client pixels as they are (the game screen).
    void setDesignSize(float width, float height);
    float designWidth() const { return static_cast<float>(designWidth_); }
    float designHeight() const { return static_cast<float>(designHeight_); }
    // Client pixels to this window's logical units (what its controls get).
    virtual void toLogical(int& x, int& y) const;

    // ---- keyboard focus ----
    // The control the focus rests on, or null.
    UiControl* keyFocus() const { return focus_; }
    // Moves the focus to a control of this window (null: nowhere).
    void setKeyFocus(UiControl* control);
    // Where the focus starts when the keys are first used (default: the first in reading order).
    void setFirstFocus(UiControl* control) { firstFocus_ = control; }
    // The controls that take the focus now, in reading order.
    std::vector<UiControl*> focusOrder() const;
    // Whether the keys have been used to move about since the last mouse press
    // (in any window of the context: a window opened from the keys shows its ring at once).
    bool keysInUse() const;
    void setKeysInUse(bool inUse);
    // Draws the focus ring round the focused control when the keys are in use.
    void drawFocusRing() const;
    // Draws a focus ring round a rectangle of logical units.
    static void drawRing(float left, float top, float width, float height);

    // Scales client pixels to a design size by the application's client
    // size, truncating toward zero; unchanged without an application, a
    // window or a design size.
    static void scaleToDesign(const Application* app, int& x, int& y, double designWidth, double designHeight);
    // The pointer in client-area pixels; (0, 0) without an application.
    static void cursorInClient(Application* app, int& x, int& y);
    // Draws a 1024 x 1024 background picture centred on the 800 x 600 canvas.
    static void drawBackground(const Texture* picture);

private:
    template <class F>
    void each(F f);
    using MouseSlot = bool (UiControl::*)(int, int, int);
    // Converts to logical units and hands the event to every control; with
    // hitStopsDrag a control that reports a hit ends the window's drag.
    void dispatchMouse(MouseSlot slot, int x, int y, int flags, bool hitStopsDrag);
    // Keeps the pointer's desktop position from an event's client pixels; false without a window.
    bool trackPointer(int x, int y);
    // Puts the focus where it starts when it rests nowhere usable.
    void ensureFocus();
    // A key as the Application hands it: to the focus first, then, unless used up, to onKeyDown.
    void routeKey(int key);
    // Shows the ring and puts the focus where it starts; false when the ring showed already.
    bool revealFocus();
    // Moves the focus to the next (or previous) control of the reading order, round the end.
    void stepFocus(bool back);
    // The nearest control from the focus in a direction (dx, dy of -1, 0, 1), or null.
    UiControl* nearestToward(int dx, int dy) const;

    UiContext& context_;
    std::vector<UiControl*> controls_;
    int result_ = 0;
    bool dragging_ = false;
    bool movable_ = false;
    int pressX_ = 0;       // desktop pixels, where the drag last carried the window from
    int pressY_ = 0;
    int pointerX_ = 0;     // desktop pixels, from the latest mouse event
    int pointerY_ = 0;
    double designWidth_ = 0.0;
    double designHeight_ = 0.0;
    UiControl* focus_ = nullptr;
    UiControl* firstFocus_ = nullptr;
};
