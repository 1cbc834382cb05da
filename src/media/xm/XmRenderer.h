#pragma once
#include "media/xm/XmMixer.h"
#include "media/xm/XmModule.h"
#include "media/xm/XmReplayer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A module with its replayer and mixer: turns a song into 16-bit stereo PCM
// at 44100 Hz. The game's music player and "tintra-tool xm2wav" both render
// through it, so the tool hears exactly what the game plays.
class XmRenderer {
public:
    static constexpr int kRate = 44100;
    // At the song's end the notes still sounding fade out over this many
    // frames (200 ms) instead of stopping dead.
    static constexpr int kReleaseFrames = kRate / 5;

    // Takes the module over and starts at its beginning.
    explicit XmRenderer(XmModule module);
    XmRenderer(const XmRenderer&) = delete;
    XmRenderer& operator=(const XmRenderer&) = delete;

    // Loads a module from an XM file's bytes; null if they do not hold one.
    static std::unique_ptr<XmRenderer> load(const uint8_t* data, size_t size);

    // Fills `frames` interleaved stereo frames: the song, its release, then silence.
    void render(int16_t* out, int frames);
    // The same as floats before the master volume and clipping (-1..1 is full scale).
    void renderFloat(float* out, int frames);
    // Whether the song has ended and everything up to the end of its release has been rendered.
    bool ended() const { return replayer_.ended() && framesLeftInTick_ == 0 && releaseLeft_ == 0; }
    // Master volume 0..64 (64 is full).
    void setMasterVolume(int volume);
    // Master gain: 1 is full, more is louder (the output saturates at full scale).
    void setMasterGain(float gain);
    // Milliseconds of song rendered so far.
    uint32_t timeMs() const { return static_cast<uint32_t>(frames_ * 1000 / kRate); }
    // Frames of song rendered so far (the release and the silence after its end not counted).
    uint64_t songFrames() const { return frames_; }

    const XmModule& module() const { return *module_; }
    XmReplayer& replayer() { return replayer_; }
    const XmMixer& mixer() const { return mixer_; }

private:
    void mixPlanar(int frames);
    // Mixes the voices on without the replayer, fading them out; frames mixed.
    int mixRelease(int at, int frames);

    std::unique_ptr<const XmModule> module_;
    XmReplayer replayer_;
    XmMixer mixer_;
    int framesLeftInTick_ = 0;
    int releaseLeft_;
    uint64_t frames_ = 0;
    float master_ = 1.0f;
    float appliedMaster_ = 1.0f;
    std::vector<float> left_, right_;
};
