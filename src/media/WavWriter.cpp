/*
 * Serializes 16-bit PCM as a 44-byte WAVE header followed by the samples, every value
 * little-endian whatever the host order. header derives the chunk sizes from the frame count and
 * channels; write computes frames from the sample count and appends the samples after the header.
 */
#include "media/WavWriter.h"

#include <cstddef>

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> WavWriter::header(uint32_t frames, int channels, int rate)
{
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
    // Example: 1000 stereo frames give blockAlign 4 and 4000 data bytes; the RIFF size then is 36
    // + 4000, all header bytes after the first 8 plus the data.
    const uint32_t dataBytes = frames * blockAlign;
    std::vector<uint8_t> out;
    out.reserve(44);
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);   // PCM
    put16(out, static_cast<uint32_t>(channels));
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    return out;
}

std::vector<uint8_t> WavWriter::write(const std::vector<int16_t>& pcm, int channels, int rate)
{
    const uint32_t frames = static_cast<uint32_t>(pcm.size() / static_cast<size_t>(channels));
    std::vector<uint8_t> out = header(frames, channels, rate);
    out.reserve(out.size() + pcm.size() * 2);
    for (int16_t s : pcm)
        put16(out, static_cast<uint16_t>(s));
    return out;
}
