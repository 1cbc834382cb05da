#pragma once
// Reads what the game writes on its screen with its own letters: the numbers
// of the heads-up display and the end-of-level message. A text is read as a
// player checks a guess: each candidate is laid out where the game draws it,
// with the letters of the game's font, and the one the picture matches best
// wins. Nothing is guessed from how the game went.
#include "e2e/Screen.h"
#include "media/Font.h"

#include <string>
#include <vector>

namespace e2e {

// A rectangle of the canvas: left, top, width, height.
struct Box {
    int left, top, width, height;
};

// The numbers of the heads-up display; -1 where one could not be read.
struct Hud {
    int myZone = -1, theirZone = -1, money = -1, lives = -1, score = -1, level = -1;

    // Every number read.
    bool complete() const;
    bool operator==(const Hud&) const = default;
    // "zones 12:30 money 125 lives 2 score 40 level 3", for failure messages.
    std::string describe() const;
};

// The message over the board at the end of a level.
enum class Message { None, Completed, NotCompleted, GameOver };
const char* describe(Message message);

class GameText {
public:
    // Loads the game's font from the game's pack; false when it is missing.
    bool load(const std::string& packPath);

    // How well the text, drawn as the game draws it (`size` units high,
    // centred on x, standing on the line y, in `colour`), matches the
    // picture within `region`: the share of the letters' inner pixels that
    // show the colour, less the pixels of that colour elsewhere in the region
    // (counted against the same base). 1 when it stands there, about 0 when not.
    double match(const Image& shot, const std::string& text, float size, float x, float y, Rgb colour,
                 const Box& region) const;

    // How wide the game prints `text` at `size` units (to place text that
    // the game aligns by its left or right end).
    float textWidth(const std::string& text, float size) const { return font_.textWidth(text, size); }

    // The numbers of the heads-up display.
    Hud readHud(const Image& shot) const;
    // Whether the score slot of the heads-up display shows `score` (matches
    // at least as well as a number must to be read at all).
    bool showsScore(const Image& shot, int score) const;
    // Whether the money slot shows an empty purse ("$0,00"), as showsScore
    // tells: then every bonus button is grey on the player's turn as well.
    bool showsEmptyPurse(const Image& shot) const;
    // The end-of-level message once it is (almost) fully faded in; None before.
    Message readMessage(const Image& shot) const;
    // How well the panel under the end-of-level message shows `figure` in
    // its right-hand column on row `row` (0 the first; under GAME OVER the
    // rows stand lower and smaller), as match() tells.
    double matchSummaryFigure(const Image& shot, int row, const std::string& figure, bool gameOver) const;

private:
    // The candidate 0..maxValue, printed with `format` ("%d" or money), that
    // matches best; -1 when none matches well.
    int readNumber(const Image& shot, bool money, int maxValue, float size, float x, float y, Rgb colour) const;
    // The rectangle a number of the heads-up display is looked for in.
    static Box numberRegion(float size, float x, float y);
    // The font's letter coverage (0..1) at a point of the font picture.
    double coverage(double column, double row) const;

    Font font_;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> alpha_;  // the font picture's alpha, rows as stored
};
}  // namespace e2e
