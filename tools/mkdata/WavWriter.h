#pragma once
#include <cstdint>
#include <vector>

// Writes 16-bit PCM as a RIFF WAVE file: a 16-byte "fmt " chunk and a "data"
// chunk, the layout every WAV reader accepts.
class WavWriter {
public:
    // The whole file for interleaved frames of `channels` channels at `rate` Hz.
    static std::vector<uint8_t> write(const std::vector<int16_t>& pcm, int channels, int rate);
};
