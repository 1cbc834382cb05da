#pragma once
// The six flowers of the board and the empty socket of a hole, drawn with
// Cairo. Each colour has its own petal shape, so that the colours can be told
// apart by shape alone: 0 red round petals, 1 yellow pointed star, 2 blue
// hearts, 3 purple square cross, 4 orange spiral rose, 5 white thin daisy.
#include "Paint.h"

constexpr int kFlowerColours = 6;

// The main hue of a flower colour (0-5).
Rgb flowerHue(int colour);
// Draws flower `colour` centred on (cx, cy) within `radius`; `openness` runs
// from 0 (a closed green bud) to 1 (in full bloom).
void drawFlower(cairo_t* cr, int colour, double cx, double cy, double radius, double openness = 1.0);
// Draws the empty socket in the ground that marks a hole.
void drawHoleSocket(cairo_t* cr, double cx, double cy, double radius);
