#pragma once
#include "widgets/UiControl.h"

// One colour of the legend on the game screen's shelf (its flower and the key
// 1 to 6 are part of the background picture): a place the keyboard focus can
// rest on. Enter or Space on it report it to the screen, which then chooses
// that colour. The mouse passes it by.
class LegendKey : public UiControl {
public:
    // The colour (0 to 5) and the size of its place in canvas units.
    LegendKey(UiWindow* parent, int colour, float width, float height);

    Area area() const override { return {position_.x, position_.y, width_, height_}; }
    // Visible and of some size.
    bool takesFocus() const override;
    // Reports the choice.
    bool press() override;

    int colour() const { return colour_; }

private:
    int colour_;
    float width_;
    float height_;
};
