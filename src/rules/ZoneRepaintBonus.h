#pragma once
#include "rules/SingleRepaintBonus.h"

// Picks its target like the single repaint, then repaints the target's whole
// region into the human's colour as a move from the target (both players'
// zones count as other zones for the capture that follows).
class ZoneRepaintBonus : public SingleRepaintBonus {
public:
    explicit ZoneRepaintBonus(Field& field) : SingleRepaintBonus(field) {}

protected:
    void apply() override;
};
