#pragma once
#include "core/StepCounter.h"

// The timing of a looping picture animation: time counts in whole
// milliseconds (a frame's fraction of one is carried), and once more than a
// frame's time has passed the animation moves on one frame and the count
// starts again, so an update never moves on more than one frame. The
// sprites run on it, and so do the rules' coins and insects, which count the
// frames they moved on for the view that draws them.
class FrameClock {
public:
    FrameClock() = default;
    explicit FrameClock(int frameTimeMs) : frameTime_(frameTimeMs) {}

    // Adds dt milliseconds; true when the animation moves on one frame.
    bool advance(float dt);

    void setFrameTime(int ms) { frameTime_ = ms; }
    int frameTime() const { return frameTime_; }
    // Milliseconds counted towards the next frame.
    int elapsed() const { return elapsed_; }
    // Sets the count, saturated to the range of an int.
    void setElapsed(long long ms);

private:
    int elapsed_ = 0;
    int frameTime_ = 50;
    StepCounter milliseconds_{1.0f};
};
