#pragma once
#include <cstdint>
#include <vector>

namespace menuart {

// The letter picture of the game's bitmap font: white letters on a transparent
// background, RGBA, top row first.
struct FontPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Draws the 94 letters '!' to '~' of DejaVu Sans Bold in rows that the game's
// font scanner reads: every row opens with a mark that is not a letter, rows
// are parted by fully transparent pixel rows and letters by fully transparent
// columns, and a letter of separate strokes is joined by ink of alpha 1 so
// that it scans as one letter. Every row has the same height, the font's
// full line, and its top pixel row holds only the mark (the scanner's texture
// coordinates leave that row out).
FontPicture drawFontPicture();

}  // namespace menuart
