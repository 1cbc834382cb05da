/*
 * A legend key is a focusable control only while visible and sized, and a press reports it and
 * counts as handled.
 */
#include "game/LegendKey.h"

LegendKey::LegendKey(UiWindow* parent, int colour, float width, float height)
    : UiControl(parent, nullptr), colour_(colour), width_(width), height_(height)
{
}

bool LegendKey::takesFocus() const { return visible_ && width_ > 0.0f && height_ > 0.0f; }

bool LegendKey::press()
{
    report();
    return true;
}
