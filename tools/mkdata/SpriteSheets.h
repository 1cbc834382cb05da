#pragma once
// Writers for the two kinds of multi-part pictures of the game screen.
#include "Content.h"

#include <cairo.h>

#include <functional>
#include <string>

// Draws one cell of a sheet into the rectangle (0, 0, w, h) of the context.
using CellPainter = std::function<void(cairo_t* cr, int group, int frame, double w, double h)>;
// Draws one band (state 1..n) of a control picture into (0, 0, w, h).
using BandPainter = std::function<void(cairo_t* cr, int state, double w, double h)>;

// A sprite sheet: `groups` rows of `frames` cells, each w x h pixels, and its
// ".spr" description. The TGA stores the top row first, so group 0 is the top
// band of the sheet and every cell stands upright when the sprite draws it.
void addSpriteSheet(ContentSink& sink, const std::string& sprName, const std::string& tgaName, int frames, int groups,
                    int w, int h, bool mipmaps, const CellPainter& paint);

// A control picture of `bands` equal horizontal bands, band k showing state k.
// Controls draw band k of n with v from k/n at the top edge to (k-1)/n at the
// bottom, so state 1 is the bottom band of the picture as seen and the TGA is
// stored bottom row first, like every picture drawn whole.
void addBandedPicture(ContentSink& sink, const std::string& tgaName, int bands, int w, int h, const BandPainter& paint);
