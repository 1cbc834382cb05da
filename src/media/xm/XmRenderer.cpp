/*
 * Drives the replayer and mixer in blocks. mixPlanar runs the replayer one tick at a time, hands
 * its voices to the mixer, and mixes until that tick's frames are used up. Once the song ends, it
 * fades the remaining voices over the release. render and renderFloat both fill the planar left
 * and right buffers first, then interleave them. render also applies the master gain, gliding from
 * the previous block's value, and converts to 16 bits.
 */
#include "media/xm/XmRenderer.h"

#include "media/xm/XmLoader.h"

#include <algorithm>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

XmRenderer::XmRenderer(XmModule module)
    : module_(std::make_unique<const XmModule>(std::move(module))),
      replayer_(*module_),
      mixer_(*module_, kRate),
      releaseLeft_(replayer_.ended() ? 0 : kReleaseFrames)   // a song without orders has nothing to release
{
}

std::unique_ptr<XmRenderer> XmRenderer::load(const uint8_t* data, size_t size)
{
    std::optional<XmModule> module = XmLoader::load(data, size);
    if (!module)
        return nullptr;
    return std::make_unique<XmRenderer>(std::move(*module));
}

void XmRenderer::setMasterVolume(int volume) { setMasterGain(static_cast<float>(std::clamp(volume, 0, 64)) / 64.0f); }

void XmRenderer::setMasterGain(float gain) { master_ = std::max(gain, 0.0f); }

void XmRenderer::mixPlanar(int frames)
{
    left_.assign(static_cast<size_t>(frames), 0.0f);
    right_.assign(static_cast<size_t>(frames), 0.0f);
    int done = 0;
    while (done < frames) {
        // A new tick starts only when the previous tick's frames are all mixed, so one tick can
        // span several render calls.
        if (framesLeftInTick_ == 0) {
            if (replayer_.ended()) {
                // The release takes the rest of the block. Once it is spent, mixRelease returns 0
                // and the remaining frames keep the zeros from assign.
                done += mixRelease(done, frames - done);
                break;
            }
            replayer_.tick();
            mixer_.update(replayer_);
            framesLeftInTick_ = replayer_.framesPerTick(kRate);
        }
        const int n = std::min(frames - done, framesLeftInTick_);
        mixer_.mix(left_.data() + done, right_.data() + done, n);
        framesLeftInTick_ -= n;
        done += n;
        // Only frames mixed while the replayer runs are counted, so songFrames leaves out the
        // release.
        frames_ += static_cast<uint64_t>(n);
    }
}

int XmRenderer::mixRelease(int at, int frames)
{
    const int n = std::min(frames, releaseLeft_);
    if (n <= 0)
        return 0;
    float* left = left_.data() + at;
    float* right = right_.data() + at;
    mixer_.mix(left, right, n);
    // The gain falls as the square of the release left: steep at first, then
    // gliding into silence without a step.
    for (int i = 0; i < n; ++i) {
        // The last release frame gets share 0. With kReleaseFrames 8820, the first gets 8819/8820.
        const float share = static_cast<float>(releaseLeft_ - i - 1) / static_cast<float>(kReleaseFrames);
        left[i] *= share * share;
        right[i] *= share * share;
    }
    releaseLeft_ -= n;
    return n;
}

void XmRenderer::renderFloat(float* out, int frames)
{
    mixPlanar(frames);
    for (size_t i = 0; i < static_cast<size_t>(frames); ++i) {
        out[2 * i] = left_[i];
        out[2 * i + 1] = right_[i];
    }
}

void XmRenderer::render(int16_t* out, int frames)
{
    mixPlanar(frames);
    // Master volume changes glide across the block.
    const float step = (master_ - appliedMaster_) / static_cast<float>(std::max(frames, 1)) * 32768.0f;
    float gain = appliedMaster_ * 32768.0f;
    int i = 0;
#ifdef __SSE2__
    // Four frames at a time; the conversion to 16 bits saturates, which is the clipping.
    __m128 g = _mm_setr_ps(gain + step, gain + 2 * step, gain + 3 * step, gain + 4 * step);
    const __m128 gStep = _mm_set1_ps(4 * step);
    for (; i + 4 <= frames; i += 4) {
        const __m128 l = _mm_mul_ps(_mm_loadu_ps(left_.data() + i), g);
        const __m128 r = _mm_mul_ps(_mm_loadu_ps(right_.data() + i), g);
        const __m128i li = _mm_cvtps_epi32(l), ri = _mm_cvtps_epi32(r);
        const __m128i lo = _mm_unpacklo_epi32(li, ri), hi = _mm_unpackhi_epi32(li, ri);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_packs_epi32(lo, hi));
        g = _mm_add_ps(g, gStep);
    }
    // Moves the scalar gain to where the vector lanes stopped, so the tail continues the same
    // ramp.
    gain += step * static_cast<float>(i);
#endif
    for (; i < frames; ++i) {
        gain += step;
        for (int c = 0; c < 2; ++c) {
            const float v = (c ? right_ : left_)[static_cast<size_t>(i)] * gain;
            // Clamping before the cast gives the same saturation as the vector pack.
            out[2 * i + c] = static_cast<int16_t>(std::lrint(std::clamp(v, -32768.0f, 32767.0f)));
        }
    }
    // The next block's glide starts from this block's target.
    appliedMaster_ = master_;
}
