#pragma once
#include "rules/BonusEffect.h"

// Gives every free cell a random colour in a wave from where the insect
// landed; coins inside either zone afterwards are lost.
class FreeRandomizeBonus : public BonusEffect {
public:
    explicit FreeRandomizeBonus(Field& field);

protected:
    void apply() override;
};
