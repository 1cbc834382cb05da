#pragma once
#include "widgets/UiControl.h"

// A push button. Its picture holds four bands: normal, hover, pressed,
// disabled. The command is reported on the press, not on the release.
class UiButton : public UiControl {
public:
    enum State : int { kNormal = 1, kHover = 2, kPressed = 3, kDisabled = 4 };

    // Size: the texture's width and a quarter of its height.
    UiButton(UiWindow* parent, Texture* texture);

    bool onMouseMove(int x, int y, int flags) override;
    bool onLButtonUp(int x, int y, int flags) override;
    bool onLButtonDown(int x, int y, int flags) override;
    void render() override;
    void reset() override;
    bool setDisabled(bool disabled) override;
    Area area() const override { return {position_.x, position_.y, width_, height_}; }
    // Visible and enabled (or, when set, disabled too).
    bool takesFocus() const override;
    // Reports the command with the click; a disabled button only uses the key up.
    bool press() override;

    // Whether the keyboard focus may rest on the button while it is disabled
    // (to read what it would do); off by default.
    void setFocusWhileDisabled(bool on) { focusWhileDisabled_ = on; }

    // Whether the application's current pointer lies over the button.
    bool containsCursor() const;
    // The visual state (kNormal..kDisabled), also the band drawn.
    int state() const { return state_; }
    // Size in window units: the picture's width and a quarter of its height.
    float width() const { return width_; }
    float height() const { return height_; }

private:
    bool contains(float x, float y) const;

    float width_;
    float height_;
    int state_ = kNormal;
    bool focusWhileDisabled_ = false;
};
