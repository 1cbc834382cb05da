/*
 * Plays the human's colour as a move from the target cell chosen at construction.
 */
#include "rules/ZoneRepaintBonus.h"

void ZoneRepaintBonus::apply() { field_.move(targetRow, targetCol, humanColour); }
