#pragma once
#include "widgets/UiControl.h"

// A check box with its caption beside it: the hit area reaches labelWidth
// to the right of the box. Its picture holds four bands: clear, clear under
// the pointer, ticked, ticked under the pointer. A release over it toggles it.
// A check box is always shown and always takes input (visibility is ignored).
class UiCheckBox : public UiControl {
public:
    enum State : int { kClear = 1, kClearHover = 2, kTicked = 3, kTickedHover = 4 };

    // Size: the texture's width and a quarter of its height.
    UiCheckBox(UiWindow* parent, Texture* texture, float labelWidth);

    bool onMouseMove(int x, int y, int flags) override;
    bool onLButtonUp(int x, int y, int flags) override;
    bool onLButtonDown(int x, int y, int flags) override;
    void render() override;
    // The box and its caption.
    Area area() const override { return {position_.x, position_.y, width_ + labelWidth_, height_}; }
    bool takesFocus() const override { return !disabled_; }
    // Toggles the box with the click and reports it.
    bool press() override;

    // Whether the box is ticked (under the pointer or not).
    bool isTicked() const { return state_ > kClearHover; }
    // Ticks or clears the box (not under the pointer, not reported).
    void setTicked(bool ticked) { state_ = ticked ? kTicked : kClear; }
    // The visual state (kClear..kTickedHover), also the band drawn.
    int state() const { return state_; }

private:
    bool contains(int x, int y) const;

    float width_;
    float height_;
    float labelWidth_;
    int state_ = kClear;
};
