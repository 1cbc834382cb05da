/*
 * Holds one flower's colour, animation state and coin, and advances them with update(dt). Each
 * start method sets animState and a delay. update() runs that state's animation until it returns
 * to kIdle, or to kGone after disappearing, and stores in restedFor_ how much of the frame came
 * after the end. paint() changes colour at once, but shownColour_ switches only halfway through a
 * change animation that startChange() begins. Construction and setCoin draw from the shared
 * generator, so the order of cells and coins shapes the random sequence.
 */
#include "rules/Cell.h"

#include "core/Random.h"

#include <algorithm>
#include <cmath>

Cell::Cell(const Vec3& centre, float size, Random& random, unsigned id)
    : position(centre), slideTarget(centre), id_(id), size_(size), random_(random)
{
    // Each frame of the change animation lasts 15..44 ms, drawn once per cell.
    frameTime_ = 15 + random_.next() % 30;
    // These two draws come after the frame-time draw; construction makes three draws in all.
    for (int& v : variety_) v = random_.next();
}

Cell::~Cell() = default;

void Cell::paint(int newColour)
{
    // A hole keeps its old colour and its changed flag.
    if (isHole) return;
    colour = newColour;
    changed = true;
    // paint() leaves animState alone, so nothing is shown until startChange() runs.
    changeTime_ = 0.0f;
}

void Cell::setColour(int newColour)
{
    colour = newColour;
    shownColour_ = newColour;
    // Unlike paint(), this switches the shown colour at once, with no animation and no changed
    // flag.
    showFrame(0);
}

void Cell::startChange(float delayMs)
{
    animState = kChanging;
    delay = delayMs;
    changeTime_ = 0.0f;
    restedFor_ = 0.0f;
}

void Cell::startAppearing(float delayMs)
{
    animState = kAppearing;
    scale = 0.0f;
    scaleSpeed = 0.03f;
    delay = delayMs;
    // The tick counter restarts, so the growth counts ticks only from this start. At 0.03 per 6 ms
    // tick, growing from 0 to 1 takes 34 ticks, about 204 ms after the delay.
    scaleTicks_ = StepCounter(kTickMs);
    restedFor_ = 0.0f;
}

void Cell::startDisappearing(float delayMs)
{
    animState = kDisappearing;
    // Shrinking needs the scale to go below 0: 1 - 34 × 0.03 < 0, so this also takes 34 ticks.
    scale = 1.0f;
    scaleSpeed = -0.03f;
    delay = delayMs;
    scaleTicks_ = StepCounter(kTickMs);
    restedFor_ = 0.0f;
}

void Cell::startSlide(const Vec3& target, bool isLeaving)
{
    animState = kSliding;
    slideTarget = target;
    leaving = isLeaving;
    restedFor_ = 0.0f;
}

void Cell::setCoin(int kind)
{
    // Kinds outside -1..4 change nothing, not even a coin already on the cell.
    if (kind < -1 || kind > 4) return;
    // An existing coin becomes the fading previous coin, replacing any coin still fading, and its
    // 400 ms fade restarts. This happens on removal and on replacement by another kind alike.
    if (coin_.kind >= 0) {
        previousCoin_ = coin_;
        previousCoinTime_ = kPreviousCoinTime;
    }
    coin = kind;
    coin_ = {};
    if (kind < 0) return;
    coin_.kind = kind;
    coin_.position = position;
    // The generator is drawn only when a coin is put down; removal draws nothing.
    coin_.clock.setFrameTime(30 + random_.next() % 30);
}

void Cell::showFrame(int frame) { flowerFrame_ = frame; }

void Cell::update(float dt)
{
    const int ticks = ticks_.advance(dt);
    ticksLastFrame_ = ticks;
    // An idle cell moves its scale 0.02 per 6 ms tick: a cell that is not awake shrinks to no less
    // than 0.3, and an awake one grows back to 1.
    if (animState == kIdle) {
        if (!awake)
            scale = std::max(0.3f, scale - 0.02f * static_cast<float>(ticks));
        else if (scale < 1.0f)
            scale = std::min(1.0f, scale + 0.02f * static_cast<float>(ticks));
    }

    // The part of this frame after an animation ended, or -1 while it runs or
    // when none ended.
    float ended = -1.0f;
    // atRest is taken before the switch, so a cell whose animation ends this frame gets only the
    // time after the end, not the whole dt.
    const bool atRest = animState == kIdle || animState == kGone;
    switch (animState) {
    case kChanging: {
        const float run = StepCounter::afterDelay(delay, dt);
        // Only `run`, the part of the frame left once the delay is over, counts towards the
        // animation.
        if (delay > 0.0f) break;
        changeTime_ += run;
        // For example, with frameTime_ 20 and changeTime_ 70, frame 3 = 7/2 is reached and the
        // colour switches. The change ends at 120 ms, and any time beyond that becomes `ended`.
        const int frame = static_cast<int>(changeTime_ / static_cast<float>(frameTime_));
        if (frame >= kChangeFrames / 2) shownColour_ = colour;
        if (frame >= kChangeFrames - 1) {
            ended = changeTime_ - static_cast<float>((kChangeFrames - 1) * frameTime_);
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
        // Tick by tick: the tick that completes the scale tells how much of
        // the frame came after it.
        const int scaleTicks = scaleTicks_.advance(run);
        for (int i = 0; i < scaleTicks; ++i) {
            scale += scaleSpeed;
            const bool grown = animState == kAppearing && scale >= 1.0f;
            const bool shrunk = animState == kDisappearing && scale < 0.0f;
            if (!grown && !shrunk) continue;
            scale = grown ? 1.0f : 0.0f;
            animState = grown ? kIdle : kGone;
            // For example, if 3 ticks are counted and the first completes the scale, ended = 2 × 6
            // ms plus the fraction carried over.
            ended = static_cast<float>(scaleTicks - 1 - i) * kTickMs + scaleTicks_.carried();
            break;
        }
        break;
    }
    case kSliding: {
        const float dx = slideTarget.x - position.x;
        const float dy = slideTarget.y - position.y;
        const float left = std::sqrt(dx * dx + dy * dy);
        // For example, with dt 16 the step is 4 units; if 3 units are left, the slide ends with (4
        // - 3) / 0.25 = 4 ms of the frame to spare.
        const float stepLength = kSlideSpeed * dt;
        if (left <= stepLength) {
            ended = (stepLength - left) / kSlideSpeed;
            position = slideTarget;
            animState = kIdle;
        } else {
            position.x += dx / left * stepLength;
            position.y += dy / left * stepLength;
        }
        // A leaving flower fades out over the last cell's width of its way.
        if (leaving && size_ > 0.0f)
            scale = std::min(1.0f, std::max(0.0f, left - stepLength) / size_);
        // A coin on a sliding cell moves with it.
        if (coin_.kind >= 0) coin_.position = position;
        break;
    }
    default:
        break;
    }
    // Only a cell that was at rest before the frame adds the whole dt. A running animation leaves
    // restedFor_ at the 0 its start method set.
    if (ended >= 0.0f) restedFor_ = ended;
    else if (atRest) restedFor_ += dt;

    if (coin_.kind >= 0 && coin_.clock.advance(dt)) ++coin_.framesRun;
    if (previousCoin_.kind >= 0) {
        if (previousCoin_.clock.advance(dt)) ++previousCoin_.framesRun;
        previousCoinTime_ -= dt;
        // A taken coin is dropped from view once its 400 ms run out.
        if (previousCoinTime_ <= 0.0f) {
            previousCoin_ = {};
            previousCoinTime_ = 0.0f;
        }
    }
}
