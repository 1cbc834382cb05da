#pragma once

// Where the game screen prints the numbers of its HUD: the text centred on x,
// standing on the base line y, at this size. The content generator draws the
// plaque behind each number and its caption from the same table, above the
// number in the bottom corners, below it in the top ones.
struct HudPlace {
    enum Value { kHumanZone, kComputerZone, kMoney, kLives, kScore, kLevel, kCount };

    const char* caption;
    float x;
    float y;
    float size;
    bool captionAbove;

    // The plaque: as wide as kPlaqueWidth, centred on x, from plaqueTop()
    // down by plaqueHeight() (its caption included).
    static constexpr float kPlaqueWidth = 100;
    constexpr float plaqueLeft() const { return x - kPlaqueWidth / 2; }
    constexpr float plaqueTop() const { return captionAbove ? y - size - 17 : y - size - 6; }
    constexpr float plaqueHeight() const { return size + (captionAbove ? 21 : 27); }
    // The caption: centred on x, its letters centred on this height.
    constexpr float captionY() const { return captionAbove ? plaqueTop() + 9 : y + 12; }
    // A band across the plaque around its caption, inside the plaque's rim
    // and clear of the number: a picture of the band with another caption,
    // drawn over the plaque, changes the caption alone.
    static constexpr float kCaptionBandWidth = 80;
    static constexpr float kCaptionBandHeight = 16;
    constexpr float captionBandLeft() const { return x - kCaptionBandWidth / 2; }
    constexpr float captionBandTop() const { return captionY() - kCaptionBandHeight / 2; }
};

inline constexpr HudPlace kHudPlaces[HudPlace::kCount] = {
    {"YOUR ZONE", 80, 40, 24, false}, {"COMPUTER", 718, 40, 24, false}, {"MONEY", 67, 90, 22, false},
    {"LIVES", 72, 500, 24, true},     {"SCORE", 81, 550, 24, true},     {"LEVEL", 717, 550, 24, true},
};

// Alone in the garden the computer's corner shows the garden's target, under its own caption.
inline constexpr HudPlace::Value kSoloTargetPlace = HudPlace::kComputerZone;
inline constexpr const char* kSoloTargetCaption = "TARGET";
