/*
 * Wraps one OpenAL buffer and the one source that plays it. The constructor keeps both or neither,
 * so valid() guards every other method, and each is a no-op or returns false or 0 without them.
 * upload must detach the buffer from the source before refilling it, then attach it again. play,
 * stop and the queries all act on the source alone.
 */
#include "platform/SoundBuffer.h"

#include <AL/al.h>

#include <climits>

namespace {
// Any channel count other than 1 is treated as stereo and any sample width other than 8 as 16;
// upload refuses other values before calling this.
ALenum formatOf(int channels, int bitsPerSample)
{
    if (channels == 1) return bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}
}

SoundBuffer::SoundBuffer()
{
    // Clears any earlier error, so the checks below see only the errors of these calls.
    alGetError();
    ALuint buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return;
    alGenSources(1, &source);
    // When no source can be had, the buffer is released too, so both ids stay 0 and valid() is
    // false.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return;
    }
    buffer_ = buffer;
    source_ = source;
    // Effects are not placed in space: they play as recorded, at the listener.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

SoundBuffer::~SoundBuffer()
{
    if (source_) {
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }
    if (buffer_) alDeleteBuffers(1, &buffer_);
}

bool SoundBuffer::upload(const void* samples, size_t bytes, int channels, int bitsPerSample, int sampleRate)
{
    // ALsizei is an int, so a larger byte count could not be passed on without overflowing.
    if (!valid() || (channels != 1 && channels != 2) || (bitsPerSample != 8 && bitsPerSample != 16) ||
        bytes > static_cast<size_t>(INT_MAX))
        return false;
    // A buffer attached to a source cannot be refilled.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alGetError();
    alBufferData(buffer_, formatOf(channels, bitsPerSample), samples, static_cast<ALsizei>(bytes), sampleRate);
    const bool filled = alGetError() == AL_NO_ERROR;
    // The buffer is attached again only when it was filled; after a refused upload the source has
    // no buffer.
    if (filled) alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    return filled;
}

void SoundBuffer::play(bool loop)
{
    if (!valid()) return;
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Rewinding first makes play start from frame 0 even when the sound is already playing.
    alSourceRewind(source_);
    alSourcePlay(source_);
}

void SoundBuffer::stop()
{
    if (valid()) alSourceRewind(source_);
}

void SoundBuffer::setGain(float gain)
{
    if (valid()) alSourcef(source_, AL_GAIN, gain);
}

bool SoundBuffer::isPlaying() const
{
    if (!valid()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

int SoundBuffer::position() const
{
    if (!valid()) return 0;
    ALint offset = 0;
    // AL_SAMPLE_OFFSET counts sample frames, so stereo frames are not counted twice.
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    return offset;
}
