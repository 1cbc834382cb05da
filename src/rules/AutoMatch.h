#pragma once
#include <vector>

class Field;

// Plays one level of a field headless, both sides chosen by the computer
// opponent's search: the human's side from the left start at one strength,
// the computer from the right start at another. The clock runs in large
// steps, so the animations finish at once; everything else is the real game:
// the same moves, captures, settling and random draws. In the moving game
// the human plays alone and the board shifts one column after each move.
class AutoMatch {
public:
    struct Result {
        bool finished = false;          // the zones covered the board
        int humanZone = 0;
        int computerZone = 0;
        int humanMoves = 0;
        int computerMoves = 0;
        std::vector<double> decisionMicros;   // processor time of each computer decision
    };

    // Plays the field's current level from its intro; stops unfinished after
    // `maxMoves` moves (a board part walled off by holes never fills).
    static Result play(Field& field, int humanStrength, int computerStrength, bool moving, int maxMoves = 1000);
};
