#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Uncompressed sound samples as a sound effect holds them: whole frames of
// interleaved channels, 8-bit unsigned or 16-bit signed in the host's byte order.
struct PcmSound {
    int channels = 0;        // 1 mono, 2 stereo (left first)
    int bitsPerSample = 0;   // 8 or 16
    int sampleRate = 0;      // frames per second
    std::vector<uint8_t> samples;

    // Bytes of one frame (all channels of one instant).
    int frameBytes() const { return channels * bitsPerSample / 8; }
    // Number of whole frames held.
    size_t frames() const { return frameBytes() > 0 ? samples.size() / static_cast<size_t>(frameBytes()) : 0; }
    // Exchanges left and right of a stereo sound; mono is left as it is.
    void swapChannels();
};

// Reads RIFF/WAVE files holding PCM sound: 8 or 16 bits, mono or stereo, any
// rate. Chunks may come in any order; unknown chunks are skipped.
class WavReader {
public:
    // Decodes the whole file held in memory. False (out untouched) when the
    // bytes are not a RIFF/WAVE file, the format is not plain PCM of a kind
    // listed above, a chunk runs past the end, or there is no sound data.
    static bool read(const void* bytes, size_t size, PcmSound& out);
};
