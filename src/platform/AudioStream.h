#pragma once
#include <cstdint>
#include <functional>

// A streamed stereo 16-bit output at 44100 Hz through OpenAL Soft: a ring of
// 50 blocks of 884 frames (about one second) queued on one source. There is
// no audio thread: service() is called from the frame loop, finds the blocks
// the device has finished playing and refills exactly those, so a call never
// renders more than was heard since the last one. Without an audio device
// open() is false and every other call does nothing.
//
// The methods are virtual so that tests can stand in a stream without a device.
class AudioStream {
public:
    static constexpr int kRate = 44100;
    static constexpr int kBlockFrames = 884;   // about 20 ms
    static constexpr int kBlocks = 50;

    // Writes `frames` interleaved stereo frames.
    using Fill = std::function<void(int16_t* pcm, int frames)>;

    AudioStream() = default;
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;
    virtual ~AudioStream();

    // Acquires the audio device and creates the source and its buffers; false without a device.
    virtual bool open();
    // Stops, frees the source and buffers and releases the device.
    virtual void close();
    // Fills all 50 blocks and starts playing them.
    virtual void start(const Fill& fill);
    // Stops playing and drops the queued blocks.
    virtual void stop();
    // Refills the blocks played since the last call; returns how many.
    virtual int service(const Fill& fill);
    // The loudness of what is queued, from now on: 1 as rendered, 0 silent.
    // The mixer glides to a new gain, so a step does not click.
    virtual void setGain(float gain);
    // Whether open() succeeded.
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
    bool playing_ = false;
    unsigned source_ = 0;
    unsigned buffers_[kBlocks] = {};
};
