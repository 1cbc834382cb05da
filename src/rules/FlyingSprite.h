#pragma once
#include "core/FrameClock.h"
#include "core/Vec3.h"

class Random;

// An insect that carries a coin or a bonus across the board: it turns towards
// its target, flies there in a straight line and reports its arrival. The
// game's view draws it (at its position, turned by its angle, in the frame
// of the insect sheet its wings have beaten to).
class FlyingSprite {
public:
    // Flight states.
    enum { kTurning = 0, kFlying = 1, kArrived = 2 };
    // The time unit of speed and turn rate, in milliseconds.
    static constexpr float kStepMs = 6.0f;

    // The wings' animation: milliseconds per frame of the insect sheet.
    static constexpr int kFrameTimeMs = 10;

    // At rest; draws its speed and turn rate from `random` (in that order).
    explicit FlyingSprite(Random& random);

    // Starts a flight to `to` after `delayMs`. A flight begun in the frame
    // the last one arrived counts its wait from the arrival.
    void flyTo(const Vec3& to, float delayMs);
    // Advances by dt milliseconds.
    void update(float dt);

    // The part of the last frame after the insect arrived, when it arrived in
    // that frame; else 0.
    float arrivedAgo() const { return arrivedAgo_; }
    // The frames the wings' animation has moved on since the insect was made.
    int framesRun() const { return framesRun_; }

    int flightState = kArrived;
    Vec3 position;
    float speed = 1.5f;
    float angle = 0.0f;
    float turnRate = 1.0f;
    float delay = 0.0f;
    Vec3 target;

private:
    FrameClock wings_{kFrameTimeMs};
    int framesRun_ = 0;
    float arrivedAgo_ = 0.0f;
};
