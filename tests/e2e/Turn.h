#pragma once
// The next look at the board during play, as a player waits for it: the
// player's turn with the board read the same twice in a row, or the level
// over (its message up), or the enter-name dialog. The board is read only on
// the player's turn: the looks in between stay cheap, leaving the processors
// to the game.
#include "e2e/BoardReader.h"
#include "e2e/Desktop.h"
#include "e2e/GameText.h"

#include <chrono>
#include <optional>

namespace e2e {

struct Turn {
    Image shot;  // the window's picture at the canvas's size
    Board board;
    bool myTurn = false;
    bool over = false;
    bool nameDialog = false;
};

// With an empty purse every bonus button is grey on the player's turn too;
// the turn is then known by a board at rest this long (the computer answers
// at once, its flowers changing).
constexpr long kEmptyPurseRestMs = 2000;

// The board read look after look: whether it stayed as it was and for how
// long.
class RestingBoard {
public:
    // Reads the board of `s` (`width` its middle row, 0 to find it); true
    // when it is complete and as the last look saw it (bar the one or two
    // flowers the pointer may flicker).
    bool same(const Image& s, int width);
    // How long the board has stayed as it is.
    long restingMs() const { return elapsedMs(since_); }
    // The board the last look read.
    const Board& board() const { return last_; }
    // The next look starts afresh.
    void forget() { last_ = Board(); }

private:
    Board last_;
    std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
};

// A game screen with no message and an empty purse, on which the player's
// turn is told by a board at rest.
bool emptyPurseShows(const Image& s, const GameText& text);

// Looks at the window until one of the above; nothing after `timeoutMs`.
// `width` is the board's middle row (0 to find it), `scale` the screen's
// pixels per canvas unit.
std::optional<Turn> nextTurn(const GameRun& game, const GameText& text, int width, int scale, int timeoutMs);

// Chooses a colour (0 to 5, the legend's order) with its key, pressed again
// while the game was still busy (a bonus flying off) and took no move; false
// when no move was taken.
bool chooseColour(const GameRun& game, int colour, int scale);

}  // namespace e2e
