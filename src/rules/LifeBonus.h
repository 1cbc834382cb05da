#pragma once
#include "rules/BonusEffect.h"

// One more life for the human; the board is not touched.
class LifeBonus : public BonusEffect {
public:
    LifeBonus(Field& field, Player& player);

protected:
    void apply() override;
    // The life is given whatever the board is doing.
    bool changesBoard() const override { return false; }

private:
    Player& player_;
};
