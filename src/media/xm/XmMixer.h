#pragma once
#include "media/xm/XmModule.h"

#include <array>
#include <cstdint>
#include <vector>

class XmReplayer;

// Mixes the voices of an XmReplayer into a float stereo buffer: 256 slots,
// one bound to each module channel and the rest used to fade out notes that
// a new note replaced. Linear interpolation; every volume or panning change,
// note start and note stop is ramped over 5 ms so nothing clicks. Ping-pong
// loops are unrolled into forward loops when the module is prepared.
class XmMixer {
public:
    static constexpr int kSlots = 256;

    // Prepares the module's samples for mixing at this output rate. The module must outlive the mixer.
    XmMixer(const XmModule& module, int rate);

    // Silences every slot.
    void reset();
    // Takes the voices the replayer set on its last tick; clears their triggers.
    void update(XmReplayer& replayer);
    // Adds `frames` frames to the left and right buffers.
    void mix(float* left, float* right, int frames);
    // Slots playing now (tests and the benchmark).
    int activeSlots() const;

private:
    struct Prepared {
        std::vector<float> data;   // end frames plus one guard frame for interpolation
        uint32_t end = 0;          // frames the voice plays before stopping or looping
        uint32_t loopLength = 0;   // 0 when it does not loop
        uint32_t startLimit = 0;   // a start at or past this stops the voice
    };
    struct Slot {
        const Prepared* sample = nullptr;
        uint64_t pos = 0;      // 32.32 frames
        uint64_t step = 0;     // 32.32 frames per output frame
        float gainL = 0, gainR = 0;
        float targetL = 0, targetR = 0;
        float deltaL = 0, deltaR = 0;
        int ramp = 0;          // frames left in the current ramp
    };

    static void prepare(const XmSample& in, Prepared& out);
    void rampTo(Slot& slot, float left, float right);
    void fadeOut(const Slot& slot);
    void mixSlot(Slot& slot, float* left, float* right, int frames);

    std::vector<std::vector<Prepared>> samples_;   // [instrument][sample]
    std::array<Slot, kSlots> slots_;
    int channels_;
    int rate_;
    int rampFrames_;
    float channelGain_;
    std::array<float, 256> panLeft_, panRight_;
};
