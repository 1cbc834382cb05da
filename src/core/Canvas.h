#pragma once
// The canvas everything is laid out and drawn on: 800 x 600 units, y
// downwards from the top-left corner, whatever the window's pixels.
constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;
// The same size in the float units of drawing and layout.
constexpr float kCanvasWidthUnits = static_cast<float>(kCanvasWidth);
constexpr float kCanvasHeightUnits = static_cast<float>(kCanvasHeight);
