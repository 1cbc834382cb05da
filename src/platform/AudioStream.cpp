/*
 * Plays a ring of fixed-size buffers on one OpenAL source, filled by the caller's function. open
 * acquires the shared device and creates the source and buffers. start primes and queues every
 * buffer, and service recycles the ones already played. Every call but open does nothing until
 * open succeeds.
 */
#include "platform/AudioStream.h"

#include "platform/AudioDevice.h"

#include <AL/al.h>

#include <vector>

namespace {

void upload(ALuint buffer, const AudioStream::Fill& fill)
{
    // One block is 884 stereo frames: 1768 samples, or 3536 bytes.
    std::vector<int16_t> pcm(2 * AudioStream::kBlockFrames);
    fill(pcm.data(), AudioStream::kBlockFrames);
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 AudioStream::kRate);
}

}  // namespace

AudioStream::~AudioStream()
{
    close();
}

bool AudioStream::open()
{
    if (open_)
        return true;
    if (!AudioDevice::acquire())
        return false;
    // Clears any earlier error so that the check below sees only these two calls.
    alGetError();
    alGenSources(1, &source_);
    alGenBuffers(kBlocks, buffers_);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(kBlocks, buffers_);
        alDeleteSources(1, &source_);
        AudioDevice::release();
        return false;
    }
    // Music plays flat, beside the listener.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    open_ = true;
    return true;
}

void AudioStream::close()
{
    if (!open_)
        return;
    // Stopping first unqueues the buffers, which OpenAL will not delete while they are queued. The
    // device is released last, once its objects are gone.
    stop();
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBlocks, buffers_);
    open_ = false;
    AudioDevice::release();
}

void AudioStream::start(const Fill& fill)
{
    if (!open_)
        return;
    stop();
    for (ALuint b : buffers_)
        upload(b, fill);
    alSourceQueueBuffers(source_, kBlocks, buffers_);
    alSourcePlay(source_);
    playing_ = true;
}

void AudioStream::stop()
{
    if (!open_ || !playing_)
        return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);   // unqueues everything
    playing_ = false;
}

int AudioStream::service(const Fill& fill)
{
    if (!open_ || !playing_)
        return 0;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // Each played buffer is taken from the head of the queue, refilled and put back at the tail,
    // so the blocks keep their order.
    for (ALint i = 0; i < processed; ++i) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        upload(b, fill);
        alSourceQueueBuffers(source_, 1, &b);
    }
    // After a stall longer than the ring the source runs dry and stops; go on.
    ALint state = AL_PLAYING;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING)
        alSourcePlay(source_);
    return processed;
}

void AudioStream::setGain(float gain)
{
    if (open_)
        alSourcef(source_, AL_GAIN, gain);
}
