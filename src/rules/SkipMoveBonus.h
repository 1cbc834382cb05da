#pragma once
#include "rules/BonusEffect.h"

// Puts the computer's start flower to sleep; the skipped turn itself is the
// game screen's pending-skip flag, set at purchase.
class SkipMoveBonus : public BonusEffect {
public:
    explicit SkipMoveBonus(Field& field);

protected:
    void apply() override;
};
