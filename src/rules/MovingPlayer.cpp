/*
 * Skips Player's allowed-colour check, so a start cell's colour may be played.
 */
#include "rules/MovingPlayer.h"

#include "rules/Field.h"

void MovingPlayer::playColour(int colour)
{
    if (mayMove() && field().move(startRow, startCol, colour)) finishMove();
}
