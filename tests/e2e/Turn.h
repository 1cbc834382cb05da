#pragma once
// The next look at the board during play, as a player waits for it: the
// player's turn with the board read the same twice in a row, or the level
// over (its message up), or the enter-name dialog. The board is read only on
// the player's turn: the looks in between stay cheap, leaving the processors
// to the game.
#include "e2e/BoardReader.h"
#include "e2e/Desktop.h"
#include "e2e/GameText.h"

#include <optional>

namespace e2e {

struct Turn {
    Image shot;  // the window's picture at the canvas's size
    Board board;
    bool myTurn = false;
    bool over = false;
    bool nameDialog = false;
};

// Looks at the window until one of the above; nothing after `timeoutMs`.
// `width` is the board's middle row (0 to find it), `scale` the screen's
// pixels per canvas unit.
std::optional<Turn> nextTurn(const GameRun& game, const GameText& text, int width, int scale, int timeoutMs);

// Chooses a colour (0 to 5, the legend's order) with its key, pressed again
// while the game was still busy (a bonus flying off) and took no move; false
// when no move was taken.
bool chooseColour(const GameRun& game, int colour, int scale);

}  // namespace e2e
