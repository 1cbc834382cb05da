#pragma once
#include "ui/UiControl.h"

// A slider: a thumb dragged along a track of `length` window units, from
// `minimum` at the position to `maximum` at position + length. The track is
// part of the window's background; the picture is the thumb, two bands
// (normal, dragging). The value is reported when a drag ends.
class UiTrackBar : public UiControl {
public:
    // Range 0..10, value 5, length 100; thumb size from the texture.
    UiTrackBar(UiWindow* parent, Texture* texture);

    bool onMouseMove(int x, int y, int flags) override;
    bool onLButtonUp(int x, int y, int flags) override;
    bool onLButtonDown(int x, int y, int flags) override;
    void render() override;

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
    float value_ = 5.0f;
    float minimum_ = 0.0f;
    float maximum_ = 10.0f;
    float thumbWidth_;
    float length_ = 100.0f;
    float thumbHeight_;
    bool dragging_ = false;
};
