#pragma once
#include "rules/Player.h"

#include <cstdint>
#include <vector>

// The computer opponent: an exhaustive look-ahead of up to three moves over
// the six colours, scoring each line by the weighted size of its zone. Weak
// strengths play most moves at random. Works on flat copies of the board, so
// a decision allocates nothing once its buffers have grown.
class ComputerPlayer : public Player {
public:
    // A computer player of strength 0..5 (clamped).
    ComputerPlayer(Field& field, int row, int col, int initialStrength);

    // Per frame: on its turn chooses and makes a move (thinkCount grows);
    // once the move has settled the turn ends.
    void update(float dt) override;
    // The computer ignores the mouse and the keys.
    void playColour(int) override {}

    // Chooses a colour and moves; false when no colour could be played.
    bool chooseAndMove();
    // The colour the opponent would choose now (draws from the shared
    // generator exactly as a real choice does); -1 when none can be played.
    int chooseColour();

    // Strength for a level number of the classic and advanced games.
    static int strengthForLevel(int level);
    // Search depth for a strength and a taken ratio.
    static int depthFor(int strength, float takenRatio);

    // Taken ratio and depth of the last choice (for tools and tests).
    float lastTakenRatio() const { return ratio_; }
    int lastDepth() const { return depth_; }

    int strength = 0;
    int thinkCount = 0;

private:
    struct Result {
        int colour = -1;
        int64_t score = 0;
    };
    void prepare();
    int64_t weightOf(int row, int col, int distance) const;
    int64_t simFill(std::vector<int>& m, int start, int value, const std::vector<int64_t>& weights);
    Result search(const std::vector<int>& c, int depth, bool firstLevel);
    bool playsAtRandom() const;
    int largestPlainZone();

    // Flat board: cells in row-by-row order, six neighbours each (-1 outside).
    std::vector<int> neighbours_;
    std::vector<int> board_;                 // C: colour codes, other zones blocked
    std::vector<int> distance_;              // D
    std::vector<int64_t> weights_;
    std::vector<int64_t> ones_;
    std::vector<std::vector<int>> copies_;   // one C2 per search depth
    std::vector<int> queue_;
    int start_ = 0;
    float ratio_ = 0.0f;
    int depth_ = 0;
};
