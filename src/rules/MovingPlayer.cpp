#include "rules/MovingPlayer.h"

#include "rules/Field.h"

void MovingPlayer::click(float x, float y)
{
    if (!mayMove()) return;
    const Field::Position p = field().cellAt(x, y);
    if (field().move(startRow, startCol, field().colourCode(p.row, p.col))) turnState = kMoved;
}
