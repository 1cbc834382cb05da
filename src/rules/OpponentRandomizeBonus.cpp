/*
 * Launches from the computer's start. When applied, it randomizes that player's zone with delays
 * growing outward from the start.
 */
#include "rules/OpponentRandomizeBonus.h"

OpponentRandomizeBonus::OpponentRandomizeBonus(Field& field) : BonusEffect(field)
{
    const Field::Position k = field.computerStart();
    launch(field.centre(k.row, k.col));
}

void OpponentRandomizeBonus::apply()
{
    // Cells marked -5 in the zone matrix are randomized, except the start itself. beginSettling
    // runs once, after every cell has been queued.
    const ColourMatrix zones = field_.zoneMatrix();
    const Field::Position start = field_.computerStart();
    const Vec3 from = field_.centre(start.row, start.col);
    for (int r = 0; r < field_.rows(); ++r)
        for (int c = 0; c < field_.rowLength(r); ++c)
            if (zones.get(r, c) == -5 && !(Field::Position{r, c} == start)) randomizeCell(r, c, waveDelay(r, c, from));
    field_.beginSettling();
}
