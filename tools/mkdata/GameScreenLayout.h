#pragma once
// Where things stand on the 800x600 game screen. The background picture, the
// bonus panel layout and the hint pictures all follow these numbers; the HUD
// places are the game's own table (game/HudPlace.h), which both read.
#include "game/HudPlace.h"

namespace layout {

// The board area every level fits in.
constexpr double kBoardLeft = 12, kBoardTop = 16, kBoardRight = 788, kBoardBottom = 548;

// The shelf along the bottom edge with the bonus buttons and the colour legend.
constexpr double kShelfTop = 553;
constexpr int kBonusCount = 11;
constexpr double kBonusX = 6, kBonusY = 556, kBonusW = 48, kBonusH = 42, kBonusStep = 51;
constexpr double kLegendLeft = 574, kLegendStep = 37;

// The main-menu button, top right under the computer's zone.
constexpr double kMenuX = 700, kMenuY = 66, kMenuW = 84, kMenuH = 34;

}  // namespace layout
