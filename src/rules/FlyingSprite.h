#pragma once
#include "core/Vec3.h"
#include "media/Sprite.h"

#include <memory>

// An insect that carries a coin or a bonus across the board: it turns towards
// its target, flies there in a straight line and reports its arrival. The
// game screen draws it (translate to position, rotate by angle, draw sprite).
class FlyingSprite {
public:
    // Flight states.
    enum { kTurning = 0, kFlying = 1, kArrived = 2 };
    // The time unit of speed and turn rate, in milliseconds.
    static constexpr float kStepMs = 6.0f;

    // At rest, with the insect sheet at 10 ms per frame; draws its speed and
    // turn rate from the shared generator (in that order).
    explicit FlyingSprite(const Sprite* insectPrototype);

    // Starts a flight to `to` after `delayMs`.
    void flyTo(const Vec3& to, float delayMs);
    // Advances by dt milliseconds.
    void update(float dt);

    // The insect's sprite instance (for drawing).
    const Sprite& sprite() const { return *sprite_; }

    int flightState = kArrived;
    Vec3 position;
    float speed = 1.5f;
    float angle = 0.0f;
    float turnRate = 1.0f;
    float delay = 0.0f;
    Vec3 target;

private:
    std::unique_ptr<Sprite> sprite_;
};
