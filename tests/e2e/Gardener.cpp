/*
 * Rebuilds a board read from the screen as a rules Field of the matching level shape and asks the
 * solo goal's gardener which colour it would play.
 */
#include "e2e/Gardener.h"

#include "core/Random.h"
#include "rules/Cell.h"
#include "rules/Field.h"
#include "rules/GameSession.h"
#include "rules/GameType.h"
#include "rules/SoloGoal.h"

namespace e2e {

int gardenerColour(const Board& board)
{
    int level = 0;
    while (level < 100 && Field::levelWidth(level) != board.width()) ++level;
    if (level == 100) return -1;
    // The solo garden's level set without its masks: every cell a flower until painted.
    Random random(1);
    const GameType& solo = GameType::of(GameSession::kMoving);
    Field field(solo.levelFolder, level + 1, solo.duel, random);
    field.setLevel(level);
    if (field.rows() != board.rows()) return -1;
    for (int r = 0; r < field.rows(); ++r) {
        if (field.rowLength(r) != board.rowLength(r)) return -1;
        for (int c = 0; c < field.rowLength(r); ++c) {
            const int colour = board.colour(r, c);
            Cell* cell = field.cell(r, c);
            // An unread flower (negative colour) becomes a hole, painted 0; each coin is cleared.
            cell->isHole = colour < 0;
            cell->setColour(colour < 0 ? 0 : colour);
            field.setCoin(r, c, -1);
        }
    }
    return SoloGoal::gardenerColour(field);
}

}  // namespace e2e
