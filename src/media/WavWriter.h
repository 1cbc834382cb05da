#pragma once
#include <cstdint>
#include <vector>

// Writes 16-bit PCM as a RIFF WAVE file: a 16-byte "fmt " chunk and a "data"
// chunk, the layout every WAV reader accepts. Used by the content generator
// for the sound effects and by tintra-tool xm2wav.
class WavWriter {
public:
    // The whole file for interleaved frames of `channels` channels at `rate` Hz.
    static std::vector<uint8_t> write(const std::vector<int16_t>& pcm, int channels, int rate);
    // The 44-byte header alone, for a file whose samples are written after it.
    static std::vector<uint8_t> header(uint32_t frames, int channels, int rate);
};
