/*
 * Launches from a fixed point near the lower left, then adds one life when applied.
 */
#include "rules/LifeBonus.h"

#include "rules/Player.h"

LifeBonus::LifeBonus(Field& field, Player& player) : BonusEffect(field), player_(player)
{
    launch({72.0f, 480.0f, 0.0f});
}

void LifeBonus::apply() { ++player_.lives; }
