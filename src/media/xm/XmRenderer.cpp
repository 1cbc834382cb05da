#include "media/xm/XmRenderer.h"

#include "media/xm/XmLoader.h"

#include <algorithm>
#include <cmath>

XmRenderer::XmRenderer(XmModule module)
    : module_(std::make_unique<const XmModule>(std::move(module))),
      replayer_(*module_),
      mixer_(*module_, kRate)
{
}

std::unique_ptr<XmRenderer> XmRenderer::load(const uint8_t* data, size_t size)
{
    std::optional<XmModule> module = XmLoader::load(data, size);
    if (!module)
        return nullptr;
    return std::make_unique<XmRenderer>(std::move(*module));
}

void XmRenderer::setMasterVolume(int volume)
{
    master_ = static_cast<float>(std::clamp(volume, 0, 64)) / 64.0f;
}

void XmRenderer::renderFloat(float* out, int frames)
{
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    int done = 0;
    while (done < frames) {
        if (framesLeftInTick_ == 0) {
            if (replayer_.ended())
                break;
            replayer_.tick();
            mixer_.update(replayer_);
            framesLeftInTick_ = replayer_.framesPerTick(kRate);
        }
        const int n = std::min(frames - done, framesLeftInTick_);
        mixer_.mix(out + 2 * done, n);
        framesLeftInTick_ -= n;
        done += n;
        frames_ += static_cast<uint64_t>(n);
    }
}

void XmRenderer::render(int16_t* out, int frames)
{
    scratch_.resize(2 * static_cast<size_t>(frames));
    renderFloat(scratch_.data(), frames);
    // Master volume changes glide across the block.
    const float step = (master_ - appliedMaster_) / static_cast<float>(std::max(frames, 1));
    float gain = appliedMaster_;
    for (int i = 0; i < frames; ++i) {
        gain += step;
        for (int c = 0; c < 2; ++c) {
            const float v = scratch_[2 * static_cast<size_t>(i) + static_cast<size_t>(c)] * gain * 32768.0f;
            out[2 * i + c] = static_cast<int16_t>(std::lrint(std::clamp(v, -32768.0f, 32767.0f)));
        }
    }
    appliedMaster_ = master_;
}
