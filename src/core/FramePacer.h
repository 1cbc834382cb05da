#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// Keeps frames at the display's pace. Where the buffer swap waits for the
// display (vsync in effect), frames come at its refresh rate by themselves;
// where it does not (a driver that ignores the swap interval, a software
// renderer, a virtual display) the loop would draw frames back to back, so
// the pacer sleeps until the next frame is due instead. Whether vsync is in
// effect is measured: the swap interval must have been accepted and the first
// frames must come about one refresh apart.
class FramePacer {
public:
    using Counter = std::function<std::uint64_t()>;
    using Sleeper = std::function<void(int milliseconds)>;
    // The refresh rate assumed where the display does not tell its own.
    static constexpr int kDefaultRefreshHz = 60;
    // How many frame intervals decide whether the swap keeps the pace.
    static constexpr int kProbeFrames = 30;

    // Paces with the platform's counter and sleep.
    FramePacer();
    // Paces with another counter (ticks per second) and sleep.
    FramePacer(Counter counter, std::uint64_t frequency, Sleeper sleeper);

    // Starts afresh for a display of `refreshHz` (0 or less when unknown)
    // and a swap interval that was accepted or not.
    void reset(int refreshHz, bool swapIntervalAccepted);
    // Called once a frame has been presented: measures the interval since
    // the last one and, unless the swap keeps the pace, sleeps until the
    // next frame is due.
    void framePresented();
    // The time since the last frame is not a frame interval (the loop slept
    // in the background or drew nothing): the next frame starts a new count.
    void skip();

    // The time between frames the display asks for, in milliseconds.
    double periodMs() const { return periodMs_; }
    // Still measuring whether the swap keeps the pace.
    bool probing() const { return mode_ == Mode::kProbing; }
    // The swap keeps the pace (vsync in effect): the pacer never sleeps.
    bool synchronised() const { return mode_ == Mode::kSynchronised; }
    // The swap does not keep the pace: the pacer sleeps between frames.
    bool pacing() const { return mode_ == Mode::kPacing; }
    // How many frames have been presented since the pacer was made.
    std::uint64_t framesPresented() const { return frames_; }

private:
    enum class Mode { kProbing, kSynchronised, kPacing };
    double nowMs() const;
    void startPacing(double now);
    // The median of the intervals measured so far.
    double medianInterval() const;

    Counter counter_;
    double msPerTick_ = 0.0;
    Sleeper sleeper_;
    Mode mode_ = Mode::kPacing;
    double periodMs_ = 1000.0 / kDefaultRefreshHz;
    bool havePrevious_ = false;
    double previousMs_ = 0.0;
    double dueMs_ = 0.0;
    std::vector<double> intervals_;
    std::uint64_t origin_ = 0;
    std::uint64_t frames_ = 0;
};
