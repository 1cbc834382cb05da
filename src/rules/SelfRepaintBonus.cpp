/*
 * Launches from the human's start. When applied, it plays a random allowed colour from that start
 * as a move, then gives each cell of the resulting zone a wave delay from the start.
 */
#include "rules/SelfRepaintBonus.h"

#include "core/Random.h"

SelfRepaintBonus::SelfRepaintBonus(Field& field) : BonusEffect(field)
{
    const Field::Position h = field.humanStart();
    launch(field.centre(h.row, h.col));
}

void SelfRepaintBonus::apply()
{
    bool any = false;
    // With no allowed colour, the redraw loop below would never end, so apply does nothing.
    for (int k = 0; k < Field::kColourCount; ++k) any = any || field_.colourAllowed(k);
    if (!any) return;
    // Redraws until an allowed colour comes up; each draw advances the field's generator.
    int colour = field_.random().next() % Field::kColourCount;
    while (!field_.colourAllowed(colour)) colour = field_.random().next() % Field::kColourCount;
    const Field::Position h = field_.humanStart();
    field_.move(h.row, h.col, colour);
    // A copy of the colours after the move; cells that markFill tags -4 from the start get the
    // delays.
    ColourMatrix zone = field_.colourMatrix();
    zone.markFill(h.row, h.col, -4, ColourMatrix::kNone);
    const Vec3 from = field_.centre(h.row, h.col);
    for (int r = 0; r < field_.rows(); ++r)
        for (int c = 0; c < field_.rowLength(r); ++c)
            if (zone.get(r, c) == -4) field_.cell(r, c)->delay = waveDelay(r, c, from);
}
