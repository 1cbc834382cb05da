#include "media/xm/XmPitch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const std::array<uint16_t, XmPitch::kTableSize>& amigaTable()
{
    // 16 steps a semitone; C-4 at finetune 0 is 1712. FastTracker 2 builds its
    // table from a rounded one-octave table instead, and its periods differ
    // from these by up to a quarter of a percent; against libxmp's renders of
    // the Amiga-table songs ours then agreed less well (the loudness envelope
    // of one fell from 0.986 to 0.953 correlation), so the exact curve stays.
    static const std::array<uint16_t, XmPitch::kTableSize> table = [] {
        std::array<uint16_t, XmPitch::kTableSize> t{};
        for (int i = 0; i < XmPitch::kTableSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<uint16_t>(std::lround(1712.0 * 64.0 / std::exp2((368.0 + i) / 192.0)));
        return t;
    }();
    return table;
}

int tablePeriod(bool linear, int index)
{
    index = std::clamp(index, 0, XmPitch::kTableSize - 1);
    return linear ? 7744 - 4 * index : amigaTable()[static_cast<size_t>(index)];
}

// The table index of a 0-based semitone (C-0 = 0) at a finetune.
int tableIndex(int semitone, int finetune) { return semitone * 16 + (finetune >> 3) + 16; }

}  // namespace

int XmPitch::notePeriod(bool linear, int note, int finetune)
{
    const int base = tableIndex(note - 1, finetune);
    const int frac = finetune & 7;   // eighths of a table step
    const int a = tablePeriod(linear, base), b = tablePeriod(linear, base + 1);
    return a + ((b - a) * frac) / 8;
}

int XmPitch::shiftedPeriod(bool linear, int period, int finetune, int semitones)
{
    // Periods fall as notes rise. The nearest semitone is the highest one whose
    // period half a semitone further down is still at or above the pitch.
    int base = 0;
    for (int n = 1; n < 96; ++n) {
        if (tablePeriod(linear, tableIndex(n, finetune) - 8) < period)
            break;
        base = n;
    }
    return tablePeriod(linear, tableIndex(std::min(base + semitones, 95), finetune));
}

double XmPitch::frequency(bool linear, int period)
{
    if (period <= 0)
        return 0.0;
    if (linear)
        return 8363.0 * std::exp2((4608.0 - period) / 768.0);
    return 8363.0 * 1712.0 / period;
}
