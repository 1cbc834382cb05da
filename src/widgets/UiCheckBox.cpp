#include "widgets/UiCheckBox.h"

UiCheckBox::UiCheckBox(UiWindow* parent, Texture* texture, float labelWidth)
    : UiControl(parent, texture), width_(textureWidth(texture)), height_(bandHeight(texture, 4)),
      labelWidth_(labelWidth)
{
    setPosition(200.0f, 40.0f);
}

bool UiCheckBox::contains(int x, int y) const
{
    return inside(static_cast<float>(x), static_cast<float>(y), position_.x, position_.y, width_ + labelWidth_,
                  height_);
}

bool UiCheckBox::onMouseMove(int x, int y, int flags)
{
    if (contains(x, y)) {
        if (state_ == kClear || state_ == kTicked) ++state_;
        return true;
    }
    if (state_ == kClearHover || state_ == kTickedHover) --state_;
    return false;
}

bool UiCheckBox::onLButtonUp(int x, int y, int flags)
{
    // The hover states say the pointer is over the box: a toggle needs that.
    if (state_ == kClearHover)
        state_ = kTickedHover;
    else if (state_ == kTickedHover)
        state_ = kClearHover;
    else
        return false;
    report();
    return true;
}

bool UiCheckBox::onLButtonDown(int x, int y, int flags)
{
    if (!contains(x, y)) return false;
    playClick();
    return true;
}

bool UiCheckBox::press()
{
    // Ticked and clear swap; whether the pointer is over it stays as it was.
    state_ += state_ > kClearHover ? -2 : 2;
    playClick();
    report();
    return true;
}

void UiCheckBox::render() { drawBand(texture_, position_.x, position_.y, width_, height_, state_, 4); }
