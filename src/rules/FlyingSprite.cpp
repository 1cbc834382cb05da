#include "rules/FlyingSprite.h"

#include "core/Random.h"

#include <cmath>

FlyingSprite::FlyingSprite(const Sprite* insectPrototype)
    : sprite_(insectPrototype ? std::make_unique<Sprite>(*insectPrototype) : std::make_unique<Sprite>())
{
    sprite_->setFrameTime(10);
    speed = 1.5f + static_cast<float>(gameRand() % 100) / 100.0f;
    turnRate = 1.0f + static_cast<float>(gameRand() % 100) / 100.0f;
}

void FlyingSprite::flyTo(const Vec3& to, float delayMs)
{
    target = to;
    delay = delayMs;
    flightState = kTurning;
}

void FlyingSprite::update(float dt)
{
    const float step = dt / 6.0f;
    if (delay > 0.0f) {
        delay -= dt;
    } else if (flightState == kTurning) {
        const float dx = target.x - position.x;
        const float dy = target.y - position.y;
        const float wanted = (dx == 0.0f && dy == 0.0f) ? angle : std::atan2(dy, dx) * 57.295826f + 90.0f;
        const float turn = step * turnRate;
        const float diff = wanted - angle;
        if (std::fabs(diff) <= turn)
            angle = wanted;
        else
            angle += diff > 0.0f ? turn : -turn;
        if (std::fabs(wanted - angle) <= turn) flightState = kFlying;
    } else if (flightState == kFlying) {
        const float dx = target.x - position.x;
        const float dy = target.y - position.y;
        const float length = step * speed;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance <= 0.0f) {
            position = target;
            flightState = kArrived;
        } else {
            position.x += dx / distance * length;
            position.y += dy / distance * length;
            const float ex = target.x - position.x;
            const float ey = target.y - position.y;
            if (std::sqrt(ex * ex + ey * ey) <= length) {
                position = target;
                flightState = kArrived;
            }
        }
    }
    sprite_->setPosition(position);
    sprite_->update(static_cast<int>(dt));
}
