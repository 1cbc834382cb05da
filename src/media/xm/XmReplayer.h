#pragma once
#include "media/xm/XmModule.h"

#include <bitset>
#include <cstdint>
#include <vector>

// What the mixer needs of one channel after a tick.
struct XmVoice {
    int instrument = -1;      // index into XmModule::instruments, -1 none
    int sample = -1;          // index into that instrument's samples, -1 none
    bool trigger = false;     // start `sample` afresh at startFrame (a cut when there is none)
    uint32_t startFrame = 0;
    int period = 0;           // final period, auto-vibrato included
    double frequency = 0.0;   // Hz
    float volume = 0.0f;      // 0..1: volume, envelope, fadeout and global volume
    int pan = 128;            // 0..255, panning envelope included
};

// Plays an XmModule tick by tick the way FastTracker 2 does: rows, effects,
// the volume column, envelopes, fadeout and auto-vibrato. It makes no sound:
// after each tick() the mixer reads every channel's XmVoice.
//
// Past its last order a song goes on at its restart position, as in
// FastTracker 2. It has ended once the position comes back to an order and
// row already played (pattern loops excepted); ticks after that play on, so
// the caller chooses whether to stop. F00 ends it and stops the replay.
class XmReplayer {
public:
    // The module must outlive the replayer. Any module plays safely; one
    // without orders, speed or BPM has ended from the start.
    explicit XmReplayer(const XmModule& module);

    // Back to the start of the song with every channel silent.
    void restart();
    // Runs one tick: a row's first tick reads its cells, the others run effects.
    void tick();
    // Whether the song has come to its end (it came round to a row already played, or F00).
    bool ended() const { return ended_; }
    // Output frames until the next tick at this rate: trunc(rate * 2.5 / BPM).
    int framesPerTick(int rate) const { return rate * 5 / (2 * bpm_); }

    int channels() const { return static_cast<int>(channels_.size()); }
    // The channel's output after the last tick. The mixer clears `trigger`.
    XmVoice& voice(int channel) { return channels_[static_cast<size_t>(channel)].voice; }
    const XmVoice& voice(int channel) const { return channels_[static_cast<size_t>(channel)].voice; }

    // Position and tempo, for the sync records and the tests.
    int order() const { return order_; }
    int row() const { return row_; }
    int tickInRow() const { return tick_; }
    int speed() const { return speed_; }
    int bpm() const { return bpm_; }
    int globalVolume() const { return globalVolume_; }
    // Channel state for the tests: volume and panning before envelopes, period before auto-vibrato.
    int channelVolume(int channel) const { return channels_[static_cast<size_t>(channel)].outVolume; }
    int channelPan(int channel) const { return channels_[static_cast<size_t>(channel)].pan; }
    int channelPeriod(int channel) const { return channels_[static_cast<size_t>(channel)].outPeriod; }

private:
    struct Envelope {
        int tick = -1;          // ticks since the trigger; -1 before the first update
        int next = 0;           // the point it heads for
        int value = 0;          // 8.8 fixed point
        int slope = 0;          // 8.8 per tick
        bool holding = false;   // at the sustain point with the key held
        bool stuck = false;     // a panning sustain passed before key-off never releases
    };

    struct Channel {
        XmCell cell;                 // the current row's cell
        int instrumentMemory = 0;    // 1-based; 0 none
        const XmInstrument* instrument = nullptr;
        const XmSample* sample = nullptr;
        int lastNote = 0;
        int relativeNote = 0;
        int finetune = 0;
        int realPeriod = 0;          // the period the slides work on
        int outPeriod = 0;           // with vibrato and arpeggio
        int targetPeriod = 0;        // tone portamento
        int portaDirection = 0;      // 1 period rises, 2 period falls
        int volume = 0;              // 0..64
        int outVolume = 0;           // with tremolo and tremor
        int pan = 128;
        int defaultVolume = 0;       // of the sample last started
        int defaultPan = 128;
        bool keyOff = false;
        int fadeout = 32768;
        int fadeoutStep = 0;
        Envelope volumeEnv, panEnv;
        int autoVibPos = 0, autoVibAmp = 0, autoVibSweep = 0;
        // Effect memories.
        int portaUpSpeed = 0, portaDownSpeed = 0, portaSpeed = 0;
        int finePortaUp = 0, finePortaDown = 0, extraFineUp = 0, extraFineDown = 0;
        int volumeSlide = 0, fineVolumeUp = 0, fineVolumeDown = 0;
        int panSlide = 0, globalSlide = 0, sampleOffset = 0;
        int vibratoSpeed = 0, vibratoDepth = 0, vibratoPos = 0, vibratoWave = 0;
        int tremoloSpeed = 0, tremoloDepth = 0, tremoloPos = 0, tremoloWave = 0;
        int retrigVolume = 0, retrigSpeed = 0, retrigCount = 0;
        int columnLeft = 0;          // the volume-column byte after its first-tick command
        int tremorParam = 0, tremorCount = 0;
        bool tremorOn = false;
        int loopRow = 0, loopCount = 0;
        XmVoice voice;
    };

    void readRow(int index, Channel& ch);
    void noteAndInstrument(Channel& ch, int note, int instrument);
    void startNote(Channel& ch, int note);
    void setPortaTarget(Channel& ch, int note);
    void resetVolumes(Channel& ch);
    void triggerInstrument(Channel& ch);
    void keyOff(Channel& ch);
    void retrigger(Channel& ch);
    void delayedNote(Channel& ch);
    void volumeColumnFirstTick(Channel& ch);
    void volumeColumnTick(Channel& ch);
    void effectFirstTick(Channel& ch);
    void effectTick(Channel& ch);
    void extendedFirstTick(Channel& ch, int sub, int x);
    void volumeSlide(Channel& ch);
    void tonePorta(Channel& ch);
    void vibrato(Channel& ch);
    void tremolo(Channel& ch);
    void multiRetrig(Channel& ch);
    void reapplyColumn(Channel& ch);
    void setVolume(Channel& ch, int v);
    void slidePeriod(Channel& ch, int delta);
    void updateEnvelope(const XmEnvelope& shape, Envelope& env, bool released);
    void setEnvelopeTick(const XmEnvelope& shape, Envelope& env, int tick);
    void updateVoice(Channel& ch);
    void endOfRow();
    void enterRow();
    const XmPattern& pattern() const;

    const XmModule& module_;
    std::vector<Channel> channels_;
    int order_ = 0, row_ = 0, tick_ = 0;
    int speed_ = 6, bpm_ = 125, globalVolume_ = 64;
    int pendingGlobal_ = -1;     // global volume set by the channel being played, -1 none
    int patternDelay_ = -1;      // EEx of this row, -1 none
    int delayRepeats_ = 0;       // repeats of the row still to play
    bool repeating_ = false;
    int jumpOrder_ = -1;         // Bxx target, -1 the next order
    int breakRow_ = 0;           // row to start the next pattern at (also the pattern-loop target)
    bool positionJump_ = false;
    bool loopJump_ = false;
    bool ended_ = false;
    bool stopped_ = false;       // F00, or nothing to play: ticks do nothing
    std::vector<std::bitset<XmModule::kMaxRows>> visited_;
};
