#pragma once
#include "rules/BonusEffect.h"

// Repaints the human's zone in a random colour that no start cell has, as a
// move from the human's start, in a wave spreading from the start.
class SelfRepaintBonus : public BonusEffect {
public:
    explicit SelfRepaintBonus(Field& field);

protected:
    void apply() override;
};
