#pragma once
// Runs OpenAL Soft on its wave back end, which mixes in real time into a WAV
// file, and reads that file back for the sound tests and the latency bench.
#include "media/WavReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace wavebackend {

constexpr int kRate = 44100;

// Points OpenAL Soft at a configuration that writes 16-bit stereo at 44100 Hz
// into `output`. Must run before the process first opens a device: the
// library reads its configuration once.
inline void configure(const std::string& confPath, const std::string& output)
{
    std::ofstream(confPath) << "[general]\ndrivers = wave\nfrequency = " << kRate
                            << "\nchannels = stereo\nsample-type = int16\ndither = false\n"
                            << "[wave]\nfile = " << output << "\n";
    setenv("ALSOFT_CONF", confPath.c_str(), 1);
}

// One channel of the wave output as sample values.
struct Channels {
    std::vector<double> left, right;
};

// Reads the output the device wrote (complete once the device has closed).
inline bool readOutput(const std::string& path, Channels& out)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PcmSound pcm;
    if (!WavReader::read(bytes.data(), bytes.size(), pcm) || pcm.channels != 2 || pcm.bitsPerSample != 16)
        return false;
    const auto* s = reinterpret_cast<const int16_t*>(pcm.samples.data());
    for (size_t i = 0; i < pcm.frames(); ++i) {
        out.left.push_back(s[2 * i]);
        out.right.push_back(s[2 * i + 1]);
    }
    return true;
}

// The index of the first sample louder than the threshold, or -1.
inline long firstAudible(const std::vector<double>& samples, double threshold = 64)
{
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::abs(samples[i]) > threshold) return static_cast<long>(i);
    return -1;
}

// Mean power of the samples.
inline double energy(const std::vector<double>& samples)
{
    double sum = 0;
    for (double s : samples) sum += s * s;
    return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

// Power of one frequency in the samples (Goertzel), normalised so that a
// full sine of amplitude A gives about A*A/4.
inline double powerAt(const std::vector<double>& samples, double hz)
{
    const double w = 2 * std::acos(-1.0) * hz / kRate;
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (double x : samples) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double n = static_cast<double>(samples.size());
    return (s1 * s1 + s2 * s2 - c * s1 * s2) / (n * n);
}

}
