/*
 * Launches from the computer's start. When applied, it marks that start cell as not awake.
 */
#include "rules/SkipMoveBonus.h"

SkipMoveBonus::SkipMoveBonus(Field& field) : BonusEffect(field)
{
    const Field::Position k = field.computerStart();
    launch(field.centre(k.row, k.col));
}

void SkipMoveBonus::apply()
{
    const Field::Position k = field_.computerStart();
    field_.setAwake(k.row, k.col, false);
}
