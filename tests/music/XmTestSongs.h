#pragma once
// Small modules the music tests build in memory.
#include "media/xm/XmModule.h"

#include <cmath>
#include <numbers>

namespace xmtest {

// A looped sine wave sample: `period` frames per cycle, `cycles` cycles.
inline XmSample sineSample(int period = 64, int cycles = 4, bool sixteenBit = true, int amplitude = 16000)
{
    XmSample s;
    s.sixteenBit = sixteenBit;
    for (int i = 0; i < period * cycles; ++i) {
        int v = static_cast<int>(std::lround(amplitude * std::sin(2 * std::numbers::pi * i / period)));
        if (!sixteenBit)
            v = v / 256 * 256;
        s.pcm.push_back(static_cast<int16_t>(v));
    }
    s.loop = XmSample::kForward;
    s.loopStart = 0;
    s.loopLength = static_cast<uint32_t>(s.pcm.size());
    return s;
}

// One instrument holding one sample.
inline XmInstrument instrumentWith(XmSample sample)
{
    XmInstrument ins;
    ins.samples.push_back(std::move(sample));
    return ins;
}

// A song of one pattern of `rows` rows and `channels` channels with one sine instrument.
inline XmModule simpleSong(int channels = 2, int rows = 16)
{
    XmModule m;
    m.channels = channels;
    m.orders = {0};
    m.patterns.emplace_back(rows, channels);
    m.instruments.push_back(instrumentWith(sineSample()));
    return m;
}

}  // namespace xmtest
