/*
 * Picks everything at construction: the human's colour at that moment and a random free cell of
 * another colour. apply then repaints only that cell.
 */
#include "rules/SingleRepaintBonus.h"

#include "core/Random.h"

SingleRepaintBonus::SingleRepaintBonus(Field& field) : BonusEffect(field)
{
    const Field::Position h = field.humanStart();
    humanColour = field.colourCode(h.row, h.col);
    const std::vector<Field::Position> candidates = freeCells(field, humanColour);
    // With no candidate, it launches empty and the target stays at -1, -1.
    if (candidates.empty()) {
        launchEmpty();
        return;
    }
    // The draw is converted to size_t before the modulo, so the index stays within the candidates.
    const Field::Position t = candidates[static_cast<size_t>(field_.random().next()) % candidates.size()];
    targetRow = t.row;
    targetCol = t.col;
    launch(field.centre(t.row, t.col));
}

void SingleRepaintBonus::apply() { field_.repaintCell(targetRow, targetCol, humanColour, true); }
