// Whole steps out of frame times, the fraction carried from frame to frame.
#include "core/StepCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

TEST(StepCounter, CarriesTheFractionOfAStepToTheNextFrame)
{
    const struct {
        const char* what;
        float frameMs;
        int frames;
        int steps;   // whole 6 ms steps after those frames
    } cases[] = {
        {"frames shorter than a step add up", 5.0f, 6, 5},
        {"half-millisecond frames", 0.5f, 120, 10},
        {"one step a frame", 6.0f, 10, 10},
        {"a step and a bit", 7.0f, 6, 7},
        {"60 Hz", 1000.0f / 60.0f, 60, 166},
        {"the 30 ms clamp", 30.0f, 4, 20},
    };
    for (const auto& c : cases) {
        StepCounter counter(6.0f);
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) steps += counter.advance(c.frameMs);
        EXPECT_EQ(steps, c.steps) << c.what;
        EXPECT_GE(counter.carried(), 0.0f) << c.what;
        EXPECT_LT(counter.carried(), 6.0f) << c.what;
    }
}

TEST(StepCounter, NoTimeNoStepAndHugeFramesSaturate)
{
    StepCounter counter(6.0f);
    EXPECT_EQ(counter.advance(0.0f), 0);
    EXPECT_EQ(counter.advance(-5.0f), 0);
    EXPECT_EQ(counter.carried(), 0.0f);
    EXPECT_EQ(counter.advance(1e12f), INT_MAX);
    EXPECT_EQ(counter.advance(6.0f), 1);
}

TEST(StepCounter, TheFrameAfterADelayRunsOutGoesToTheAnimation)
{
    const struct {
        float delay, dt;
        float left, rest;
    } cases[] = {
        {10.0f, 4.0f, 6.0f, 0.0f},  // still waiting
        {10.0f, 10.0f, 0.0f, 0.0f}, // ends with the frame
        {10.0f, 16.0f, 0.0f, 6.0f}, // 6 ms of the frame are past the delay
        {0.0f, 16.0f, 0.0f, 16.0f}, // no delay: the whole frame
        {-3.0f, 5.0f, 0.0f, 8.0f},  // begun 3 ms before the frame: those count too
    };
    for (const auto& c : cases) {
        float delay = c.delay;
        EXPECT_FLOAT_EQ(StepCounter::afterDelay(delay, c.dt), c.rest) << c.delay << " " << c.dt;
        EXPECT_FLOAT_EQ(delay, c.left) << c.delay << " " << c.dt;
    }
}
