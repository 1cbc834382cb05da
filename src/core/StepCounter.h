#pragma once

// Turns frame times into whole steps of a fixed length. The part of a step a
// frame leaves over is carried to the next frame, so an animation counted in
// steps takes the same time at any frame rate: frames shorter than a step add
// up instead of advancing nothing.
class StepCounter {
public:
    // Steps of `stepMs` milliseconds (more than 0).
    explicit StepCounter(float stepMs) : stepMs_(stepMs) {}

    // Adds a frame of `dt` ms; returns the whole steps completed, keeping the rest.
    int advance(float dt);
    // The time carried towards the next step, in ms (0 up to the step length).
    float carried() const { return carried_; }
    // The length of one step in ms.
    float stepMs() const { return stepMs_; }

    // Counts a frame of `dt` ms against a waiting time before an animation;
    // returns the part of the frame left once `delay` ran out (then 0), or 0
    // while it lasts. A delay of 0 leaves the whole frame; a negative one is
    // an animation that began that long before the frame, and adds to it.
    static float afterDelay(float& delay, float dt);

private:
    float stepMs_;
    float carried_ = 0.0f;
};
