#include "ui/UiTrackBar.h"

UiTrackBar::UiTrackBar(UiWindow* parent, Texture* texture)
    : UiControl(parent, texture), thumbWidth_(textureWidth(texture)), thumbHeight_(bandHeight(texture, 2))
{
}

void UiTrackBar::setRange(float minimum, float maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

float UiTrackBar::thumbLeft() const
{
    // An empty range leaves the thumb at the start rather than dividing by zero.
    const float span = maximum_ - minimum_;
    const float offset = span != 0.0f ? (value_ - minimum_) * length_ / span : 0.0f;
    return position_.x + offset;
}

bool UiTrackBar::onLButtonDown(int x, int y, int flags)
{
    dragging_ = false;
    if (!visible_) return false;
    // Only the thumb can be grabbed; a press on the track beside it does nothing.
    if (!inside(static_cast<float>(x), static_cast<float>(y), thumbLeft(), position_.y, thumbWidth_, thumbHeight_))
        return false;
    dragging_ = true;
    return true;
}

bool UiTrackBar::onMouseMove(int x, int y, int flags)
{
    if (!visible_ || !dragging_) return false;
    if (length_ != 0.0f) {
        float v = minimum_ + (static_cast<float>(x) - position_.x - thumbWidth_ / 2.0f) * (maximum_ - minimum_) / length_;
        if (v > maximum_) v = maximum_;
        if (v < minimum_) v = minimum_;
        value_ = v;
    }
    return true;
}

bool UiTrackBar::onLButtonUp(int x, int y, int flags)
{
    if (visible_ && dragging_) report();
    dragging_ = false;
    return false;
}

void UiTrackBar::render()
{
    if (visible_) drawBand(texture_, thumbLeft(), position_.y, thumbWidth_, thumbHeight_, dragging_ ? 2 : 1, 2);
}
