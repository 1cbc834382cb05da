#include "rules/Cell.h"

#include "core/Random.h"

#include <algorithm>
#include <cmath>

namespace {
std::unique_ptr<Sprite> instanceOf(const Sprite* prototype)
{
    return prototype ? std::make_unique<Sprite>(*prototype) : std::make_unique<Sprite>();
}
}

Cell::Cell(const Sprite* flowerPrototype, const Vec3& centre, float size)
    : displaySize(size), position(centre), slideTarget(centre), flower_(instanceOf(flowerPrototype))
{
    frameTime_ = 15 + gameRand() % 30;
    flower_->setFrameTime(frameTime_);
    rotationSpeed = gameRand() % 2 == 0 ? 0.5f : -0.5f;
    rotation = static_cast<float>(gameRand() % 360);
    flower_->setPosition(centre);
}

Cell::~Cell() = default;

void Cell::paint(int newColour)
{
    if (isHole) return;
    colour = newColour;
    changed = true;
    changeTime_ = 0.0f;
}

void Cell::setColour(int newColour)
{
    colour = newColour;
    shownColour_ = newColour;
    flower_->setGroup(newColour);
    showFrame(0);
}

void Cell::startChange(float delayMs)
{
    animState = kChanging;
    delay = delayMs;
    changeTime_ = 0.0f;
}

void Cell::startAppearing(float delayMs)
{
    animState = kAppearing;
    scale = 0.0f;
    scaleSpeed = 0.03f;
    delay = delayMs;
    scaleTicks_ = StepCounter(kTickMs);
}

void Cell::startDisappearing(float delayMs)
{
    animState = kDisappearing;
    scale = 1.0f;
    scaleSpeed = -0.03f;
    delay = delayMs;
    scaleTicks_ = StepCounter(kTickMs);
}

void Cell::startSlide(const Vec3& target, bool isLeaving)
{
    animState = kSliding;
    slideTarget = target;
    leaving = isLeaving;
}

void Cell::setCoin(int kind, const Sprite* coinPrototype)
{
    if (kind < -1 || kind > 4) return;
    if (coinSprite_) {
        previousCoin_ = std::move(coinSprite_);
        previousCoinTime_ = kPreviousCoinTime;
    }
    coin = kind;
    if (kind < 0) return;
    coinSprite_ = instanceOf(coinPrototype);
    coinSprite_->setFrameTime(30 + gameRand() % 30);
    coinSprite_->setGroup(kind);
    coinSprite_->setPosition(position);
}

void Cell::showFrame(int frame)
{
    flower_->setGroup(shownColour_);
    flower_->setFrame(frame);
}

void Cell::update(float dt)
{
    displaySize = std::min(displaySize, 50.0f);
    const int ticks = ticks_.advance(dt);
    if (animState == kIdle) {
        if (!awake)
            scale = std::max(0.3f, scale - 0.02f * static_cast<float>(ticks));
        else if (scale < 1.0f)
            scale = std::min(1.0f, scale + 0.02f * static_cast<float>(ticks));
    }
    if (turnHighlight) {
        pulse = std::min(1.5f, pulse + 0.01f * static_cast<float>(ticks));
        rotation += rotationSpeed * static_cast<float>(ticks);
    } else {
        pulse = std::max(1.0f, pulse - 0.01f * static_cast<float>(ticks));
    }

    switch (animState) {
    case kChanging: {
        const float run = StepCounter::afterDelay(delay, dt);
        if (delay > 0.0f) break;
        changeTime_ += run;
        const int frame = static_cast<int>(changeTime_ / static_cast<float>(frameTime_));
        if (frame >= kChangeFrames / 2) shownColour_ = colour;
        if (frame >= kChangeFrames - 1) {
            animState = kIdle;
            changed = false;
            showFrame(0);
        } else {
            showFrame(frame);
        }
        break;
    }
    case kAppearing:
    case kDisappearing: {
        const float run = StepCounter::afterDelay(delay, dt);
        if (delay > 0.0f) break;
        scale += static_cast<float>(scaleTicks_.advance(run)) * scaleSpeed;
        if (animState == kAppearing && scale >= 1.0f) {
            scale = 1.0f;
            animState = kIdle;
        } else if (animState == kDisappearing && scale < 0.0f) {
            scale = 0.0f;
            animState = kGone;
        }
        break;
    }
    case kSliding: {
        const float dx = slideTarget.x - position.x;
        const float dy = slideTarget.y - position.y;
        const float left = std::sqrt(dx * dx + dy * dy);
        const float stepLength = kSlideSpeed * dt;
        if (left <= stepLength) {
            position = slideTarget;
            animState = kIdle;
        } else {
            position.x += dx / left * stepLength;
            position.y += dy / left * stepLength;
        }
        if (leaving && displaySize > 0.0f)
            scale = std::min(1.0f, std::max(0.0f, left - stepLength) / displaySize);
        flower_->setPosition(position);
        if (coinSprite_) coinSprite_->setPosition(position);
        break;
    }
    default:
        break;
    }

    if (coinSprite_) coinSprite_->update(dt);
    if (previousCoin_) {
        previousCoin_->update(dt);
        previousCoinTime_ -= dt;
        if (previousCoinTime_ <= 0.0f) {
            previousCoin_.reset();
            previousCoinTime_ = 0.0f;
        }
    }
}
