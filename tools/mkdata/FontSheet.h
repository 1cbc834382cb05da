#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace menuart {

// The letter picture of the game's bitmap font: white letters on a transparent
// background, RGBA, top row first.
struct FontPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    int lineHeight = 0;                 // pixel rows of one letter row, mark included
    std::array<int, 94> glyphWidth{};   // pixel columns the game's scanner gives each letter
    int blankWidth = 0;                 // pixel columns of the blank, the box after the letters
};

// Draws the 94 letters '!' to '~' of DejaVu Sans Bold in rows that the game's
// font scanner reads: every row opens with a mark that is not a letter, rows
// are parted by fully transparent pixel rows and letters by fully transparent
// columns, and a letter of separate strokes is joined by ink of alpha 1 so
// that it scans as one letter. Every row has the same height, the font's
// full line, and its top pixel row holds only the mark (the scanner's texture
// coordinates leave that row out). After the letters a box of invisible ink
// gives the blank the width the face leaves between the ink of two words
// (its blank and the letters' bearings). With a scale of 2
// every letter is drawn at twice the pixels and measures the same in the
// game's canvas units.
FontPicture drawFontPicture(int scale = 1);

// The width the game's font gives a one-line text at a size (letters from the
// picture, the picture's blank, a tenth of an 'A' after each letter).
double textWidth(const FontPicture& font, const std::string& text, double size);
// The lines the game's word-wrapping text box makes of a text ('\r' breaks a
// paragraph, '\n' is dropped) for a wrap width and size.
std::vector<std::string> wrapText(const FontPicture& font, const std::string& text, double wrapWidth, double size);

}  // namespace menuart
