#include "rules/SoloGoal.h"

#include "core/Random.h"
#include "rules/Field.h"

#include <algorithm>
#include <memory>

namespace {

// Runs a headless board's clock until it rests.
void rest(Field& board)
{
    for (int i = 0; i < 100 && board.state() != Field::kIdle; ++i) board.update(5000.0f);
}

// A copy of the board with both starts, as the game has them, drawing from `random`.
std::unique_ptr<Field> copyWithStarts(const Field& board, Random& random)
{
    std::unique_ptr<Field> copy = board.boardCopy(random);
    const Field::Position h = copy->humanStart();
    const Field::Position k = copy->computerStart();
    copy->registerStart(h.row, h.col);
    copy->registerStart(k.row, k.col);
    return copy;
}

}  // namespace

int SoloGoal::gardenerColour(const Field& field)
{
    // The trials draw from a copy of the board's generator: the game's sequence stays where it is.
    Random trialDraws = field.random();
    const Field::Position h = field.humanStart();
    int choice = -1, grown = -1;
    for (int colour = 0; colour < Field::kColourCount; ++colour) {
        std::unique_ptr<Field> trial = copyWithStarts(field, trialDraws);
        if (!trial->move(h.row, h.col, colour)) continue;
        rest(*trial);
        int zone = 2 * trial->presentCellCount();
        if (!trial->finished()) {
            zone = trial->zoneSize(h.row, h.col);
            trial->shift(1);
            rest(*trial);
            zone += trial->zoneSize(h.row, h.col);
        }
        if (zone > grown) {
            choice = colour;
            grown = zone;
        }
    }
    return choice;
}

SoloGoal SoloGoal::measure(const Field& field)
{
    Random trialDraws = field.random();
    std::unique_ptr<Field> board = copyWithStarts(field, trialDraws);
    const Field::Position h = board->humanStart();
    const int half = (board->presentCellCount() + 1) / 2;
    SoloGoal goal;
    int best = 0;
    const int moves = searchMoves(field.levelNumber());
    for (int move = 1; move <= moves; ++move) {
        if (!board->move(h.row, h.col, gardenerColour(*board))) break;
        rest(*board);
        // The garden the move leaves decides the level, before the shift.
        const int zone = board->finished() ? board->presentCellCount() : board->zoneSize(h.row, h.col);
        if (zone > best) {
            best = zone;
            goal.par = move;
        }
        if (zone >= half) break;
        board->shift(1);
        rest(*board);
    }
    goal.target = std::max(1, std::min(half, best));
    return goal;
}

int SoloGoal::searchMoves(int levelNumber)
{
    return std::min(kMostSearchMoves, kFirstSearchMoves + std::max(0, levelNumber) / 2);
}

int SoloGoal::limit() const { return par + std::max(5, par / 2); }

int SoloGoal::points(int moves) const
{
    return std::max(kLeastPoints, kParPoints + kPointsPerMove * (par - moves));
}
