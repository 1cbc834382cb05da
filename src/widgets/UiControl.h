#pragma once
#include "core/Vec3.h"

#include <string>

class PropertyFile;
class Texture;
class UiWindow;

// The base of every interactive piece of a window. A window hands each of its
// controls every event it gets, in logical units (y down, origin at the
// window's or dialog's top-left corner); a control reports an activation by
// calling its parent's onControl with itself. A control's picture is one
// texture cut into equal horizontal bands, one per visual state.
class UiControl {
public:
    // parent: the window to report to; texture: the picture (may be null).
    UiControl(UiWindow* parent, Texture* texture);
    virtual ~UiControl() = default;
    UiControl(const UiControl&) = delete;
    UiControl& operator=(const UiControl&) = delete;

    // The pointer moved; true when it is over the control (a hit).
    virtual bool onMouseMove(int x, int y, int flags) { return false; }
    // The left button went up; true when the control took it.
    virtual bool onLButtonUp(int x, int y, int flags) { return false; }
    // The right button went up; true when the control took it.
    virtual bool onRButtonUp(int x, int y, int flags) { return false; }
    // The left button went down; true when the control took it (stops window dragging).
    virtual bool onLButtonDown(int x, int y, int flags) { return false; }
    // A key went down (key codes of platform/Keyboard.h).
    virtual void onKeyDown(int key) {}
    // A character was typed.
    virtual void onChar(int code, int repeat) {}
    // One frame's time, in milliseconds.
    virtual void update(float dt) {}
    // Draws the control.
    virtual void render() {}
    // The window became the top again: drop hover and press states.
    virtual void reset() {}
    // Enables or disables the control; returns the new value.
    virtual bool setDisabled(bool disabled);
    // Whether the control is disabled.
    virtual bool isDisabled() const { return disabled_; }

    // ---- keyboard focus ----
    // A rectangle in the window's logical units.
    struct Area {
        float left, top, width, height;
    };
    // What the focus ring goes round and key moves measure from.
    virtual Area area() const { return {position_.x, position_.y, 0.0f, 0.0f}; }
    // Whether the keyboard focus may rest on the control now (none by default).
    virtual bool takesFocus() const { return false; }
    // Enter or Space on the focused control; false when it has no use for them.
    virtual bool press() { return false; }
    // Whether the focused control keeps a navigation key (an arrow) for itself.
    virtual bool keepsKey(int key) const { return false; }
    // The keyboard focus came to the control (true) or left it.
    virtual void setKeyFocus(bool focused) { keyFocus_ = focused; }
    bool hasKeyFocus() const { return keyFocus_; }
    // Whether a key (platform/Keyboard.h code) is held now, as its window's context reads the keys.
    bool keyHeld(int key) const;

    // Top-left corner in the window's logical units (z is kept, not drawn).
    void setPosition(float x, float y, float z = 0.0f) { position_ = {x, y, z}; }
    const Vec3& position() const { return position_; }
    // Places the control from the layout keys "<name>.x", "<name>.y" and "<name>.z"; absent keys give 0.
    void loadPosition(const PropertyFile& layout, const std::string& name);
    // Hidden controls neither draw nor take input.
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // The window the control reports to, and its picture (may be null).
    UiWindow* parent() const { return parent_; }
    Texture* texture() const { return texture_; }

    // Whether (x, y) lies in the rectangle; each edge is truncated toward zero
    // and all four are inclusive.
    static bool inside(float x, float y, float left, float top, float width, float height);
    // Draws the quad (x, y)-(x + width, y + height) at depth 0 with band
    // `band` (1-based) of `bands` of the texture, blended; an untextured quad
    // when texture is null. Band k's v runs from k/bands at the top edge to
    // (k - 1)/bands at the bottom edge.
    static void drawBand(const Texture* texture, float x, float y, float width, float height, int band, int bands);
    // The width of the texture, or 0 without one.
    static float textureWidth(const Texture* texture);
    // The height of one of `bands` bands of the texture, or 0 without one.
    static float bandHeight(const Texture* texture, int bands);

protected:
    // Tells the parent that this control was activated.
    void report();
    // The button click (sound 1001) through the parent window's context,
    // restarted when already playing.
    void playClick() const;

    UiWindow* parent_;
    Texture* texture_;
    Vec3 position_;
    bool visible_ = true;
    bool disabled_ = false;
    bool keyFocus_ = false;
};
