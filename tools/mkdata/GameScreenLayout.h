#pragma once
// Where things stand on the 800x600 game screen. The background picture, the
// bonus panel layout and the hint pictures all follow these numbers; the HUD
// value positions are the game's own (text centred on x, standing on y).

namespace layout {

// The board area every level fits in.
constexpr double kBoardLeft = 12, kBoardTop = 16, kBoardRight = 788, kBoardBottom = 548;

struct HudValue {
    const char* caption;
    double x, y, size;   // where the game prints the value
    bool captionAbove;   // caption above the number (bottom corners) or below it
};
constexpr HudValue kHud[] = {
    {"YOUR ZONE", 80, 40, 24, false}, {"COMPUTER", 718, 40, 24, false}, {"MONEY", 67, 90, 22, false},
    {"LIVES", 72, 500, 24, true},     {"SCORE", 81, 550, 24, true},     {"LEVEL", 717, 550, 24, true},
};

// The shelf along the bottom edge with the bonus buttons and the colour legend.
constexpr double kShelfTop = 553;
constexpr int kBonusCount = 11;
constexpr double kBonusX = 6, kBonusY = 556, kBonusW = 48, kBonusH = 42, kBonusStep = 51;
constexpr double kLegendLeft = 574, kLegendStep = 37;

// The main-menu button, top right under the computer's zone.
constexpr double kMenuX = 700, kMenuY = 66, kMenuW = 84, kMenuH = 34;

}  // namespace layout
