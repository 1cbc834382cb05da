/*
 * Launches a bonus effect from the centre of the computer's start cell. When applied, it
 * randomizes cells of the zone matrix that hold -5 and then starts the field settling.
 */
#include "rules/BackwardBonus.h"

BackwardBonus::BackwardBonus(Field& field, int cellsPerRow) : BonusEffect(field), cellsPerRow_(cellsPerRow)
{
    const Field::Position k = field.computerStart();
    launch(field.centre(k.row, k.col));
}

void BackwardBonus::apply()
{
    const ColourMatrix zones = field_.zoneMatrix();
    const Field::Position start = field_.computerStart();
    for (int r = 0; r < field_.rows(); ++r) {
        int done = 0;
        // Scans each row from its left end and changes at most cellsPerRow_ cells in it; the
        // computer's start cell is skipped.
        for (int c = 0; c < field_.rowLength(r) && done < cellsPerRow_; ++c) {
            if (zones.get(r, c) != -5 || Field::Position{r, c} == start) continue;
            randomizeCell(r, c, 0.0f);
            ++done;
        }
    }
    field_.beginSettling();
}
