#pragma once

class Field;

// The goal of a solo garden level. The garden must hold `target` flowers at
// once after a move: the largest garden the computer's gardener holds on this
// board within its first moves (at most half the board). `par` is the move on
// which the gardener first held it; the level is lost when the garden has not
// reached the target within `limit()` moves. The points of a completed level
// reward each move under par and take off for each move over it. The board
// and the columns that come in depend on the level's board alone, so the
// gardener's line always wins the level, in par.
struct SoloGoal {
    // The gardener plays at most searchMoves(level) moves when it measures a
    // board: a few on the first levels, more on later ones, so that their
    // targets ask for larger gardens held longer.
    static constexpr int kFirstSearchMoves = 6;
    static constexpr int kMostSearchMoves = 12;
    static int searchMoves(int levelNumber);
    // Points of a level completed in par, per move under or over it, and the least a completed level earns.
    static constexpr int kParPoints = 100;
    static constexpr int kPointsPerMove = 20;
    static constexpr int kLeastPoints = 10;

    int target = 1;
    int par = 1;

    // The goal of a board at the start of its level: the gardener plays a
    // headless copy of it. Deterministic: the board's generator is left
    // exactly as it was.
    static SoloGoal measure(const Field& field);
    // The gardener's move: the colour (not the zone's own) whose garden is
    // largest after the move and once the board has shifted, the two sizes
    // added (what the move holds, and what it keeps for the next move); the
    // lowest on a tie; -1 for none. Tried on headless copies; the board's
    // generator is left as it was.
    static int gardenerColour(const Field& field);
    // Moves allowed before the level is lost: par and half as many again, at least 5 more.
    int limit() const;
    // The points of a level completed in `moves` moves.
    int points(int moves) const;
    // Whether a garden of `zone` flowers, or a filled board, completes the level.
    bool reached(int zone, bool boardFilled) const { return boardFilled || zone >= target; }
};
