#pragma once
#include <cairo.h>

constexpr int kCoinKinds = 5;

// Value in cents of a coin kind (0-4): 1, 5, 10, 25, 100.
int coinValue(int kind);
// Draws coin `kind` centred on (cx, cy). `room` is the radius of the largest
// coin; smaller kinds are smaller. `shine` (0..1) moves a glint across the face.
void drawCoin(cairo_t* cr, int kind, double cx, double cy, double room, double shine);
