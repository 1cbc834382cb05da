#pragma once
// The solo garden's caption of the target's plaque, as the game's pictures
// hold it, looked for on a picture of the game screen.
#include "e2e/Screen.h"

namespace e2e {

// Pixels of the target's plaque on `screen` (at `scale` pixels per canvas
// unit) that differ from the solo caption's picture of the picture set of
// that scale: 0 when the band it covers shows it exactly, texel for pixel;
// -1 when the game's packs lack the picture.
int soloCaptionMismatch(const Image& screen, int scale);

}  // namespace e2e
