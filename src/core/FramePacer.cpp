#include "core/FramePacer.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

namespace {
// A swap that keeps the pace makes frames at least this share of a refresh apart.
constexpr double kSynchronisedShare = 0.75;
// Once synchronised, frames this much closer together say the swap stopped waiting.
constexpr double kLostShare = 0.5;
}

FramePacer::FramePacer() : FramePacer(platform::Clock::counter, platform::Clock::frequency(), platform::Clock::sleep)
{
}

FramePacer::FramePacer(Counter counter, std::uint64_t frequency, Sleeper sleeper)
    : counter_(std::move(counter)), msPerTick_(frequency ? 1000.0 / static_cast<double>(frequency) : 0.0),
      sleeper_(std::move(sleeper)), origin_(counter_())
{
    reset(0, false);
}

double FramePacer::nowMs() const
{
    // Unsigned difference: a counter that wraps still gives the right time.
    return static_cast<double>(counter_() - origin_) * msPerTick_;
}

void FramePacer::reset(int refreshHz, bool swapIntervalAccepted)
{
    periodMs_ = 1000.0 / static_cast<double>(refreshHz > 0 ? refreshHz : kDefaultRefreshHz);
    mode_ = swapIntervalAccepted ? Mode::kProbing : Mode::kPacing;
    intervals_.clear();
    havePrevious_ = false;
}

void FramePacer::skip() { havePrevious_ = false; }

void FramePacer::startPacing(double now)
{
    mode_ = Mode::kPacing;
    dueMs_ = now + periodMs_;
}

double FramePacer::medianInterval() const
{
    std::vector<double> sorted = intervals_;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
}

void FramePacer::framePresented()
{
    ++frames_;
    double now = nowMs();
    if (!havePrevious_) {
        // The first frame after a reset or a pause: nothing to measure, a new schedule.
        havePrevious_ = true;
        previousMs_ = now;
        dueMs_ = now + periodMs_;
        return;
    }
    const double interval = now - previousMs_;
    if (mode_ != Mode::kPacing) {
        intervals_.push_back(interval);
        if (intervals_.size() > static_cast<size_t>(kProbeFrames)) intervals_.erase(intervals_.begin());
        if (intervals_.size() == static_cast<size_t>(kProbeFrames)) {
            const double median = medianInterval();
            if (mode_ == Mode::kProbing)
                mode_ = median >= kSynchronisedShare * periodMs_ ? Mode::kSynchronised : Mode::kPacing;
            else if (median < kLostShare * periodMs_)
                mode_ = Mode::kPacing;
            if (mode_ == Mode::kPacing) startPacing(now);
        }
    } else {
        if (now < dueMs_) {
            // Whole milliseconds, rounded down: the schedule, not the sleep,
            // keeps the average, so a frame may come a little early but
            // never waits a whole refresh late.
            const int sleep = static_cast<int>(std::floor(dueMs_ - now));
            if (sleep > 0 && sleeper_) sleeper_(sleep);
            now = nowMs();
            dueMs_ += periodMs_;
        } else {
            // Late: a frame behind is made up by the next one; more is let go.
            dueMs_ = now - dueMs_ < periodMs_ ? dueMs_ + periodMs_ : now + periodMs_;
        }
    }
    previousMs_ = now;
}
