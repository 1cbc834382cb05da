#include "media/xm/XmMixer.h"

#include "media/xm/XmReplayer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kFrac = 4294967296.0;   // 2^32
constexpr float kInvFrac = 1.0f / 4294967296.0f;
}

XmMixer::XmMixer(const XmModule& module, int rate)
    : channels_(module.channels), rate_(rate), rampFrames_(std::max(1, rate / 200))
{
    // Leave headroom for many channels playing at once.
    channelGain_ = 1.0f / std::sqrt(static_cast<float>(std::max(channels_, 4)));
    // A linear pan law with 0 and 255 both hard, as libxmp mixes: against its
    // renders of real songs FastTracker 2's square-root law (in 256ths, so a
    // hard right pan leaks 6 % into the left) moved panned instruments by
    // several dB.
    for (int p = 0; p < 256; ++p) {
        panLeft_[static_cast<size_t>(p)] = (255.0f - static_cast<float>(p)) / 255.0f;
        panRight_[static_cast<size_t>(p)] = static_cast<float>(p) / 255.0f;
    }
    samples_.resize(module.instruments.size());
    for (size_t i = 0; i < module.instruments.size(); ++i) {
        const auto& list = module.instruments[i].samples;
        samples_[i].resize(list.size());
        for (size_t s = 0; s < list.size(); ++s)
            prepare(list[s], samples_[i][s]);
    }
}

void XmMixer::prepare(const XmSample& in, Prepared& out)
{
    const auto value = [&](size_t i) { return static_cast<float>(in.pcm[i]) * (1.0f / 32768.0f); };
    const size_t length = in.pcm.size();
    if (in.loop == XmSample::kNoLoop || in.loopLength == 0) {
        out.end = static_cast<uint32_t>(length);
        out.startLimit = out.end;
        out.data.reserve(length + 1);
        for (size_t i = 0; i < length; ++i)
            out.data.push_back(value(i));
        out.data.push_back(0.0f);
        return;
    }
    const size_t start = in.loopStart, loopEnd = size_t{in.loopStart} + in.loopLength;
    out.data.reserve(loopEnd + in.loopLength + 1);
    for (size_t i = 0; i < loopEnd; ++i)
        out.data.push_back(value(i));
    out.loopLength = in.loopLength;
    if (in.loop == XmSample::kPingPong) {
        // Forward then backward, each end sounding twice: one cycle of 2 * length frames.
        for (size_t i = loopEnd; i-- > start;)
            out.data.push_back(value(i));
        out.loopLength *= 2;
    }
    out.end = static_cast<uint32_t>(out.data.size());
    out.startLimit = static_cast<uint32_t>(loopEnd);
    out.data.push_back(value(start));   // what follows the end is the loop start
}

void XmMixer::reset()
{
    slots_.fill(Slot{});
}

void XmMixer::rampTo(Slot& slot, float left, float right)
{
    if (left == slot.targetL && right == slot.targetR)
        return;
    slot.targetL = left;
    slot.targetR = right;
    slot.ramp = rampFrames_;
    slot.deltaL = (left - slot.gainL) / static_cast<float>(rampFrames_);
    slot.deltaR = (right - slot.gainR) / static_cast<float>(rampFrames_);
}

void XmMixer::fadeOut(const Slot& slot)
{
    if (!slot.sample || (slot.gainL == 0 && slot.gainR == 0 && slot.ramp == 0))
        return;
    for (int i = channels_; i < kSlots; ++i) {
        Slot& spare = slots_[static_cast<size_t>(i)];
        if (!spare.sample) {
            spare = slot;
            spare.targetL = spare.targetR = -1;   // force a new ramp
            rampTo(spare, 0, 0);
            return;
        }
    }
}

void XmMixer::update(XmReplayer& replayer)
{
    for (int c = 0; c < std::min(replayer.channels(), kSlots); ++c) {
        XmVoice& v = replayer.voice(c);
        Slot& slot = slots_[static_cast<size_t>(c)];
        if (v.trigger) {
            v.trigger = false;
            fadeOut(slot);
            slot = Slot{};
            if (v.instrument >= 0 && static_cast<size_t>(v.instrument) < samples_.size()
                && v.sample >= 0 && static_cast<size_t>(v.sample) < samples_[static_cast<size_t>(v.instrument)].size()) {
                const Prepared& p = samples_[static_cast<size_t>(v.instrument)][static_cast<size_t>(v.sample)];
                if (v.startFrame < p.startLimit) {
                    slot.sample = &p;
                    slot.pos = static_cast<uint64_t>(v.startFrame) << 32;
                }
            }
        }
        if (!slot.sample)
            continue;
        slot.step = static_cast<uint64_t>(v.frequency / rate_ * kFrac);
        const size_t pan = static_cast<size_t>(std::clamp(v.pan, 0, 255));
        const float gain = v.volume * channelGain_;
        rampTo(slot, gain * panLeft_[pan], gain * panRight_[pan]);
    }
}

int XmMixer::activeSlots() const
{
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.sample != nullptr; }));
}

void XmMixer::mix(float* out, int frames)
{
    for (Slot& slot : slots_)
        if (slot.sample)
            mixSlot(slot, out, frames);
}

void XmMixer::mixSlot(Slot& slot, float* out, int frames)
{
    int done = 0;
    while (done < frames && slot.sample) {
        const Prepared& p = *slot.sample;
        const uint64_t endPos = static_cast<uint64_t>(p.end) << 32;
        if (slot.pos >= endPos) {
            if (p.loopLength == 0) {
                slot.sample = nullptr;
                break;
            }
            const uint64_t loop = static_cast<uint64_t>(p.loopLength) << 32;
            slot.pos = endPos - loop + (slot.pos - endPos) % loop;
        }
        int n = frames - done;
        if (slot.step > 0) {
            const uint64_t avail = (endPos - slot.pos + slot.step - 1) / slot.step;
            if (avail < static_cast<uint64_t>(n))
                n = static_cast<int>(avail);
        }
        if (slot.ramp > 0)
            n = std::min(n, slot.ramp);

        const float* data = p.data.data();
        float* o = out + 2 * done;
        uint64_t pos = slot.pos;
        const uint64_t step = slot.step;
        if (slot.ramp > 0) {
            float gl = slot.gainL, gr = slot.gainR;
            const float dl = slot.deltaL, dr = slot.deltaR;
            for (int i = 0; i < n; ++i) {
                const float* d = data + (pos >> 32);
                const float v = d[0] + (d[1] - d[0]) * static_cast<float>(static_cast<uint32_t>(pos)) * kInvFrac;
                gl += dl;
                gr += dr;
                o[2 * i] += v * gl;
                o[2 * i + 1] += v * gr;
                pos += step;
            }
            slot.ramp -= n;
            if (slot.ramp == 0) {
                slot.gainL = slot.targetL;
                slot.gainR = slot.targetR;
            } else {
                slot.gainL = gl;
                slot.gainR = gr;
            }
        } else if (slot.gainL != 0 || slot.gainR != 0) {
            const float gl = slot.gainL, gr = slot.gainR;
            for (int i = 0; i < n; ++i) {
                const float* d = data + (pos >> 32);
                const float v = d[0] + (d[1] - d[0]) * static_cast<float>(static_cast<uint32_t>(pos)) * kInvFrac;
                o[2 * i] += v * gl;
                o[2 * i + 1] += v * gr;
                pos += step;
            }
        } else {
            pos += step * static_cast<uint64_t>(n);
        }
        slot.pos = pos;
        done += n;
        // A fading slot that has reached silence is free again.
        if (slot.ramp == 0 && slot.gainL == 0 && slot.gainR == 0 && slot.targetL == 0 && slot.targetR == 0
            && &slot - slots_.data() >= channels_)
            slot.sample = nullptr;
    }
}
