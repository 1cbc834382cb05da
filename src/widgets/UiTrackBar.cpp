/*
 * A slider control that maps a value in a range to a thumb position along a track. thumbLeft turns
 * the value into an x, and valueAt turns a pointer x back into a value. Presses and drags set the
 * value silently, and it is reported on button up. Keys go through stepBy and moveTo, which clamp
 * and report at once. The shared dragging_ flag picks the picture band and blocks keys mid-drag.
 */
#include "widgets/UiTrackBar.h"

#include "platform/Keyboard.h"

#include <algorithm>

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
    // With range 0..10, length 100 and value 5, the offset is 50.
    const float offset = span != 0.0f ? (value_ - minimum_) * length_ / span : 0.0f;
    return position_.x + offset;
}

bool UiTrackBar::onLButtonDown(int x, int y, int flags)
{
    // Cleared first so that a press that misses leaves no stale drag.
    dragging_ = false;
    if (!visible_) return false;
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (inside(fx, fy, thumbLeft(), position_.y, thumbWidth_, thumbHeight_)) {
        dragging_ = true;
        return true;
    }
    // A press on the track beside the thumb brings the thumb under the pointer, held.
    if (!inside(fx, fy, position_.x, position_.y, length_ + thumbWidth_, thumbHeight_)) return false;
    value_ = valueAt(x);
    dragging_ = true;
    return true;
}

float UiTrackBar::valueAt(int x) const
{
    if (length_ == 0.0f) return value_;
    // Half the thumb width is taken off so the thumb centres on the pointer. With range 0..10,
    // length 100 and position.x 0, an x of 55 + thumbWidth/2 gives 5.5.
    const float v = minimum_ + (static_cast<float>(x) - position_.x - thumbWidth_ / 2.0f) * (maximum_ - minimum_) / length_;
    return std::clamp(v, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
}

void UiTrackBar::moveTo(float value)
{
    value = std::clamp(value, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
    // An unchanged value, such as Home at the minimum, reports nothing.
    if (value == value_) return;
    value_ = value;
    report();
}

void UiTrackBar::stepBy(int steps)
{
    if (visible_ && step_ != 0.0f) moveTo(value_ + static_cast<float>(steps) * step_);
}

void UiTrackBar::onKeyDown(int key)
{
    namespace Keyboard = platform::Keyboard;
    if (!visible_ || step_ == 0.0f || dragging_) return;
    switch (key) {
    case Keyboard::kLeft:
    case Keyboard::kDown: stepBy(-1); break;
    case Keyboard::kRight:
    case Keyboard::kUp: stepBy(1); break;
    case Keyboard::kPageDown: stepBy(-10); break;
    case Keyboard::kPageUp: stepBy(10); break;
    case Keyboard::kHome: moveTo(minimum_); break;
    case Keyboard::kEnd: moveTo(maximum_); break;
    default: break;
    }
}

bool UiTrackBar::keepsKey(int key) const
{
    return key == platform::Keyboard::kLeft || key == platform::Keyboard::kRight;
}

bool UiTrackBar::onMouseMove(int x, int y, int flags)
{
    if (!visible_ || !dragging_) return false;
    value_ = valueAt(x);
    return true;
}

bool UiTrackBar::onLButtonUp(int x, int y, int flags)
{
    // Reports the drag's final value even when it ended where it began.
    if (visible_ && dragging_) report();
    dragging_ = false;
    return false;
}

void UiTrackBar::render()
{
    if (visible_) drawBand(texture_, thumbLeft(), position_.y, thumbWidth_, thumbHeight_, dragging_ ? 2 : 1, 2);
}
