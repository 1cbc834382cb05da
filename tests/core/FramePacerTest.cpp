// Frames at the display's pace on a fake clock: sleeping where the swap does
// not wait for the display, never where it does or where frames are slow.
#include "core/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A clock in microseconds that only moves when told to; sleeping moves it.
struct FakeDisplay {
    std::uint64_t nowUs = 1000000;
    std::vector<int> sleeps;
    FramePacer pacer{[this] { return nowUs; }, 1000000, [this](int ms) {
                         sleeps.push_back(ms);
                         nowUs += static_cast<std::uint64_t>(ms) * 1000 + 50;   // a sleep overshoots a little
                     }};

    void advanceMs(double ms) { nowUs += static_cast<std::uint64_t>(std::llround(ms * 1000.0)); }
    double nowMs() const { return static_cast<double>(nowUs) / 1000.0; }
    // `count` frames that each take `drawMs`; with `swapWaits` the swap then
    // waits for the display's next refresh of `refreshMs`. Returns the time they took.
    double frames(int count, double drawMs, bool swapWaits = false, double refreshMs = 1000.0 / 60.0)
    {
        const double start = nowMs();
        for (int i = 0; i < count; ++i) {
            advanceMs(drawMs);
            if (swapWaits) advanceMs(refreshMs - std::fmod(nowMs(), refreshMs));
            pacer.framePresented();
        }
        return nowMs() - start;
    }
};

}  // namespace

TEST(FramePacer, SleepsToTheRefreshRateWhereTheSwapDoesNotWait)
{
    const struct {
        const char* what;
        int refreshHz;
        bool accepted;
        double periodMs;
    } cases[] = {
        {"swap interval refused, refresh unknown: 60 Hz", 0, false, 1000.0 / 60.0},
        {"swap interval refused, 144 Hz display", 144, false, 1000.0 / 144.0},
        {"swap interval accepted but ignored", 60, true, 1000.0 / 60.0},
        {"swap interval accepted but ignored, 75 Hz", 75, true, 1000.0 / 75.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDisplay d;
        d.pacer.reset(c.refreshHz, c.accepted);
        EXPECT_DOUBLE_EQ(d.pacer.periodMs(), c.periodMs);
        d.frames(FramePacer::kProbeFrames + 1, 2.0);   // whatever measuring takes
        EXPECT_FALSE(d.pacer.synchronised());
        EXPECT_FALSE(d.pacer.probing());
        d.sleeps.clear();
        const double took = d.frames(600, 2.0);
        // 600 frames at the refresh rate, within a frame.
        EXPECT_NEAR(took, 600 * c.periodMs, c.periodMs);
        EXPECT_GE(d.sleeps.size(), 590u) << "the loop sleeps rather than spins";
    }
}

TEST(FramePacer, NeverSleepsWhereTheSwapWaitsForTheDisplay)
{
    for (int hz : {60, 144, 240}) {
        SCOPED_TRACE(hz);
        FakeDisplay d;
        d.pacer.reset(hz, true);
        EXPECT_TRUE(d.pacer.probing());
        const double refresh = 1000.0 / hz;
        d.frames(FramePacer::kProbeFrames + 1, 1.0, true, refresh);
        EXPECT_TRUE(d.pacer.synchronised());
        d.frames(300, 1.0, true, refresh);
        EXPECT_TRUE(d.sleeps.empty());
    }
}

TEST(FramePacer, PacesOnceTheSwapStopsWaiting)
{
    FakeDisplay d;
    d.pacer.reset(60, true);
    d.frames(FramePacer::kProbeFrames + 1, 1.0, true);
    ASSERT_TRUE(d.pacer.synchronised());
    d.frames(FramePacer::kProbeFrames, 1.0);
    EXPECT_FALSE(d.pacer.synchronised());
    d.sleeps.clear();
    EXPECT_NEAR(d.frames(120, 1.0), 2000.0, 1000.0 / 60.0);
}

TEST(FramePacer, SlowFramesAndPausesAreNotMadeUp)
{
    FakeDisplay d;
    d.pacer.reset(60, false);
    // Frames slower than a refresh never wait.
    d.frames(50, 25.0);
    EXPECT_TRUE(d.sleeps.empty());
    // After a pause (a minimised window) the frames go on at the pace, with
    // no burst of frames to catch up.
    d.pacer.skip();
    d.advanceMs(5000.0);
    d.frames(1, 1.0);
    d.sleeps.clear();
    const double took = d.frames(60, 1.0);
    EXPECT_NEAR(took, 1000.0, 1000.0 / 60.0);
    EXPECT_EQ(d.sleeps.size(), 60u);
}
