#pragma once
#include "widgets/UiControl.h"

// A slider: a thumb dragged along a track of `length` window units, from
// `minimum` at the position to `maximum` at position + length. The track is
// part of the window's background; the picture is the thumb, two bands
// (normal, dragging). A press on the track brings the thumb there and holds
// it; the value is reported when the button is let go. With a step set, the
// arrow keys, Page Up/Down, Home/End and stepBy move it too, reported at once.
class UiTrackBar : public UiControl {
public:
    // Range 0..10, value 5, length 100; thumb size from the texture.
    UiTrackBar(UiWindow* parent, Texture* texture);

    bool onMouseMove(int x, int y, int flags) override;
    bool onLButtonUp(int x, int y, int flags) override;
    bool onLButtonDown(int x, int y, int flags) override;
    // Left/Down one step back, Right/Up one on, Page Down/Up ten, Home/End the ends.
    void onKeyDown(int key) override;
    void render() override;
    // The track the thumb travels over.
    Area area() const override { return {position_.x, position_.y, length_ + thumbWidth_, thumbHeight_}; }
    bool takesFocus() const override { return visible_ && !disabled_ && step_ != 0.0f; }
    // Left and Right move the focused bar.
    bool keepsKey(int key) const override;

    // How far one key press or wheel notch moves the value; 0 (the default) leaves keys alone.
    void setStep(float step) { step_ = step; }
    // Moves the value by `steps` steps, kept in the range, and reports it when it changed.
    void stepBy(int steps);

    // The values at the start and at the end of the track.
    void setRange(float minimum, float maximum);
    // Sets the value as given (a value outside the range draws the thumb off the track).
    void setValue(float value) { value_ = value; }
    float value() const { return value_; }
    // How far the thumb travels from minimum to maximum, in window units.
    void setLength(float length) { length_ = length; }
    // Whether the thumb is held.
    bool isDragging() const { return dragging_; }
    // The thumb's left edge in window units.
    float thumbLeft() const;

private:
    // The value whose thumb is centred on window x, kept in the range.
    float valueAt(int x) const;
    // Sets the value, kept in the range, and reports it when it changed.
    void moveTo(float value);

    float value_ = 5.0f;
    float step_ = 0.0f;
    float minimum_ = 0.0f;
    float maximum_ = 10.0f;
    float thumbWidth_;
    float length_ = 100.0f;
    float thumbHeight_;
    bool dragging_ = false;
};
