/*
 * Decodes an in-memory RIFF/WAVE file into a PcmSound. readWav walks the chunk list for the first
 * format and data chunks, readFormat checks the format into a local sound's channels, bits and
 * rate, and the data is cut to whole frames and byte-swapped on big-endian hosts. Failed bounds
 * checks throw ByteReader::Overrun, which read turns into false; out is assigned only on success.
 */
#include "media/WavReader.h"

#include "core/ByteReader.h"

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

// The format description: plain PCM, or the extensible form naming PCM.
// Throws ByteReader::Overrun when the chunk is too short for its form.
bool readFormat(const ByteReader& fmt, PcmSound& out)
{
    ByteReader::check(fmt.size() >= 16);
    uint16_t tag = fmt.u16(0);
    // The plain fields end at byte 16; the extensible form needs 40 bytes, its extra size at 16
    // must cover 22 further bytes, and the sub-format at 24 must be the PCM tag followed by the
    // fixed tail bytes.
    if (tag == kFormatExtensible) {
        ByteReader::check(fmt.size() >= 40);
        if (fmt.u16(16) < 22) return false;
        if (fmt.u16(24) != kFormatPcm || !fmt.matches(26, kPcmGuidTail, sizeof kPcmGuidTail)) return false;
    } else if (tag != kFormatPcm) {
        return false;
    }
    int channels = fmt.u16(2);
    uint32_t rate = fmt.u32(4);
    int blockAlign = fmt.u16(12);
    int bits = fmt.u16(14);
    if (channels < 1 || channels > 2) return false;
    if (bits != 8 && bits != 16) return false;
    if (rate == 0 || rate > kMaxSampleRate) return false;
    // Frames must be tightly packed, e.g. stereo 16-bit must give 2 * 16 / 8 = 4 bytes per frame.
    if (blockAlign != channels * bits / 8) return false;
    out.channels = channels;
    out.bitsPerSample = bits;
    out.sampleRate = static_cast<int>(rate);
    return true;
}

bool readWav(const ByteReader& file, PcmSound& out)
{
    if (!file.matches(0, "RIFF", 4) || !file.matches(8, "WAVE", 4)) return false;
    const uint32_t riffSize = file.u32(4);
    // The declared size must hold at least the WAVE tag and fit in the bytes given; chunks are
    // scanned only up to its end, so trailing bytes are ignored.
    ByteReader::check(riffSize >= 4 && riffSize <= file.size() - 8);
    const size_t end = 8 + static_cast<size_t>(riffSize);

    // Find the first "fmt " and "data" chunks, wherever they are.
    const uint8_t* fmt = nullptr;
    const uint8_t* data = nullptr;
    size_t fmtSize = 0, dataSize = 0;
    size_t pos = 12;
    while (end - pos >= 8) {
        const size_t chunkSize = file.u32(pos + 4);
        ByteReader::check(chunkSize <= end - pos - 8);
        const uint8_t* body = file.at(pos + 8, chunkSize);
        if (file.matches(pos, "fmt ", 4) && !fmt) {
            fmt = body;
            fmtSize = chunkSize;
        } else if (file.matches(pos, "data", 4) && !data) {
            data = body;
            dataSize = chunkSize;
        }
        // Odd-sized chunks are followed by a pad byte, which a last chunk may lack.
        pos += 8 + chunkSize + (chunkSize & 1);
        // A pad byte missing after the last chunk leaves pos one past end; breaking keeps the
        // unsigned end - pos from wrapping to a huge value.
        if (pos > end) break;
    }
    if (!fmt || !data) return false;

    PcmSound sound;
    if (!readFormat(ByteReader(fmt, fmtSize), sound)) return false;
    const size_t frameBytes = static_cast<size_t>(sound.frameBytes());
    // Drops a trailing partial frame, e.g. 4-byte frames and 10 data bytes keep 8; less than one
    // frame of data fails.
    const size_t usable = dataSize - dataSize % frameBytes;
    if (usable == 0) return false;
    sound.samples.assign(data, data + usable);
    // WAVE samples are little-endian; 16-bit values are swapped to host order, 8-bit ones need
    // nothing.
    if (sound.bitsPerSample == 16 && std::endian::native == std::endian::big) {
        for (size_t i = 0; i + 1 < usable; i += 2) std::swap(sound.samples[i], sound.samples[i + 1]);
    }
    out = std::move(sound);
    return true;
}
}

void PcmSound::swapChannels()
{
    if (channels != 2) return;
    // Each frame's first half (left) is swapped with its second half (right); a trailing partial
    // frame is left alone.
    const size_t half = static_cast<size_t>(bitsPerSample / 8);
    const size_t frame = 2 * half;
    for (size_t at = 0; at + frame <= samples.size(); at += frame)
        std::swap_ranges(samples.begin() + static_cast<std::ptrdiff_t>(at),
                         samples.begin() + static_cast<std::ptrdiff_t>(at + half),
                         samples.begin() + static_cast<std::ptrdiff_t>(at + half));
}

bool WavReader::read(const void* bytes, size_t size, PcmSound& out)
{
    try {
        return readWav(ByteReader(bytes, size), out);
    } catch (const ByteReader::Overrun&) {
        return false;
    }
}
