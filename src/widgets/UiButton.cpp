/*
 * A four-state picture button that reports its command on the press. A left press on a visible,
 * enabled button reports and plays the click, the release only returns it to hover, and a move
 * sets hover or normal. Disabling forces the disabled band; enabling restores normal only from
 * that band.
 */
#include "widgets/UiButton.h"

#include "widgets/UiContext.h"
#include "widgets/UiWindow.h"

UiButton::UiButton(UiWindow* parent, Texture* texture)
    : UiControl(parent, texture), width_(textureWidth(texture)), height_(bandHeight(texture, 4))
{
}

bool UiButton::contains(float x, float y) const
{
    return inside(x, y, position_.x, position_.y, width_, height_);
}

bool UiButton::onMouseMove(int x, int y, int flags)
{
    if (!visible_) return false;
    // Windows that disable buttons disable them again before each drawing.
    const bool over = contains(static_cast<float>(x), static_cast<float>(y));
    state_ = over ? kHover : kNormal;
    return over;
}

bool UiButton::onLButtonDown(int x, int y, int flags)
{
    // Returning true lets the parent window end its drag.
    if (!visible_ || disabled_ || !contains(static_cast<float>(x), static_cast<float>(y))) return false;
    state_ = kPressed;
    report();
    playClick();
    return true;
}

bool UiButton::onLButtonUp(int x, int y, int flags)
{
    // Only the release that follows this button's own press counts.
    if (!visible_ || disabled_ || state_ != kPressed) return false;
    state_ = kHover;
    return true;
}

bool UiButton::takesFocus() const { return visible_ && (!disabled_ || focusWhileDisabled_); }

bool UiButton::press()
{
    if (!visible_) return false;
    // A visible but disabled button takes the key without reporting.
    if (disabled_) return true;
    report();
    playClick();
    return true;
}

void UiButton::render()
{
    if (visible_) drawBand(texture_, position_.x, position_.y, width_, height_, state_, 4);
}

void UiButton::reset() { state_ = kNormal; }

bool UiButton::setDisabled(bool disabled)
{
    disabled_ = disabled;
    // The state is also the band drawn, so 4 shows the disabled picture.
    if (disabled)
        state_ = kDisabled;
    else if (state_ == kDisabled)
        state_ = kNormal;
    return disabled_;
}

bool UiButton::containsCursor() const
{
    int x = 0;
    int y = 0;
    // The pointer is read in client pixels and then converted to the parent's design units, as
    // mouse events are; without a parent it is compared unconverted.
    UiWindow::cursorInClient(parent_ ? parent_->context().application() : nullptr, x, y);
    if (parent_) parent_->toLogical(x, y);
    return contains(static_cast<float>(x), static_cast<float>(y));
}
