/*
 * Carries a bought bonus across the canvas and makes its change once, and holds the helpers the
 * bonus subclasses share and the factory that maps each Kind to its subclass. The constructor
 * places the insect left of the canvas at a random height, and a subclass then calls launch or
 * launchEmpty. Each update() moves the flight, and the first arrival inside the canvas applies the
 * change and sends the insect out to the right. An arrival at or past the right edge finishes the
 * effect. The field's generator is drawn at construction and in exitHeight, so the order in which
 * effects are made and land shapes the shared random sequence.
 */
#include "rules/BonusEffect.h"

#include "core/Canvas.h"
#include "core/Random.h"
#include "rules/BackwardBonus.h"
#include "rules/ForwardBonus.h"
#include "rules/FreeRandomizeBonus.h"
#include "rules/LifeBonus.h"
#include "rules/OpponentRandomizeBonus.h"
#include "rules/SelfRepaintBonus.h"
#include "rules/SingleRepaintBonus.h"
#include "rules/SkipMoveBonus.h"
#include "rules/ZoneRepaintBonus.h"

#include <cmath>

namespace {
// A bonus flies in from beyond the canvas's left edge and leaves beyond its right one.
constexpr float kEntryX = -50.0f;
constexpr float kExitX = kCanvasWidthUnits + 50.0f;
}  // namespace

BonusEffect::BonusEffect(Field& field)
    : field_(field), flight_(std::make_unique<FlyingSprite>(field.random()))
{
    // The height is drawn from the field's generator modulo kCanvasHeight, giving
    // 0..kCanvasHeight-1. Every effect makes this draw before any draw its subclass makes.
    flight_->position = {kEntryX, static_cast<float>(field_.random().next() % kCanvasHeight), 0.0f};
}

BonusEffect::~BonusEffect() = default;

void BonusEffect::launch(const Vec3& target) { flight_->flyTo(target, 0.0f); }

void BonusEffect::launchEmpty()
{
    // Marking the effect as applied means update() never calls apply(), and the flight's only
    // arrival is the exit at kExitX, which finishes the effect.
    applied_ = true;
    flight_->flyTo({kExitX, flight_->position.y, 0.0f}, 0.0f);
}

float BonusEffect::exitHeight() { return static_cast<float>(field_.random().next() % kCanvasHeight); }

bool BonusEffect::update(float dt)
{
    flight_->update(dt);
    if (flight_->flightState != FlyingSprite::kArrived) return false;
    // kExitX lies 50 units past the right edge, so an arrival there is the exit rather than a
    // target on the board. Returning true tells the caller to destroy the effect.
    if (flight_->position.x >= kCanvasWidthUnits) return true;
    if (!applied_) {
        applied_ = true;
        // The board runs this frame after the effects: what the bonus starts
        // begins where in the frame the insect arrived.
        field_.actAgo(flight_->arrivedAgo() - dt);
        // A board-changing effect that lands while the field is not playing skips its change, but
        // it still flies off and still reports kBonusLanded.
        if (!changesBoard() || field_.playing()) apply();
        // Resetting the offset to 0 makes later field calls in this frame act at the frame's end
        // again.
        field_.actAgo(0.0f);
        const float y = exitHeight();
        flight_->flyTo({kExitX, y, 0.0f}, exitDelay());
        field_.report(BoardEvent::kBonusLanded);
    }
    return false;
}

std::vector<Field::Position> BonusEffect::freeCells(const Field& field, int notColour)
{
    std::vector<Field::Position> cells;
    const ColourMatrix m = field.zoneMatrix();
    for (int r = 0; r < field.rows(); ++r)
        for (int c = 0; c < field.rowLength(r); ++c) {
            const int v = m.get(r, c);
            // Negative entries (no cell, holes, marked zones) are never free. A notColour of -1
            // can never equal an entry of 0 or more, so it keeps every free cell.
            if (v >= 0 && v != notColour) cells.push_back({r, c});
        }
    return cells;
}

void BonusEffect::randomizeCell(int row, int col, float delayMs)
{
    // The new colour is drawn from 0..kColourCount-1 and may be the same as the old one. The
    // cell's animation still replays after the delay.
    field_.paint(row, col, field_.random().next() % Field::kColourCount);
    field_.startChange(row, col, delayMs);
}

float BonusEffect::waveDelay(int row, int col, const Vec3& from) const
{
    const Vec3 p = field_.centre(row, col);
    // For example, a cell centre 30 units across and 40 units up from the point is 50 units away,
    // giving a delay of 150 ms.
    return 3.0f * std::sqrt((p.x - from.x) * (p.x - from.x) + (p.y - from.y) * (p.y - from.y));
}

bool BonusEffect::hasTarget(Kind kind, const Field& field)
{
    switch (kind) {
    case kSingleRepaint:
    case kZoneRepaint: {
        const Field::Position h = field.humanStart();
        // A repaint has a target only if some free cell differs in colour from the human's start
        // cell.
        return !freeCells(field, field.colourCode(h.row, h.col)).empty();
    }
    case kFreeRandomize:
        return !freeCells(field, -1).empty();
    case kForward3:
    case kForward6:
        return field.canAdvance();
    default:
        return true;
    }
}

bool BonusEffect::actsOnOpponent(Kind kind)
{
    return kind == kSkipMove || kind == kBackward3 || kind == kBackward6 || kind == kOpponentRandomize;
}

std::unique_ptr<BonusEffect> BonusEffect::create(Kind kind, Field& field, Player& human)
{
    switch (kind) {
    case kSingleRepaint: return std::make_unique<SingleRepaintBonus>(field);
    case kZoneRepaint: return std::make_unique<ZoneRepaintBonus>(field);
    case kFreeRandomize: return std::make_unique<FreeRandomizeBonus>(field);
    // kForward3 and kForward6 differ only in the number passed, and so do kBackward3 and
    // kBackward6.
    case kForward3: return std::make_unique<ForwardBonus>(field, 1);
    case kForward6: return std::make_unique<ForwardBonus>(field, 3);
    case kSelfRepaint: return std::make_unique<SelfRepaintBonus>(field);
    case kSkipMove: return std::make_unique<SkipMoveBonus>(field);
    case kBackward3: return std::make_unique<BackwardBonus>(field, 2);
    case kBackward6: return std::make_unique<BackwardBonus>(field, 4);
    case kOpponentRandomize: return std::make_unique<OpponentRandomizeBonus>(field);
    case kLife: return std::make_unique<LifeBonus>(field, human);
    }
    // This is reached only for a value outside the named kinds.
    return nullptr;
}
