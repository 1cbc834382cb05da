/*
 * Renders an XmReplayer's voices into float stereo. The constructor turns every sample once into a
 * Prepared float buffer with its loop unrolled; update copies each voice's trigger, pitch, volume
 * and pan into one Slot per channel, and mix resamples each active slot into the caller's buffers.
 * Gain changes ramp over a few milliseconds, and a slot cut by a new note is copied to a spare
 * slot above the channel count to fade out.
 */
#include "media/xm/XmMixer.h"

#include "media/xm/XmReplayer.h"

#include <algorithm>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
constexpr double kFrac = 4294967296.0;   // 2^32
}

// rampFrames_ is 5 ms of frames, at least 1: 220 at 44100 Hz. channelGain_ gives e.g. 8 channels
// 1/sqrt(8), about 0.354 each, and fewer than 4 channels 0.5.
XmMixer::XmMixer(const XmModule& module, int rate)
    : channels_(module.channels), rate_(rate), rampFrames_(std::max(1, rate / 200))
{
    // Leave headroom for many channels playing at once.
    channelGain_ = 1.0f / std::sqrt(static_cast<float>(std::max(channels_, 4)));
    // A linear pan law with 0 and 255 both hard, as libxmp mixes: against its
    // renders of real songs FastTracker 2's square-root law (in 256ths, so a
    // hard right pan leaks 6 % into the left) moved panned instruments by
    // several dB, and the leak alone puts the left side of the OpenMPT test
    // modules (test left, reference hard right) half a decibel off their right.
    for (int p = 0; p < 256; ++p) {
        // Pan 0 is full left, 255 full right; 128 gives about 0.498 left and 0.502 right.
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
    // Written so it cannot overflow; a loop not inside the sample plays as no loop.
    const bool loopFits = in.loopStart <= length && in.loopLength <= length - in.loopStart;
    if (in.loop == XmSample::kNoLoop || in.loopLength == 0 || !loopFits) {
        out.end = static_cast<uint32_t>(length);
        out.startLimit = out.end;
        out.data.reserve(length + 1);
        for (size_t i = 0; i < length; ++i)
            out.data.push_back(value(i));
        // One trailing zero lets interpolation read d[1] at the last frame.
        out.data.push_back(0.0f);
        return;
    }
    const size_t start = in.loopStart, loopEnd = size_t{in.loopStart} + in.loopLength;
    // Only data up to the loop end is kept; nothing after it is ever reached.
    out.data.reserve(loopEnd + in.loopLength + 1);
    for (size_t i = 0; i < loopEnd; ++i)
        out.data.push_back(value(i));
    out.loopLength = in.loopLength;
    if (in.loop == XmSample::kPingPong) {
        // Forward then backward, each end sounding twice: one cycle of 2 * length frames.
        for (size_t i = loopEnd; i-- > start;)
            out.data.push_back(value(i));
        // E.g. loop start 10, length 4: frames 10..13 then 13..10, a cycle of 8 ending at data
        // index 18.
        out.loopLength *= 2;
    }
    out.end = static_cast<uint32_t>(out.data.size());
    // startLimit counts original sample frames; a voice starting at or past it is not triggered,
    // so starts never land in the mirrored part.
    out.startLimit = static_cast<uint32_t>(loopEnd);
    out.data.push_back(value(start));   // what follows the end is the loop start
}

void XmMixer::reset()
{
    slots_.fill(Slot{});
}

void XmMixer::rampTo(Slot& slot, float left, float right)
{
    // Unchanged targets keep a running ramp going instead of restarting it.
    if (left == slot.targetL && right == slot.targetR)
        return;
    slot.targetL = left;
    slot.targetR = right;
    slot.ramp = rampFrames_;
    // Deltas run from the current gain, so a ramp interrupted midway continues from where it is.
    slot.deltaL = (left - slot.gainL) / static_cast<float>(rampFrames_);
    slot.deltaR = (right - slot.gainR) / static_cast<float>(rampFrames_);
}

void XmMixer::fadeOut(const Slot& slot)
{
    // Nothing to fade for an empty slot or one already silent and not ramping.
    if (!slot.sample || (slot.gainL == 0 && slot.gainR == 0 && slot.ramp == 0))
        return;
    // Spare slots are those at index channels_ and above; when none is free the cut sound just
    // stops.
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
            // The cut sound lives on in its spare copy, if one was free; this slot starts afresh.
            slot = Slot{};
            // Out-of-range instrument or sample numbers, or a start past the limit, leave the slot
            // empty, so the note stays silent.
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
        // Step is sample frames per output frame in 32.32 fixed point, where 1.0 is 2^32.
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

void XmMixer::mix(float* left, float* right, int frames)
{
    for (Slot& slot : slots_)
        if (slot.sample)
            mixSlot(slot, left, right, frames);
}

namespace {

// Adds n resampled frames (linear interpolation) to left and right, the gains
// moving by dl and dr per frame. The position runs as 16.16 relative to the
// first frame: precise enough within one call, and the caller keeps the exact
// 32.32 position.
void mixSegment(const float* data, uint64_t pos, uint64_t step, int n, float gl, float gr, float dl, float dr,
                float* __restrict left, float* __restrict right)
{
    // The integer part of pos picks the base frame; rel keeps the fraction in 16 bits and grows by
    // the step's 16.16 value, e.g. a step of 1.5 adds 0x18000 per frame.
    const float* base = data + (pos >> 32);
    uint32_t rel = static_cast<uint32_t>(pos >> 16) & 0xFFFF;
    const uint32_t step16 = static_cast<uint32_t>(step >> 16);
    int i = 0;
#ifdef __SSE2__
    __m128i r = _mm_setr_epi32(static_cast<int>(rel), static_cast<int>(rel + step16),
                               static_cast<int>(rel + 2 * step16), static_cast<int>(rel + 3 * step16));
    const __m128i advance = _mm_set1_epi32(static_cast<int>(4 * step16));
    const __m128i fracMask = _mm_set1_epi32(0xFFFF);
    const __m128 fracScale = _mm_set1_ps(1.0f / 65536.0f);
    // Gains for frames i+1..i+4, matching the scalar loop's gl + dl * (i + 1): the first frame of
    // a ramp already moves.
    __m128 vl = _mm_setr_ps(gl + dl, gl + 2 * dl, gl + 3 * dl, gl + 4 * dl);
    __m128 vr = _mm_setr_ps(gr + dr, gr + 2 * dr, gr + 3 * dr, gr + 4 * dr);
    const __m128 stepL = _mm_set1_ps(4 * dl), stepR = _mm_set1_ps(4 * dr);
    for (; i + 4 <= n; i += 4) {
        // Indices in plain registers; the vector r gives the fractions.
        const uint32_t idx[4] = {rel >> 16, (rel + step16) >> 16, (rel + 2 * step16) >> 16, (rel + 3 * step16) >> 16};
        rel += 4 * step16;
        // Each frame's pair of neighbours in one 64-bit load, then split into a and b.
        const __m128 p01 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(base + idx[0])),
                                        reinterpret_cast<const __m64*>(base + idx[1]));
        const __m128 p23 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(base + idx[2])),
                                        reinterpret_cast<const __m64*>(base + idx[3]));
        const __m128 a = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 b = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128 f = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(r, fracMask)), fracScale);
        const __m128 v = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), f));
        _mm_storeu_ps(left + i, _mm_add_ps(_mm_loadu_ps(left + i), _mm_mul_ps(v, vl)));
        _mm_storeu_ps(right + i, _mm_add_ps(_mm_loadu_ps(right + i), _mm_mul_ps(v, vr)));
        vl = _mm_add_ps(vl, stepL);
        vr = _mm_add_ps(vr, stepR);
        r = _mm_add_epi32(r, advance);
    }
#endif
    for (; i < n; ++i) {
        const float* d = base + (rel >> 16);
        const float v = d[0] + (d[1] - d[0]) * static_cast<float>(static_cast<int32_t>(rel & 0xFFFF)) * (1.0f / 65536.0f);
        const float k = static_cast<float>(i + 1);
        left[i] += v * (gl + dl * k);
        right[i] += v * (gr + dr * k);
        rel += step16;
    }
}

}  // namespace

// Mixes in segments ending at the sample end, the end of a ramp, or the limit keeping mixSegment's
// position in 32 bits, so each segment has one gain slope and contiguous data.
void XmMixer::mixSlot(Slot& slot, float* left, float* right, int frames)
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
            // Wraps back into the loop keeping the overshoot: with end 18, loop 8 and position 20,
            // it goes to 12.
            slot.pos = endPos - loop + (slot.pos - endPos) % loop;
        }
        int n = frames - done;
        if (slot.step > 0) {
            // Frames until the position reaches the end, rounded up; the last one may start just
            // before end and interpolate with the padding value after it.
            const uint64_t avail = (endPos - slot.pos + slot.step - 1) / slot.step;
            if (avail < static_cast<uint64_t>(n))
                n = static_cast<int>(avail);
            // Keeps mixSegment's 16.16 position inside 32 bits.
            const uint64_t step16 = slot.step >> 16;
            // E.g. a step of 2.0 (step16 0x20000) allows 32767 frames per segment.
            if (step16 > 0)
                n = std::min<int>(n, static_cast<int>(std::min<uint64_t>(0xFFFF0000u / step16, 1u << 30)));
        }
        // Ending the segment with the ramp lets the gain be set exactly to the target afterwards.
        if (slot.ramp > 0)
            n = std::min(n, slot.ramp);

        if (slot.ramp > 0) {
            mixSegment(p.data.data(), slot.pos, slot.step, n, slot.gainL, slot.gainR, slot.deltaL, slot.deltaR,
                       left + done, right + done);
            slot.ramp -= n;
            if (slot.ramp == 0) {
                slot.gainL = slot.targetL;
                slot.gainR = slot.targetR;
            } else {
                slot.gainL += slot.deltaL * static_cast<float>(n);
                slot.gainR += slot.deltaR * static_cast<float>(n);
            }
        } else if (slot.gainL != 0 || slot.gainR != 0) {
            mixSegment(p.data.data(), slot.pos, slot.step, n, slot.gainL, slot.gainR, 0, 0, left + done, right + done);
        }
        // The exact 32.32 position advances here, so mixSegment's reduced precision does not
        // accumulate across segments.
        slot.pos += slot.step * static_cast<uint64_t>(n);
        done += n;
        // A fading slot that has reached silence is free again.
        if (slot.ramp == 0 && slot.gainL == 0 && slot.gainR == 0 && slot.targetL == 0 && slot.targetR == 0
            && &slot - slots_.data() >= channels_)
            slot.sample = nullptr;
    }
}
