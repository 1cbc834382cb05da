#include "rules/FlyingSprite.h"

#include "core/Random.h"
#include "core/StepCounter.h"

#include <cmath>

FlyingSprite::FlyingSprite(Random& random)
{
    speed = 1.5f + static_cast<float>(random.next() % 100) / 100.0f;
    turnRate = 1.0f + static_cast<float>(random.next() % 100) / 100.0f;
}

void FlyingSprite::flyTo(const Vec3& to, float delayMs)
{
    target = to;
    delay = delayMs - arrivedAgo_;
    arrivedAgo_ = 0.0f;
    flightState = kTurning;
}

void FlyingSprite::update(float dt)
{
    // The part of the frame after the delay runs out moves the insect, and
    // what the turn leaves of the frame goes into the flight: a flight takes
    // the same time at any frame rate.
    arrivedAgo_ = 0.0f;
    float step = StepCounter::afterDelay(delay, dt) / kStepMs;
    const bool waiting = delay > 0.0f;
    if (!waiting && flightState == kTurning) {
        const float dx = target.x - position.x;
        const float dy = target.y - position.y;
        const float wanted = (dx == 0.0f && dy == 0.0f) ? angle : std::atan2(dy, dx) * 57.295826f + 90.0f;
        const float turn = step * turnRate;
        const float diff = wanted - angle;
        if (std::fabs(diff) <= turn) {
            angle = wanted;
            flightState = kFlying;
            step = turnRate > 0.0f ? (turn - std::fabs(diff)) / turnRate : 0.0f;
        } else {
            angle += diff > 0.0f ? turn : -turn;
        }
    }
    if (!waiting && flightState == kFlying) {
        const float dx = target.x - position.x;
        const float dy = target.y - position.y;
        const float length = step * speed;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // The insect arrives in the frame in which it reaches the target.
        if (distance <= length) {
            arrivedAgo_ = speed > 0.0f ? (length - distance) / speed * kStepMs : 0.0f;
            position = target;
            flightState = kArrived;
        } else {
            position.x += dx / distance * length;
            position.y += dy / distance * length;
        }
    }
    if (wings_.advance(dt)) ++framesRun_;
}
