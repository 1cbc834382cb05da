#include "media/WavReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxSampleRate = 384000;
// Tail of the KSDATAFORMAT_SUBTYPE_PCM identifier, after its leading format tag.
constexpr uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Span {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// The format description: plain PCM, or the extensible form naming PCM.
bool readFormat(Span fmt, PcmSound& out)
{
    if (fmt.size < 16) return false;
    const uint8_t* p = fmt.data;
    uint16_t tag = le16(p);
    if (tag == kFormatExtensible) {
        if (fmt.size < 40 || le16(p + 16) < 22) return false;
        if (le16(p + 24) != kFormatPcm || std::memcmp(p + 26, kPcmGuidTail, sizeof kPcmGuidTail) != 0)
            return false;
    } else if (tag != kFormatPcm) {
        return false;
    }
    int channels = le16(p + 2);
    uint32_t rate = le32(p + 4);
    int blockAlign = le16(p + 12);
    int bits = le16(p + 14);
    if (channels < 1 || channels > 2) return false;
    if (bits != 8 && bits != 16) return false;
    if (rate == 0 || rate > kMaxSampleRate) return false;
    if (blockAlign != channels * bits / 8) return false;
    out.channels = channels;
    out.bitsPerSample = bits;
    out.sampleRate = static_cast<int>(rate);
    return true;
}
}

void PcmSound::swapChannels()
{
    if (channels != 2) return;
    const size_t half = static_cast<size_t>(bitsPerSample / 8);
    const size_t frame = 2 * half;
    for (size_t at = 0; at + frame <= samples.size(); at += frame)
        std::swap_ranges(samples.begin() + static_cast<std::ptrdiff_t>(at),
                         samples.begin() + static_cast<std::ptrdiff_t>(at + half),
                         samples.begin() + static_cast<std::ptrdiff_t>(at + half));
}

bool WavReader::read(const void* bytes, size_t size, PcmSound& out)
{
    const uint8_t* file = static_cast<const uint8_t*>(bytes);
    if (!file || size < 12 || std::memcmp(file, "RIFF", 4) != 0 || std::memcmp(file + 8, "WAVE", 4) != 0)
        return false;
    const uint32_t riffSize = le32(file + 4);
    if (riffSize < 4 || riffSize > size - 8) return false;
    const size_t end = 8 + static_cast<size_t>(riffSize);

    // Find the first "fmt " and "data" chunks, wherever they are.
    Span fmt, data;
    size_t pos = 12;
    while (end - pos >= 8) {
        const uint8_t* header = file + pos;
        const size_t chunkSize = le32(header + 4);
        if (chunkSize > end - pos - 8) return false;
        const Span body{header + 8, chunkSize};
        if (std::memcmp(header, "fmt ", 4) == 0 && !fmt.data) fmt = body;
        else if (std::memcmp(header, "data", 4) == 0 && !data.data) data = body;
        // Odd-sized chunks are followed by a pad byte, which a last chunk may lack.
        pos += 8 + chunkSize + (chunkSize & 1);
        if (pos > end) break;
    }
    if (!fmt.data || !data.data) return false;

    PcmSound sound;
    if (!readFormat(fmt, sound)) return false;
    const size_t frameBytes = static_cast<size_t>(sound.frameBytes());
    const size_t usable = data.size - data.size % frameBytes;
    if (usable == 0) return false;
    sound.samples.assign(data.data, data.data + usable);
    if (sound.bitsPerSample == 16 && std::endian::native == std::endian::big) {
        for (size_t i = 0; i + 1 < usable; i += 2) std::swap(sound.samples[i], sound.samples[i + 1]);
    }
    out = std::move(sound);
    return true;
}
