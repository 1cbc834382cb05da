#pragma once
#include "rules/Field.h"
#include "rules/FlyingSprite.h"

#include <memory>
#include <vector>

class Player;

// A bought bonus: an insect carries it in from the left, the change is made
// once when it arrives, it flies off to the right and the effect reports that
// it has finished. The game screen updates every running effect once a frame,
// draws flight(), and settles the board when the last one has finished.
class BonusEffect {
public:
    // The eleven bonuses, in the order of the bonus panel.
    enum Kind {
        kSingleRepaint, kZoneRepaint, kFreeRandomize, kForward3, kForward6, kSelfRepaint,
        kSkipMove, kBackward3, kBackward6, kOpponentRandomize, kLife
    };

    explicit BonusEffect(Field& field);
    virtual ~BonusEffect();
    BonusEffect(const BonusEffect&) = delete;
    BonusEffect& operator=(const BonusEffect&) = delete;

    // Advances the flight by dt milliseconds; true once the insect has left
    // the screen (the effect is then to be destroyed).
    virtual bool update(float dt);
    // The insect, for drawing.
    const FlyingSprite& flight() const { return *flight_; }
    // True once the change has been made.
    bool applied() const { return applied_; }

    // Whether the bonus has anything to act on now: the repaints need a free
    // cell of another colour than the human's, the free randomize a free
    // cell, the forward bonuses room to advance. The bonus panel keeps the
    // button disabled (so no money is taken) while this is false.
    static bool hasTarget(Kind kind, const Field& field);
    // Whether the bonus acts on the computer's zone or turn (the skip, the
    // backward bonuses, the opponent's randomize): nothing to act on in a
    // game played alone.
    static bool actsOnOpponent(Kind kind);
    // Creates the effect of a bonus; `human` receives the extra life.
    static std::unique_ptr<BonusEffect> create(Kind kind, Field& field, Player& human);

protected:
    // Sends the insect to its target (at construction).
    void launch(const Vec3& target);
    // Sends the insect straight across: an effect with nothing to act on.
    void launchEmpty();
    // The change made on arrival.
    virtual void apply() {}
    // Whether the change is made on the board: such a change is made only
    // while the level is being played (an insect that arrives after the
    // level's end, in its outro or in the next level's intro, changes nothing).
    virtual bool changesBoard() const { return true; }
    // Where the insect leaves to after the change, and after what delay.
    virtual float exitHeight();
    virtual float exitDelay() const { return 100.0f; }
    // Free cells (entries 0 or more with both zones marked), row by row;
    // with `notColour` 0..5 only cells of another colour.
    static std::vector<Field::Position> freeCells(const Field& field, int notColour);
    // Paints a cell in a random colour (coin kept) and plays its change after `delayMs`.
    void randomizeCell(int row, int col, float delayMs);
    // Three milliseconds per canvas unit between a cell and a point (a wave).
    float waveDelay(int row, int col, const Vec3& from) const;

    Field& field_;

private:
    std::unique_ptr<FlyingSprite> flight_;
    bool applied_ = false;
};
