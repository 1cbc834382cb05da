#pragma once
#include "core/View.h"

#include <vector>

class UiControl;

// What the Application calls on the screens and dialogs of its stacks, in a
// fixed order of virtual slots; the UI toolkit's window base derives from it.
// Every body is empty here: a screen overrides what it handles.
class WindowSlots {
public:
    // Slot 0. The opener deletes a screen or dialog; the stacks never do.
    virtual ~WindowSlots() = default;
    // Slot 1: one frame's work; dt is the frame time in milliseconds (at most 30).
    virtual void update(float dt) {}
    // Slot 2: draws the window.
    virtual void render() {}
    // Slot 3: sets up the OpenGL state and projection the window draws with.
    virtual void activate() {}
    // Slot 4: a key went down (key code of platform/Keyboard.h).
    virtual void onKeyDown(int key) {}
    // Slot 5: a character was typed.
    virtual void onChar(int ch, int repeat) {}
    // Slot 6: the mouse moved; client-area pixels and key-state flags.
    virtual void onMouseMove(int x, int y, int flags) {}
    // Slot 7: the left button went up.
    virtual void onLButtonUp(int x, int y, int flags) {}
    // Slot 8: the left button went down.
    virtual void onLButtonDown(int x, int y, int flags) {}
    // Slot 9: the right button went up.
    virtual void onRButtonUp(int x, int y, int flags) {}
    // Slot 10: a control of this window reports an activation (the toolkit calls it).
    virtual void onControl(UiControl* control) {}
    // Slot 11: a dialog over this window was closed, with its result.
    virtual void onChildClosed(int result, WindowSlots* window) {}
    // Slot 12: the screen over this one was popped; this one is the top again.
    virtual void onScreenPopped(WindowSlots* previous) {}
    // Slot 13: the Alt+F4 shortcut was used; the top screen decides what to do.
    virtual void onCloseRequest() {}

    // A game pad's button (platform/GamePads.h) went down; the stick gives directions.
    virtual void onPadButton(int button) {}
    // Before onKeyDown: the window's keyboard focus may use a key up (moving
    // about, pressing the focused control); true: onKeyDown does not follow.
    virtual bool onNavigationKey(int key) { return false; }

    // Where the next picture can differ from the last one drawn when only
    // time passed since (no input, the same screen on top and no dialog):
    // canvas rectangles appended to `areas`, none when it stays as it was.
    // False (the default) when it may differ anywhere.
    virtual bool changedAreas(std::vector<View::CanvasArea>& areas) { return false; }
    // The areas changedAreas gave have all been drawn (render was called
    // once for each, drawing limited to it).
    virtual void partsDrawn() {}

    // The result code a closed dialog hands to the window below.
    virtual int result() const { return 0; }
};
