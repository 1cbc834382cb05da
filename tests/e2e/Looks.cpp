#include "e2e/Looks.h"

#include <functional>

namespace e2e::looks {

namespace {

using Test = std::function<bool(Rgb)>;

// Share of the rectangle's pixels that pass the test.
double share(const Image& s, int left, int top, int w, int h, const Test& test)
{
    int hits = 0;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            if (test(s.at(x, y))) ++hits;
    return static_cast<double>(hits) / (w * h);
}

// The shaded green of a board seen small (the preview) or of the board's grass.
bool darkGreen(Rgb c) { return c.g > c.r + 25 && c.g > c.b + 40 && c.g < 130; }
// The cream of the menu panels.
bool cream(Rgb c) { return c.r > 225 && c.g > 200 && c.b > 160 && c.r - c.b < 80; }
// The orange of titles and ribbons.
bool orange(Rgb c) { return c.r > 170 && c.g > 75 && c.g < 160 && c.b < 95; }
// The dark brown wood of the game screen's boxes and shelf.
bool wood(Rgb c) { return c.r > 40 && c.r < 130 && c.g < c.r && c.b < c.g && c.r - c.b > 25; }

// A strip across the top of a button, above its caption.
bool greenButton(const Image& s, int left, int top, int width)
{
    return share(s, left + 16, top + 6, width - 32, 8, buttonGreen) > 0.6;
}

}  // namespace

bool buttonGreen(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 40 && c.g > 100; }

bool mainMenu(const Image& s)
{
    // Most of the five buttons: the one under the mouse lights up.
    int green = 0;
    for (int top : {170, 246, 322, 398, 474})
        if (greenButton(s, 272, top, 256)) ++green;
    return green >= 4;
}

bool intro(const Image& s) { return !mainMenu(s) && share(s, 200, 150, 400, 110, orange) > 0.15; }

bool options(const Image& s)
{
    return !mainMenu(s) && !continueDialog(s) && greenButton(s, 336, 440, 128) &&
           share(s, 150, 400, 150, 30, cream) > 0.6;
}

bool help(const Image& s) { return greenButton(s, 336, 530, 128) && share(s, 40, 30, 260, 30, cream) > 0.6; }

bool highScores(const Image& s)
{
    // Its Back button stands lower than the options window's.
    return greenButton(s, 336, 478, 128) && !greenButton(s, 336, 440, 128) &&
           share(s, 220, 112, 360, 8, orange) > 0.6;
}

bool customLevel(const Image& s)
{
    return greenButton(s, 408, 490, 256) && share(s, 190, 200, 180, 120, darkGreen) > 0.3 &&
           share(s, 450, 150, 150, 20, cream) > 0.5;
}

bool continueDialog(const Image& s)
{
    return !mainMenu(s) && greenButton(s, 272, 334, 256) && greenButton(s, 272, 402, 256) &&
           greenButton(s, 272, 470, 256);
}

bool gameScreen(const Image& s)
{
    return share(s, 40, 14, 80, 8, wood) > 0.6 && share(s, 680, 14, 80, 8, wood) > 0.6 &&
           share(s, 0, 590, 800, 10, wood) > 0.5;
}

bool nameDialog(const Image& s)
{
    // The game screen under it is dimmed to half, too dark for gameScreen():
    // the dialog is known by its OK button, its cream panel under the name
    // field and the orange ribbon of its title.
    return greenButton(s, 144 + 368, 172 + 122, 128) && share(s, 170, 362, 300, 10, cream) > 0.9 &&
           share(s, 300, 190, 200, 8, orange) > 0.6;
}

bool bonusesOpen(const Image& s) { return gameScreen(s) && s.saturatedShare(10, 560, 40, 28, 110) > 0.12; }

}  // namespace e2e::looks
