#pragma once
// Builds RIFF/WAVE files in memory, whole or broken, for the sound tests.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace wavfixture {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& b, unsigned v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); }
inline void put32(Bytes& b, uint32_t v) { put16(b, v & 0xFFFF); put16(b, v >> 16); }
inline void put(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

struct Chunk {
    std::string id;
    Bytes body;
    long declaredSize = -1;   // the size the header claims; -1 for the body's size
};

// The "fmt " body of a format description.
inline Bytes fmtBody(unsigned tag, unsigned channels, uint32_t rate, unsigned bits, long blockAlign = -1)
{
    Bytes b;
    const unsigned align = blockAlign < 0 ? channels * bits / 8 : static_cast<unsigned>(blockAlign);
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * align);
    put16(b, align);
    put16(b, bits);
    return b;
}

// A RIFF/WAVE file of the chunks, in order, each padded to an even size.
inline Bytes riff(const std::vector<Chunk>& chunks, long declaredRiffSize = -1)
{
    Bytes inner;
    put(inner, "WAVE");
    for (const Chunk& c : chunks) {
        put(inner, c.id);
        put32(inner, static_cast<uint32_t>(c.declaredSize < 0 ? static_cast<long>(c.body.size()) : c.declaredSize));
        inner.insert(inner.end(), c.body.begin(), c.body.end());
        if (c.body.size() % 2) inner.push_back(0);
    }
    Bytes file;
    put(file, "RIFF");
    put32(file, static_cast<uint32_t>(declaredRiffSize < 0 ? static_cast<long>(inner.size()) : declaredRiffSize));
    file.insert(file.end(), inner.begin(), inner.end());
    return file;
}

// A plain PCM file: fmt then data.
inline Bytes pcmWav(unsigned channels, unsigned bits, uint32_t rate, const Bytes& samples)
{
    return riff({{"fmt ", fmtBody(1, channels, rate, bits)}, {"data", samples}});
}

// Samples of a sine tone (16-bit signed or 8-bit unsigned); for stereo,
// `left` and `right` pick the channels that carry it.
inline Bytes tone(double hz, uint32_t rate, size_t frames, double amplitude, unsigned bits = 16,
                  unsigned channels = 1, bool left = true, bool right = true)
{
    Bytes b;
    const double pi = std::acos(-1.0);
    for (size_t i = 0; i < frames; ++i) {
        const double x = amplitude * std::sin(2 * pi * hz * static_cast<double>(i) / rate);
        for (unsigned c = 0; c < channels; ++c) {
            const bool on = channels == 1 || (c == 0 ? left : right);
            if (bits == 8) b.push_back(static_cast<uint8_t>(128 + (on ? std::lround(x * 127.0) : 0)));
            else put16(b, static_cast<uint16_t>(static_cast<int16_t>(on ? std::lround(x * 32767.0) : 0)));
        }
    }
    return b;
}

inline void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}
