#pragma once
#include <cstddef>

// One sound effect on the audio device: an OpenAL buffer holding its samples
// and the source that plays them. Create it only while AudioDevice is acquired.
class SoundBuffer {
public:
    SoundBuffer();
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Whether the device gave us a buffer and a source.
    bool valid() const { return buffer_ != 0 && source_ != 0; }
    // Replaces the samples (interleaved frames, 8-bit unsigned or 16-bit signed
    // host order, 1 or 2 channels); stops the sound first. False if refused.
    bool upload(const void* samples, size_t bytes, int channels, int bitsPerSample, int sampleRate);
    // Starts from the beginning (restarting a sound that is playing).
    void play(bool loop);
    // Stops and rewinds.
    void stop();
    // Linear gain, 0 silent to 1 full.
    void setGain(float gain);
    // Whether the sound is audible now.
    bool isPlaying() const;
    // The frame the sound has reached (0 when stopped).
    int position() const;

private:
    unsigned buffer_ = 0;
    unsigned source_ = 0;
};
